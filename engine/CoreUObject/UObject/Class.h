#pragma once

#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/ScriptStruct.h"
#include "UObject/Struct.h"

/** Runs a class's C++ constructor on memory that the engine provides. */
using FClassConstructor = void (*)(void* Memory, const FObjectInitializer& ObjectInitializer);

/**
 * The place of one reflected event (a generated stub that raises it) in every class's table of found events, so
 * that raising it looks its function up by name once per class, not on every call. Constant-initialised: a stub
 * may run before its unit's dynamic initialisation; the index is taken on first use.
 */
class FEventFunctionSlot
{
public:
    /** Name is the event's name variable, which its unit fills when it registers. */
    constexpr explicit FEventFunctionSlot(const FName* InName) : Name(InName) {}

    FName GetName() const { return *Name; }
    /** This slot's index, the same for every class. */
    int32 GetIndex() const;

private:
    const FName* Name;
    mutable int32 Index = -1;
};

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
    /** Adds a function of this class; it comes after the earlier ones. */
    void AddFunction(UFunction* Function);
    /** Removes a function of this class; nothing when it has no such function. */
    void RemoveFunction(UFunction* Function);

    /** As FindFunctionByName for the slot's event, found once and then kept until any class's functions
     *  change. */
    UFunction* FindEventFunction(const FEventFunctionSlot& Slot) const;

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

private:
    TArray<UFunction*> Functions;
    mutable UObject* ClassDefaultObject = nullptr;
    /** Found events by slot index (null: not looked up yet), valid while FoundEventsChange is current. */
    mutable TArray<UFunction*> FoundEvents;
    mutable uint32 FoundEventsChange = 0;
};
