#pragma once

#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/ScriptStruct.h"
#include "UObject/Struct.h"

/** Runs a class's C++ constructor on memory that the engine provides. */
using FClassConstructor = void (*)(void* Memory, const FObjectInitializer& ObjectInitializer);

/**
 * A reflected class: its registered name (the declared name without the prefix letter), super class,
 * within-class, configuration name, flags, properties, functions and its default object.
 */
class UClass : public UStruct
{
public:
    using Super = UStruct;
    using ThisClass = UClass;
    static UClass* StaticClass();

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
    bool IsChildOf(const UClass* SomeBase) const { return UStruct::IsChildOf(SomeBase); }
    template <typename T>
    bool IsChildOf() const
    {
        return IsChildOf(T::StaticClass());
    }
    bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }

    /** A function of this class or of its supers; a content class's own functions come first. */
    UFunction* FindFunctionByName(FName Name) const;
    /** This class's own functions, in declaration order. */
    const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

    /** The class default object, made on first request. */
    UObject* GetDefaultObject() const;
    template <typename T>
    T* GetDefaultObject() const
    {
        return static_cast<T*>(GetDefaultObject());
    }

    /** The nearest class, this one included, whose constructor is native code. */
    const UClass* GetNativeClass() const;

    /** Applies what this class (and, first, its supers) adds after the native constructor: content's
     *  property defaults. Native classes add nothing. */
    virtual void ApplyClassDefaults(UObject* Object) const;

    // Filled once by the class's construction.
    EClassFlags ClassFlags = CLASS_None;
    UClass* ClassWithin = nullptr;
    FString ClassConfigName; // as declared ("game" stays lower case; names would keep the first spelling)
    FClassConstructor ClassConstructor = nullptr;
    TArray<UFunction*> Functions;

private:
    mutable UObject* ClassDefaultObject = nullptr;
};
