#pragma once

#include "Modules/ModuleManager.h"

/** Queues ModuleClass with the module manager when constructed; declare one at namespace scope. */
template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
    explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
    {
        FModuleManager::Get().RegisterStaticallyLinkedModule(
            FName(InModuleName), []() -> IModuleInterface* { return new ModuleClass(); });
    }
};
