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

/** The types of one package, in the order they were recorded. */
struct FCompiledInPackage
{
    FString PackageName;
    TArray<FClassRegisterCompiledInInfo> Classes;
    TArray<FStructRegisterCompiledInInfo> Structs;
};

/**
 * The deferred registration of compiled-in types: static initialisers record each generated unit's types here;
 * nothing is constructed until a type is first asked for.
 */
class FCompiledInRegistry
{
public:
    static FCompiledInRegistry& Get();

    void Record(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* Classes, SIZE_T NumClasses,
                const FStructRegisterCompiledInInfo* Structs, SIZE_T NumStructs);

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
    TArray<FCompiledInPackage> Packages;
};

/** A generated unit's static registration: records its types with the engine when the process starts. */
struct FRegisterCompiledInInfo
{
    FRegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* Classes, SIZE_T NumClasses,
                            const FStructRegisterCompiledInInfo* Structs, SIZE_T NumStructs)
    {
        FCompiledInRegistry::Get().Record(PackageName, Classes, NumClasses, Structs, NumStructs);
    }
};
