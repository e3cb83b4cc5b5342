/*
 * Holds a variable's own copy of its help text, with null stored as empty text, and the flags by
 * which the manager hides unregistered variables.
 */
#include "HAL/ConsoleVariableBase.h"

FConsoleVariableBase::FConsoleVariableBase(const TCHAR* InHelp, uint32 InFlags)
    : Help(InHelp ? InHelp : TEXT("")), Flags(InFlags)
{
}

void FConsoleVariableBase::Reset(const TCHAR* InHelp, uint32 InFlags)
{
    Help = InHelp ? InHelp : TEXT("");
    Flags = InFlags;
}

void FConsoleVariableBase::MarkUnregistered(bool bUnregistered)
{
    Flags = bUnregistered ? (Flags | ECVF_Unregistered) : (Flags & ~static_cast<uint32>(ECVF_Unregistered));
}
