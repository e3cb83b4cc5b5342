#include "UObject/CompiledInRegistry.h"

#include "UObject/Class.h"

namespace
{
/** A declared name matches itself and the registered name, which drops the one-letter prefix. */
bool MatchesDeclaredName(const TCHAR* Declared, const FString& Name)
{
    const FString DeclaredName(Declared);
    if (DeclaredName == Name)
    {
        return true;
    }
    return DeclaredName.Len() > 1 && FString(DeclaredName.ToStd().substr(1)) == Name;
}
} // namespace

FCompiledInRegistry& FCompiledInRegistry::Get()
{
    static FCompiledInRegistry Registry;
    return Registry;
}

void FCompiledInRegistry::Record(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* Classes,
                                 SIZE_T NumClasses, const FStructRegisterCompiledInInfo* Structs, SIZE_T NumStructs)
{
    const FString Name(PackageName);
    FCompiledInPackage* Package = nullptr;
    for (FCompiledInPackage& Existing : Packages)
    {
        if (Existing.PackageName == Name)
        {
            Package = &Existing;
        }
    }
    if (!Package)
    {
        Package = &Packages[Packages.Add(FCompiledInPackage{Name, {}, {}})];
    }
    for (SIZE_T Index = 0; Index < NumClasses; ++Index)
    {
        Package->Classes.Add(Classes[Index]);
    }
    for (SIZE_T Index = 0; Index < NumStructs; ++Index)
    {
        Package->Structs.Add(Structs[Index]);
    }
}

const FCompiledInPackage* FCompiledInRegistry::FindPackage(const FString& PackageName) const
{
    for (const FCompiledInPackage& Package : Packages)
    {
        if (Package.PackageName == PackageName)
        {
            return &Package;
        }
    }
    return nullptr;
}

UClass* FCompiledInRegistry::ConstructClass(const FString& Name) const
{
    for (const FCompiledInPackage& Package : Packages)
    {
        for (const FClassRegisterCompiledInInfo& Record : Package.Classes)
        {
            if (MatchesDeclaredName(Record.Name, Name))
            {
                return Record.OuterRegister();
            }
        }
    }
    return nullptr;
}

UScriptStruct* FCompiledInRegistry::ConstructStruct(const FString& Name) const
{
    for (const FCompiledInPackage& Package : Packages)
    {
        for (const FStructRegisterCompiledInInfo& Record : Package.Structs)
        {
            if (MatchesDeclaredName(Record.Name, Name))
            {
                return Record.OuterRegister();
            }
        }
    }
    return nullptr;
}

void FCompiledInRegistry::ConstructPackageTypes(const FString& PackageName) const
{
    const FCompiledInPackage* Package = FindPackage(PackageName);
    if (!Package)
    {
        return;
    }
    for (const FClassRegisterCompiledInInfo& Record : Package->Classes)
    {
        Record.OuterRegister();
    }
    for (const FStructRegisterCompiledInInfo& Record : Package->Structs)
    {
        Record.OuterRegister();
    }
}
