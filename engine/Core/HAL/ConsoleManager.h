#pragma once

#include "HAL/ConsoleVariableBase.h"
#include "HAL/IConsoleManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/**
 * The console manager. Variables are owned here for the life of the process, including unregistered ones,
 * because holders and callers may still point at them. Used from the game thread only.
 */
class FConsoleManager final : public IConsoleManager
{
public:
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& Ref, const TCHAR* Help,
                                                 uint32 Flags) override;
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& Ref, const TCHAR* Help,
                                                 uint32 Flags) override;
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& Ref, const TCHAR* Help,
                                                 uint32 Flags) override;
    IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override;
    void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState) override;
    void ForEachConsoleVariable(const FVariableVisitor& Visitor) const override;
    using IConsoleManager::ProcessConsoleLine;
    bool ProcessConsoleLine(const FString& Line, FString& OutMessage) override;

private:
    struct FEntry
    {
        FString Name; // the spelling of the first registration
        std::unique_ptr<FConsoleVariableBase> Variable;
    };

    template <typename T>
    IConsoleVariable* RegisterRef(const TCHAR* Name, T& Ref, const TCHAR* Help, uint32 Flags);
    const FEntry* FindRegistered(const std::string& Name) const;
    bool SetFromLine(const FEntry& Entry, const std::string& Value, FString& OutMessage);
    static FString Describe(const FEntry& Entry);

    std::map<std::string, FEntry> EntriesByFoldedName; // kept-state variables stay here, flagged unregistered
    std::vector<std::unique_ptr<FConsoleVariableBase>> Retired; // unregistered without state, still pointed at
};
