#pragma once

#include "HAL/IConsoleManager.h"

#include <string>

/** What every console variable of the manager shares: its help text, its flags and its detaching. */
class FConsoleVariableBase : public IConsoleVariable
{
public:
    FConsoleVariableBase(const TCHAR* InHelp, uint32 InFlags);

    const TCHAR* GetHelp() const override { return Help.c_str(); }
    uint32 GetFlags() const override { return Flags; }

    /** Replaces the help text and flags, as a new registration over a kept variable does. */
    void Reset(const TCHAR* InHelp, uint32 InFlags);
    /** Sets or clears ECVF_Unregistered. */
    void MarkUnregistered(bool bUnregistered);
    /** Copies the value into the variable's own storage and never touches the referenced value again. */
    virtual void Detach() = 0;

private:
    std::wstring Help;
    uint32 Flags;
};
