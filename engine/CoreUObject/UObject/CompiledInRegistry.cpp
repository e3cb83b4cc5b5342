/*
 * Collects the unit records that static initialisers hand in, and later finds and runs their
 * construct functions by name. Record puts a unit in its package's waiting list, then drains that
 * list through Register for as long as the front unit's turn has come. The Construct methods read
 * only what Register has stored, so a type whose unit is still waiting is not found.
 */
#include "UObject/CompiledInRegistry.h"

#include "UObject/Class.h"

#include <cstdio>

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
    // A one-letter name has nothing left once its prefix is dropped, so it can match only in full.
    return DeclaredName.Len() > 1 && FString(DeclaredName.ToStd().substr(1)) == Name;
}
} // namespace

FCompiledInRegistry& FCompiledInRegistry::Get()
{
    // Built on the first call, so a static initialiser in another file can record before this
    // file's own initialisers have run.
    static FCompiledInRegistry Registry;
    return Registry;
}

// The unit is copied but the arrays it points to are not, so they must outlive any wait. If units
// arrive as 2, 0, 1, then 2 waits, 0 registers at once, and 1 registers and releases 2.
void FCompiledInRegistry::Record(const FCompiledInUnit& Unit)
{
    FCompiledInPackage& Package = FindOrAddPackage(FString(Unit.PackageName));
    TArray<FCompiledInUnit>& Waiting = Package.WaitingUnits;
    int32 Slot = 0;
    // Passing equal orders too keeps units that share a place in the order they arrived.
    while (Slot < Waiting.Num() && Waiting[Slot].UnitOrder <= Unit.UnitOrder)
    {
        ++Slot;
    }
    Waiting.Insert(Unit, Slot);
    // Every unit whose predecessors are all in registers now, in order.
    while (!Waiting.IsEmpty() && Waiting[0].UnitOrder <= Package.NextUnitOrder)
    {
        // Taken by value, because RemoveAt destroys the element that a reference would name.
        const FCompiledInUnit Next = Waiting[0];
        Waiting.RemoveAt(0);
        if (Next.UnitOrder < Package.NextUnitOrder)
        {
            // Two units claim one place (the package was generated twice): both register, none is lost.
            std::fprintf(stderr, "Warning: a second unit in place %d of package '%s'\n", Next.UnitOrder,
                         *Package.PackageName);
        }
        Register(Package, Next);
        Package.NextUnitOrder = Next.UnitOrder + 1;
    }
}

FCompiledInPackage& FCompiledInRegistry::FindOrAddPackage(const FString& PackageName)
{
    for (FCompiledInPackage& Existing : Packages)
    {
        if (Existing.PackageName == PackageName)
        {
            return Existing;
        }
    }
    // The returned reference holds only until another package is added, since growth can move the
    // array's elements.
    return Packages[Packages.Add(FCompiledInPackage{PackageName, {}, {}, 0, {}})];
}

void FCompiledInRegistry::Register(FCompiledInPackage& Package, const FCompiledInUnit& Unit)
{
    for (SIZE_T Index = 0; Index < Unit.NumNames; ++Index)
    {
        *Unit.Names[Index].Name = FName(Unit.Names[Index].Text);
    }
    for (SIZE_T Index = 0; Index < Unit.NumClasses; ++Index)
    {
        Package.Classes.Add(Unit.Classes[Index]);
    }
    for (SIZE_T Index = 0; Index < Unit.NumStructs; ++Index)
    {
        Package.Structs.Add(Unit.Structs[Index]);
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
    // The first match wins, so a name recorded in two packages resolves to the package recorded
    // first.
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
    // All classes are constructed before any structure. The results are dropped because the calls
    // are made for their effect.
    for (const FClassRegisterCompiledInInfo& Record : Package->Classes)
    {
        Record.OuterRegister();
    }
    for (const FStructRegisterCompiledInInfo& Record : Package->Structs)
    {
        Record.OuterRegister();
    }
}
