#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Function.h"

// Console variables: named settings that the console, ini files and tools can read and change at run time.
// The interfaces, the manager's entry point and the registering holder live together here, as the engine
// keeps them, so that one include gives game code everything it needs to declare a variable.

/** How a console variable may be used. The values are the engine's. */
enum EConsoleVariableFlags : uint32
{
    ECVF_Default = 0x0,
    ECVF_Cheat = 0x1,
    ECVF_ReadOnly = 0x4, // the console refuses to change it; code still may
    ECVF_Unregistered = 0x8, // no longer found by name; kept only to hold its last value
    ECVF_CreatedFromIni = 0x10,
    ECVF_RenderThreadSafe = 0x20,
    ECVF_Scalability = 0x40,
    ECVF_ScalabilityGroup = 0x80,
};

class IConsoleVariable;

/** Anything the console knows by name. */
class IConsoleObject
{
public:
    virtual ~IConsoleObject() = default;

    /** The help text shown next to the name. */
    virtual const TCHAR* GetHelp() const = 0;
    /** The EConsoleVariableFlags set on the object. */
    virtual uint32 GetFlags() const = 0;
    /** Whether every bit of Flags is set. */
    bool TestFlags(uint32 Flags) const { return (GetFlags() & Flags) == Flags; }
    /** The object as a variable, or nullptr when it is another kind of object. */
    virtual IConsoleVariable* AsVariable() { return nullptr; }
};

/** A console object holding one value of a fixed type. */
class IConsoleVariable : public IConsoleObject
{
public:
    /** Parses Value as the variable's type and stores it; false, changing nothing, when it does not parse. */
    virtual bool Set(const FString& Value) = 0;
    /** Parses Value as the variable's type and stores it; false, changing nothing, when it does not parse. */
    bool Set(const TCHAR* Value) { return Set(FString(Value)); }

    /** The value as an integer (floats truncate, bools give 0 or 1). */
    virtual int32 GetInt() const = 0;
    /** The value as a float. */
    virtual float GetFloat() const = 0;
    /** The value as a bool (non-zero numbers are true). */
    virtual bool GetBool() const = 0;
    /** The value as the console shows it: "2", "0.25", "true". */
    virtual FString GetString() const = 0;
    /** Name of the value type for messages: "int32", "float" or "bool". */
    virtual const char* GetTypeName() const = 0;

    IConsoleVariable* AsVariable() override { return this; }
};

/** The registry of console variables by name, and the interpreter of console lines. */
class IConsoleManager
{
public:
    /** Receives each variable's registered name and the variable. */
    using FVariableVisitor = TFunction<void(const FString& Name, IConsoleVariable& Variable)>;

    /** The process-wide manager, created on first use so that any static initialiser may register. */
    static IConsoleManager& Get();

    virtual ~IConsoleManager() = default;

    /** Registers a variable that reads and writes Ref itself; a taken name keeps its first variable. */
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& Ref, const TCHAR* Help,
                                                         uint32 Flags = ECVF_Default) = 0;
    /** Registers a variable that reads and writes Ref itself; a taken name keeps its first variable. */
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& Ref, const TCHAR* Help,
                                                         uint32 Flags = ECVF_Default) = 0;
    /** Registers a variable that reads and writes Ref itself; a taken name keeps its first variable. */
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& Ref, const TCHAR* Help,
                                                         uint32 Flags = ECVF_Default) = 0;

    /** The registered variable of that name, ignoring case; nullptr when unknown or unregistered. */
    virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const = 0;

    /**
     * Removes the object from lookup and stops it writing its referenced value. With bKeepState its last value
     * stays with the manager and a later registration of the name takes it up. The object stays valid either way.
     */
    virtual void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState = true) = 0;

    /** Visits the registered variables in order of their names, ignoring case. */
    virtual void ForEachConsoleVariable(const FVariableVisitor& Visitor) const = 0;

    /**
     * Runs one console line: "name value" sets, "name" alone reports `name = "value"`, a blank line does
     * nothing. False, with the reason in OutMessage and nothing changed, when the line cannot be carried out.
     */
    virtual bool ProcessConsoleLine(const FString& Line, FString& OutMessage) = 0;
    /** Runs one console line; see the FString overload. */
    bool ProcessConsoleLine(const TCHAR* Line, FString& OutMessage) { return ProcessConsoleLine(FString(Line), OutMessage); }
};

/** Registers a console variable over a global for the holder's lifetime; declare it at namespace scope. */
class FAutoConsoleVariableRef
{
public:
    FAutoConsoleVariableRef(const TCHAR* Name, int32& Ref, const TCHAR* Help, uint32 Flags = ECVF_Default);
    FAutoConsoleVariableRef(const TCHAR* Name, bool& Ref, const TCHAR* Help, uint32 Flags = ECVF_Default);
    FAutoConsoleVariableRef(const TCHAR* Name, float& Ref, const TCHAR* Help, uint32 Flags = ECVF_Default);
    /** Unregisters the variable, keeping its last value with the manager. */
    ~FAutoConsoleVariableRef();

    FAutoConsoleVariableRef(const FAutoConsoleVariableRef&) = delete;
    FAutoConsoleVariableRef& operator=(const FAutoConsoleVariableRef&) = delete;

    /** The registered variable. */
    IConsoleVariable* operator->() const { return Variable; }
    /** The registered variable. */
    IConsoleVariable& operator*() const { return *Variable; }

private:
    bool bOwnsRegistration; // false when the name was already taken and the first variable came back
    IConsoleVariable* Variable;
};
