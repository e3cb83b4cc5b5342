#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/CoreGlobals.h"
#include "Modules/DefaultGameModuleImpl.h"
#include "Modules/DefaultModuleImpl.h"
#include "Modules/ModuleInterface.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

#include <memory>

/**
 * Creates, starts and shuts down the modules linked into the process. Statically linked modules register an
 * initialiser during static initialisation and are created later, in registration order.
 */
class FModuleManager
{
public:
    /** Creates a module object; the manager takes ownership of it. */
    using FInitializer = TFunction<IModuleInterface*()>;

    /** The process-wide manager, created on first use so that any static initialiser may register. */
    static FModuleManager& Get();

    FModuleManager() = default;
    /** Frees the modules still loaded without shutting them down: by then other singletons may be gone. */
    ~FModuleManager();
    FModuleManager(const FModuleManager&) = delete;
    FModuleManager& operator=(const FModuleManager&) = delete;

    /** Queues a module for InitializeStaticallyLinkedModules; a name already known keeps its first entry. */
    void RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer);
    /** Names of the queued modules, in registration order. */
    TArray<FName> GetPendingStaticallyLinkedModules() const;
    /** Creates and starts every queued module in registration order; each is created only once. */
    void InitializeStaticallyLinkedModules();

    /** The loaded module of that name, or nullptr. */
    IModuleInterface* GetModule(FName ModuleName) const;
    /** Whether a module of that name is loaded. */
    bool IsModuleLoaded(FName ModuleName) const;
    /** Shuts the loaded modules down in reverse load order, then frees them. */
    void ShutdownModules();

private:
    struct FPendingModule
    {
        FName Name;
        FInitializer Initializer;
    };
    struct FLoadedModule
    {
        FName Name;
        std::unique_ptr<IModuleInterface> Module;
    };

    bool IsModulePending(FName ModuleName) const;
    void LoadModule(FPendingModule& Pending);
    void FreeModules();

    TArray<FPendingModule> PendingModules;
    TArray<FLoadedModule> LoadedModules; // in load order
};

#include "Modules/StaticallyLinkedModuleRegistrant.h"

/** Registers ModuleImplClass as the statically linked module ModuleName. */
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
    static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName))

/** Registers a module holding game code. */
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

/**
 * Registers the game's primary module after writing GameName, a string literal, into GInternalProjectName.
 * Declaration order in the unit makes the name land first. The name must fit the slot with its terminator.
 */
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
    static_assert(sizeof(TEXT(GameName)) / sizeof(TCHAR) <= GInternalProjectNameCapacity, \
                  "The game name and its terminating zero must fit GInternalProjectName"); \
    [[maybe_unused]] static const bool bInternalProjectNameSet##ModuleName = \
        (SetInternalProjectName(TEXT(GameName)), true); \
    IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
