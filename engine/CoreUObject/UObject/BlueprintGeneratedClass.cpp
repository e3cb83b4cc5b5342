/*
 * Builds classes at run time on top of a parent. Create takes over the parent's constructor, size
 * and alignment, so objects are still built by the parent's code and gain no storage.
 * SetPropertyDefault and ImplementEvent then add defaults and event bodies to the class, and
 * ApplyClassDefaults replays the defaults on one given object. A default added later does not
 * reach objects already passed through it.
 */
#include "UObject/BlueprintGeneratedClass.h"

#include "UObject/UObjectGlobals.h"

#include <new>

namespace
{
UClass* BlueprintGeneratedClassClass = nullptr;
} // namespace

UClass* UBlueprintGeneratedClass::StaticClass()
{
    if (!BlueprintGeneratedClassClass)
    {
        UClass* Class = new UClass();
        // Stored before the set-up below, so that a nested StaticClass call gets this class and
        // does not make a second.
        BlueprintGeneratedClassClass = Class;
        InitIntrinsicObject(Class, UClass::StaticClass(), GetCoreUObjectPackage(), FName("BlueprintGeneratedClass"),
                            RF_Public);
        Class->SuperStruct = UClass::StaticClass();
        Class->ClassFlags = CLASS_Native | CLASS_Intrinsic | CLASS_Constructed;
        Class->ClassConfigName = FString("Engine");
        Class->PropertiesSize = static_cast<int32>(sizeof(UBlueprintGeneratedClass));
        Class->MinAlignment = static_cast<int32>(alignof(UBlueprintGeneratedClass));
        Class->ClassConstructor = [](void* Memory, const FObjectInitializer&) { new (Memory) UBlueprintGeneratedClass(); };
    }
    return BlueprintGeneratedClassClass;
}

UBlueprintGeneratedClass* UBlueprintGeneratedClass::Create(FName Name, UClass* Parent, UPackage* Outer)
{
    if (!Parent)
    {
        return nullptr;
    }
    UBlueprintGeneratedClass* Class = new UBlueprintGeneratedClass();
    InitIntrinsicObject(Class, StaticClass(), Outer ? Outer : GetTransientPackage(), Name, RF_Public);
    Class->SuperStruct = Parent;
    Class->ClassWithin = Parent->ClassWithin;
    Class->ClassConfigName = Parent->ClassConfigName;
    // CLASS_CompiledFromBlueprint is what makes GetNativeClass step past this class to its parent.
    Class->ClassFlags = EClassFlags((Parent->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint | CLASS_Constructed);
    Class->ClassConstructor = Parent->ClassConstructor;
    Class->PropertiesSize = Parent->PropertiesSize;
    Class->MinAlignment = Parent->MinAlignment;
    return Class;
}

bool UBlueprintGeneratedClass::SetPropertyDefault(FName PropertyName, FPropertyWriter Writer)
{
    FProperty* Property = FindPropertyByName(PropertyName);
    if (!Property || !Writer)
    {
        return false;
    }
    PropertyDefaults.Add({Property, static_cast<FPropertyWriter&&>(Writer)});
    return true;
}

bool UBlueprintGeneratedClass::ImplementEvent(FName EventName, FScriptFunctionBody Body)
{
    // The search starts at the super class, so a body this class already has is not taken for the
    // declaration.
    UFunction* Declared = GetSuperClass()->FindFunctionByName(EventName);
    if (!Declared || !Declared->HasAnyFunctionFlags(FUNC_BlueprintEvent) || !Body)
    {
        return false;
    }
    UFunction* Override = new UFunction();
    InitIntrinsicObject(Override, UFunction::StaticClass(), this, EventName, RF_Public);
    Override->SuperStruct = Declared;
    Override->FunctionFlags = EFunctionFlags(Declared->FunctionFlags & ~uint32(FUNC_Native));
    Override->ParmsSize = Declared->ParmsSize;
    Override->PropertiesSize = Declared->PropertiesSize;
    Override->Properties = Declared->Properties; // the same parameter block
    Override->bBorrowsProperties = true;
    Override->ScriptBody = static_cast<FScriptFunctionBody&&>(Body);
    // The lookup may return a parent's function; RemoveFunction then finds it absent from this
    // class's own list and does nothing.
    RemoveFunction(FindFunctionByName(EventName)); // a second body replaces the first
    AddFunction(Override);
    return true;
}

void UBlueprintGeneratedClass::ApplyClassDefaults(UObject* Object) const
{
    // Parents go first so that this class wins: a parent's 100 followed by 150 here leaves 150.
    UClass::ApplyClassDefaults(Object);
    for (const FPropertyDefault& Default : PropertyDefaults)
    {
        Default.Writer(*Default.Property, Default.Property->ContainerPtrToValuePtr(Object));
    }
}
