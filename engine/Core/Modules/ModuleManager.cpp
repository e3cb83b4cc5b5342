/*
 * Moves modules from a queue of names and initialisers to a list of started objects. Registration
 * fills the queue, InitializeStaticallyLinkedModules drains it through LoadModule, and
 * ShutdownModules walks the loaded list backwards before freeing it. Lookups by GetModule see only
 * the loaded list.
 */
#include "Modules/ModuleManager.h"

#include <cstdio>
#include <utility>

FModuleManager& FModuleManager::Get()
{
    static FModuleManager Manager;
    return Manager;
}

FModuleManager::~FModuleManager()
{
    FreeModules();
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer)
{
    if (ModuleName.IsNone() || !Initializer)
    {
        std::fprintf(stderr, "Warning: ignoring a statically linked module without a name or initialiser\n");
        return;
    }
    // Both lists are searched, so a name stays taken after its module has left the queue.
    if (IsModulePending(ModuleName) || IsModuleLoaded(ModuleName))
    {
        std::fprintf(stderr, "Warning: module '%s' is already registered; keeping the first one\n",
                     *ModuleName.ToString());
        return;
    }
    PendingModules.Add(FPendingModule{ModuleName, std::move(Initializer)});
}

TArray<FName> FModuleManager::GetPendingStaticallyLinkedModules() const
{
    TArray<FName> Names;
    for (const FPendingModule& Pending : PendingModules)
    {
        Names.Add(Pending.Name);
    }
    return Names;
}

void FModuleManager::InitializeStaticallyLinkedModules()
{
    // Taking the queue first lets a module register another from StartupModule; that one joins the next round.
    while (!PendingModules.IsEmpty())
    {
        TArray<FPendingModule> Batch = std::move(PendingModules);
        // Empties the queue explicitly instead of relying on the state a move leaves, so the loop
        // condition sees only registrations made during this round. If A and B are queued and A
        // registers C, the rounds are A, B and then C.
        PendingModules.Empty();
        for (FPendingModule& Pending : Batch)
        {
            LoadModule(Pending);
        }
    }
}

void FModuleManager::LoadModule(FPendingModule& Pending)
{
    // Ownership is taken at once, so the object is freed on every way out. A null result drops the
    // entry for good, as its batch is not queued again.
    std::unique_ptr<IModuleInterface> Module(Pending.Initializer());
    if (!Module)
    {
        std::fprintf(stderr, "Warning: module '%s' created no module object\n", *Pending.Name.ToString());
        return;
    }
    Module->StartupModule();
    // Added only after StartupModule returns, so GetModule cannot find a module during its own
    // start-up.
    LoadedModules.Add(FLoadedModule{Pending.Name, std::move(Module)});
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
    for (const FLoadedModule& Loaded : LoadedModules)
    {
        if (Loaded.Name == ModuleName)
        {
            // The manager keeps ownership; the pointer is valid until FreeModules removes the
            // entry.
            return Loaded.Module.get();
        }
    }
    return nullptr;
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
    return GetModule(ModuleName) != nullptr;
}

bool FModuleManager::IsModulePending(FName ModuleName) const
{
    for (const FPendingModule& Pending : PendingModules)
    {
        if (Pending.Name == ModuleName)
        {
            return true;
        }
    }
    return false;
}

void FModuleManager::ShutdownModules()
{
    // Every module is shut down before any is freed, so a shut-down may still reach the others.
    for (auto It = LoadedModules.rbegin(); It != LoadedModules.rend(); ++It)
    {
        It->Module->ShutdownModule();
    }
    FreeModules();
}

void FModuleManager::FreeModules()
{
    while (!LoadedModules.IsEmpty())
    {
        // Removing from the back frees the modules in reverse load order. The list ends empty, so
        // the destructor's later call finds nothing left to free after ShutdownModules.
        LoadedModules.pop_back();
    }
}
