#include "UObject/Class.h"

#include "UObject/UObjectGlobals.h"

UFunction* UClass::FindFunctionByName(FName Name) const
{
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
