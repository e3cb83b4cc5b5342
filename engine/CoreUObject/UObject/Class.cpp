/*
 * Looks up functions along the chain of super classes, keeps found events per class, and makes
 * default objects on demand. Adding or removing a function raises one shared counter; each class
 * compares its own copy with it at the next event lookup and drops its table when they differ.
 */
#include "UObject/Class.h"

#include "UObject/UObjectGlobals.h"

namespace
{
/** Counts changes of any class's functions: a change in a super class changes what its children find. */
uint32 FunctionsChange = 1;

int32 NextEventSlotIndex = 0;
} // namespace

int32 FEventFunctionSlot::GetIndex() const
{
    if (Index < 0)
    {
        Index = NextEventSlotIndex++;
    }
    return Index;
}

void UClass::AddFunction(UFunction* Function)
{
    Functions.Add(Function);
    ++FunctionsChange;
}

void UClass::RemoveFunction(UFunction* Function)
{
    if (Functions.Remove(Function) > 0)
    {
        ++FunctionsChange;
    }
}

UFunction* UClass::FindEventFunction(const FEventFunctionSlot& Slot) const
{
    // The shared counter starts at 1 and a class's copy at 0, so the first lookup starts with a
    // reset.
    if (FoundEventsChange != FunctionsChange)
    {
        FoundEvents.Reset();
        FoundEventsChange = FunctionsChange;
    }
    const int32 Index = Slot.GetIndex();
    if (Index >= FoundEvents.Num())
    {
        FoundEvents.SetNum(Index + 1); // new entries are null
    }
    UFunction*& Found = FoundEvents[Index];
    // An event that no class in the chain has stays null here and is searched for again on each
    // call.
    if (!Found)
    {
        Found = FindFunctionByName(Slot.GetName());
    }
    return Found;
}

UFunction* UClass::FindFunctionByName(FName Name) const
{
    // Own functions are searched before the super's, so an override hides the function it
    // replaces.
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
    {
        for (UFunction* Function : Class->Functions)
        {
            if (Function->GetFName() == Name)
            {
                return Function;
            }
        }
    }
    return nullptr;
}

UObject* UClass::GetDefaultObject() const
{
    if (!ClassDefaultObject)
    {
        const FString DefaultName = FString("Default__") + GetName();
        // A class named Actor gets "Default__Actor", placed beside the class in the same outer.
        ClassDefaultObject = StaticConstructObjectInternal(const_cast<UClass*>(this), GetOuter(), FName(DefaultName),
                                                           RF_ClassDefaultObject | RF_Public);
    }
    return ClassDefaultObject;
}

const UClass* UClass::GetNativeClass() const
{
    const UClass* Class = this;
    while (Class && Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        Class = Class->GetSuperClass();
    }
    return Class;
}

void UClass::ApplyClassDefaults(UObject* Object) const
{
    if (UClass* SuperClass = GetSuperClass())
    {
        SuperClass->ApplyClassDefaults(Object);
    }
}
