#pragma once

#include "UObject/Class.h"

/**
 * A class made at run time by content: it derives from a native class, sets defaults of reflected properties by
 * name and supplies the bodies of the parent's Blueprint events. Objects of it run the native constructor, then
 * these defaults; raising an event finds the body here first.
 */
class UBlueprintGeneratedClass : public UClass
{
public:
    using Super = UClass;
    using ThisClass = UBlueprintGeneratedClass;
    static UClass* StaticClass();

    /** Writes a default into the value of Property inside a new object. */
    using FPropertyWriter = TFunction<void(const FProperty& Property, void* Value)>;

    /** A new content class named Name, deriving from Parent; null without a parent. */
    static UBlueprintGeneratedClass* Create(FName Name, UClass* Parent, UPackage* Outer = nullptr);

    /** Sets the default of a reflected property of this class or its parents; false when there is none. Later
     *  defaults of the same property are applied after earlier ones. */
    bool SetPropertyDefault(FName PropertyName, FPropertyWriter Writer);

    /** Supplies the body of a Blueprint event (implementable or native) declared by a parent; false when the
     *  parents declare no such event. */
    bool ImplementEvent(FName EventName, FScriptFunctionBody Body);

    void ApplyClassDefaults(UObject* Object) const override;

private:
    struct FPropertyDefault
    {
        FProperty* Property;
        FPropertyWriter Writer;
    };
    TArray<FPropertyDefault> PropertyDefaults;
};
