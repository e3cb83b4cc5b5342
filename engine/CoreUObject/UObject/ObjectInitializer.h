#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;

/**
 * The record of one object under construction: its memory, class, outer, name and flags, plus the subobject
 * classes that a derived constructor asks its base to use. Constructors read the innermost record through Get().
 */
class FObjectInitializer
{
public:
    FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
    ~FObjectInitializer();
    FObjectInitializer(const FObjectInitializer&) = delete;
    FObjectInitializer& operator=(const FObjectInitializer&) = delete;

    /** The record of the object whose constructor runs now. */
    static const FObjectInitializer& Get();
    /** Null when no object is being constructed. */
    static const FObjectInitializer* GetCurrent();

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }
    UObject* GetOuter() const { return Outer; }
    FName GetName() const { return Name; }
    EObjectFlags GetFlags() const { return Flags; }

    /** Makes the base's subobject of this name be created with the given class (which must derive from the
     *  class the base asks for). Returns this record, to pass on to the base constructor. */
    template <typename T>
    const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
    {
        return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
    }
    const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const;

    /** Creates a default subobject of Outer, of the requested class or of the class that a derived constructor
     *  asked for under this name. */
    template <typename T>
    T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName) const
    {
        return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectName, T::StaticClass()));
    }
    UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, UClass* RequestedClass) const;

private:
    struct FSubobjectOverride
    {
        FName Name;
        UClass* Class = nullptr;
    };

    UObject* Obj;
    UClass* Class;
    UObject* Outer;
    FName Name;
    EObjectFlags Flags;
    const FObjectInitializer* Previous;
    mutable TArray<FSubobjectOverride> SubobjectOverrides;
};
