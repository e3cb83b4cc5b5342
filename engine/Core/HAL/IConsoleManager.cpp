#include "HAL/IConsoleManager.h"

#include "HAL/ConsoleManager.h"

IConsoleManager& IConsoleManager::Get()
{
    // Finishes constructing before the first registrant does, so it is destroyed after every registrant.
    static FConsoleManager Manager;
    return Manager;
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& Ref, const TCHAR* Help, uint32 Flags)
    : bOwnsRegistration(!IConsoleManager::Get().FindConsoleVariable(Name)),
      Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, Ref, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& Ref, const TCHAR* Help, uint32 Flags)
    : bOwnsRegistration(!IConsoleManager::Get().FindConsoleVariable(Name)),
      Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, Ref, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& Ref, const TCHAR* Help, uint32 Flags)
    : bOwnsRegistration(!IConsoleManager::Get().FindConsoleVariable(Name)),
      Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, Ref, Help, Flags))
{
}

FAutoConsoleVariableRef::~FAutoConsoleVariableRef()
{
    // A holder that lost its name to an earlier one must not take that one's variable away.
    if (bOwnsRegistration)
    {
        IConsoleManager::Get().UnregisterConsoleObject(Variable, true);
    }
}
