#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

#include <new>
#include <type_traits>

class FEventFunctionSlot;
class UClass;
class UFunction;
class UWorld;
class FObjectInitializer;

/**
 * The base of every engine object: a name, an outer, a class and flags. Objects are made with NewObject, which
 * fills these before any constructor runs, and are owned by the engine's object array until it destroys them.
 */
class UObject
{
public:
    using ThisClass = UObject;

    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    static UClass* StaticClass();

    // Objects live only in object memory (FUObjectAllocator): a plain new of an engine class lands there too,
    // so that the collector can free every object alike. Objects are freed by the collector, never deleted.
    static void* operator new(std::size_t Size);
    static void* operator new(std::size_t Size, std::align_val_t Alignment);
    static void* operator new(std::size_t, void* Memory) noexcept { return Memory; }
    static void operator delete(void* Memory);
    static void operator delete(void* Memory, std::align_val_t Alignment);
    static void operator delete(void*, void*) noexcept {}

    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    /** "Outer.Outer.Name", from the outermost object down. */
    FString GetPathName() const;
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    int32 GetUniqueID() const { return InternalIndex; }

    EObjectFlags GetFlags() const { return ObjectFlags; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
    void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
    void ClearFlags(EObjectFlags Flags) { ObjectFlags = EObjectFlags(ObjectFlags & ~uint32(Flags)); }
    /** True for a class default object and other archetypes. */
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

    bool IsA(const UClass* SomeBase) const;
    template <typename T>
    bool IsA() const
    {
        return IsA(T::StaticClass());
    }

    /** The first outer (this object excluded) that is of the given class. */
    UObject* GetTypedOuter(const UClass* Target) const;
    template <typename T>
    T* GetTypedOuter() const
    {
        return static_cast<T*>(GetTypedOuter(T::StaticClass()));
    }

    /** The reflected function of this object's class (content overrides first), or null. */
    UFunction* FindFunction(FName Name) const;
    /** As FindFunction; a missing function is a programming error. */
    UFunction* FindFunctionChecked(FName Name) const;
    /** As FindFunctionChecked for a reflected event, kept by the class after the first look-up. */
    UFunction* FindEventFunctionChecked(const FEventFunctionSlot& Slot) const;
    /** Runs a reflected function with its parameter block: content's body if the class has one, else the native
     *  function; an event without either does nothing. Parms is a block of the function's ParmsSize bytes, or
     *  null for a function without parameters; a null block for a function with parameters is refused. */
    virtual void ProcessEvent(UFunction* Function, void* Parms);
    /** As above, with a block whose type is known: a block of another size than the function's is refused
     *  with an error, never read as the function's. */
    template <typename ParmsType>
        requires(!std::is_void_v<ParmsType>)
    void ProcessEvent(UFunction* Function, ParmsType* Parms)
    {
        if (IsParmsBlockOf(Function, sizeof(ParmsType)))
        {
            ProcessEvent(Function, static_cast<void*>(Parms));
        }
    }

    /** Called once the constructor and the class defaults of content have been applied. */
    virtual void PostInitProperties() {}
    /** Called just before the object is destroyed. */
    virtual void BeginDestroy() {}
    /** The world this object lives in, if any. */
    virtual UWorld* GetWorld() const;

    /** Marks the object for destruction at the next garbage collection; it no longer counts as valid. */
    void MarkAsGarbage();
    bool IsGarbage() const { return bGarbage; }

private:
    friend class FUObjectArray;
    friend class FObjectInitializer;
    friend class FWeakObjectPtr;
    friend UObject* StaticConstructObjectInternal(UClass*, UObject*, FName, EObjectFlags);
    friend void InitIntrinsicObject(UObject*, UClass*, UObject*, FName, EObjectFlags);

    void InitFromInitializer();
    /** True when a block of Size bytes is Function's parameter block; reports the refusal otherwise. */
    bool IsParmsBlockOf(const UFunction* Function, SIZE_T Size) const;

    FName NamePrivate;
    // Its slot's serial number, also here (in what would be padding), so that a weak pointer to an object in
    // hand is made without reading the object array.
    int32 SerialNumber = 0;
    UObject* OuterPrivate = nullptr;
    UClass* ClassPrivate = nullptr;
    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = -1;
    bool bGarbage = false;
};

/** True for a live object that is not marked for destruction. */
inline bool IsValid(const UObject* Object)
{
    return Object && !Object->IsGarbage() && !Object->HasAnyFlags(RF_BeginDestroyed);
}

/** Sets the base fields of an object made outside NewObject (the engine's own classes and packages). */
void InitIntrinsicObject(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
