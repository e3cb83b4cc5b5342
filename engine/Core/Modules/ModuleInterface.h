#pragma once

/** A module's entry points, called by the module manager. */
class IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;

    /** Called once after the module object is created. */
    virtual void StartupModule() {}
    /** Called once before the module object is freed. */
    virtual void ShutdownModule() {}
    /** Whether the module holds game code. */
    virtual bool IsGameModule() const { return false; }
    /** Whether the module may be unloaded and loaded again while the process runs. */
    virtual bool SupportsDynamicReloading() { return true; }
};
