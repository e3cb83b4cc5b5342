#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/ScriptStruct.h"

class UClass;

/** The slot in which the engine keeps a constructed class. */
struct FClassRegistrationInfo
{
    UClass* OuterSingleton = nullptr;
};

/** The slot in which the engine keeps a constructed structure. */
struct FStructRegistrationInfo
{
    UScriptStruct* OuterSingleton = nullptr;
};

/** A class recorded at start-up: its construct function, its getter, its declared name and its slot. */
struct FClassRegisterCompiledInInfo
{
    UClass* (*OuterRegister)();
    UClass* (*InnerRegister)();
    const TCHAR* Name;
    FClassRegistrationInfo* Info;
};

/** A structure recorded at start-up: its construct function, its operations factory, its name and its slot. */
struct FStructRegisterCompiledInInfo
{
    UScriptStruct* (*OuterRegister)();
    UScriptStruct::ICppStructOps* (*CreateCppStructOps)();
    const TCHAR* Name;
    FStructRegistrationInfo* Info;
};

/** A static name that a generated unit makes when it registers: its text and the name it fills. */
struct FStaticNameRecord
{
    const TCHAR* Text;
    FName* Name;
};

/** What one generated unit registers: its place in its package's order, its static names and its types. */
struct FCompiledInUnit
{
    const TCHAR* PackageName;
    int32 UnitOrder; // 0, 1, ... in the order of the package's declarations
    const FStaticNameRecord* Names;
    SIZE_T NumNames;
    const FClassRegisterCompiledInInfo* Classes;
    SIZE_T NumClasses;
    const FStructRegisterCompiledInInfo* Structs;
    SIZE_T NumStructs;
};

/** The types of one package, in the order of its units. */
struct FCompiledInPackage
{
    FString PackageName;
    TArray<FClassRegisterCompiledInInfo> Classes;
    TArray<FStructRegisterCompiledInInfo> Structs;
    int32 NextUnitOrder = 0;
    TArray<FCompiledInUnit> WaitingUnits; // recorded before a unit that comes first; by order
};

/**
 * The deferred registration of compiled-in types: static initialisers record each generated unit's types here;
 * nothing is constructed until a type is first asked for. The order of static initialisers across files is the
 * linker's, so each unit carries its place in its package: a unit that comes early waits for the ones before
 * it, and every unit's names are made and its types recorded in the package's own order.
 */
class FCompiledInRegistry
{
public:
    static FCompiledInRegistry& Get();

    void Record(const FCompiledInUnit& Unit);

    const TArray<FCompiledInPackage>& GetPackages() const { return Packages; }
    const FCompiledInPackage* FindPackage(const FString& PackageName) const;

    /** Constructs (on first request) and returns the recorded class whose declared name ("AZVCharacter") or
     *  registered name ("ZVCharacter") this is; null when none is recorded. */
    UClass* ConstructClass(const FString& Name) const;
    /** The same for structures ("FPlayerMaterial" or "PlayerMaterial"). */
    UScriptStruct* ConstructStruct(const FString& Name) const;
    /** Constructs every recorded type of a package, in recorded order. */
    void ConstructPackageTypes(const FString& PackageName) const;

private:
    FCompiledInPackage& FindOrAddPackage(const FString& PackageName);
    /** Makes the unit's names, then records its types. */
    static void Register(FCompiledInPackage& Package, const FCompiledInUnit& Unit);

    TArray<FCompiledInPackage> Packages;
};

/** A generated unit's static registration: records its names and types with the engine when the process
 *  starts. */
struct FRegisterCompiledInInfo
{
    explicit FRegisterCompiledInInfo(const FCompiledInUnit& Unit) { FCompiledInRegistry::Get().Record(Unit); }
};
