/*
 * Keeps a stack of construction records, linked through Previous, so that code running inside a
 * constructor can reach the innermost one. Creating a record pushes it and destroying it pops it,
 * so records must die in reverse order of creation. Class overrides live on the record and must be
 * set before the subobject is created through it.
 */
#include "UObject/ObjectInitializer.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

namespace
{
const FObjectInitializer*& CurrentInitializer()
{
    static const FObjectInitializer* Current = nullptr;
    return Current;
}
} // namespace

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName,
                                       EObjectFlags InFlags)
    : Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Previous(CurrentInitializer())
{
    CurrentInitializer() = this;
}

FObjectInitializer::~FObjectInitializer()
{
    CurrentInitializer() = Previous;
}

const FObjectInitializer& FObjectInitializer::Get()
{
    checkf(CurrentInitializer(), "an engine object was constructed outside NewObject");
    return *CurrentInitializer();
}

const FObjectInitializer* FObjectInitializer::GetCurrent()
{
    return CurrentInitializer();
}

const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, UClass* InClass) const
{
    for (FSubobjectOverride& Override : SubobjectOverrides)
    {
        if (Override.Name == SubobjectName)
        {
            Override.Class = InClass;
            return *this;
        }
    }
    SubobjectOverrides.Add({SubobjectName, InClass});
    return *this;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* RequestedClass) const
{
    UClass* ClassToCreate = RequestedClass;
    for (const FSubobjectOverride& Override : SubobjectOverrides)
    {
        // An override that is null or not derived from the requested class is passed over
        // silently; the typed overload casts the result to the requested type unchecked.
        if (Override.Name == SubobjectName && Override.Class && Override.Class->IsChildOf(RequestedClass))
        {
            ClassToCreate = Override.Class;
        }
    }
    // Subobjects of a template become archetypes themselves: Flags 0x10 masked with 0x30 is
    // non-zero, so the subobject gets 0x40020 instead of 0x40000.
    const bool bOfTemplate = (Flags & (RF_ClassDefaultObject | RF_ArchetypeObject)) != 0;
    const EObjectFlags SubobjectFlags = bOfTemplate ? RF_DefaultSubObject | RF_ArchetypeObject : RF_DefaultSubObject;
    return StaticConstructObjectInternal(ClassToCreate, InOuter, SubobjectName, SubobjectFlags);
}
