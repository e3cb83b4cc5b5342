/*
 * Makes objects and keeps the list of packages. Construction goes from a name through zeroed,
 * class-aligned memory to the native constructor, then class defaults, then PostInitProperties.
 * Packages take another path: they are made with new, set up by InitIntrinsicObject and entered in
 * a list that name lookups scan from the front.
 */
#include "UObject/UObjectGlobals.h"

#include "UObject/UObjectAllocator.h"
#include "UObject/UObjectArray.h"

namespace
{
/** Names an object after its class with a per-class counter, as the engine does: "Character_0". */
FName MakeUniqueObjectName(UClass* Class)
{
    static TArray<std::pair<UClass*, int32>> Counters;
    for (auto& [CountedClass, Count] : Counters)
    {
        if (CountedClass == Class)
        {
            return FName(FString::Printf("%s_%d", *Class->GetName(), Count++));
        }
    }
    // The stored count is the next number to hand out: a class's first object gets _0 and stores
    // 1, its second gets _1 and stores 2.
    Counters.Add({Class, 1});
    return FName(FString::Printf("%s_0", *Class->GetName()));
}

TArray<UPackage*>& Packages()
{
    static TArray<UPackage*> All;
    return All;
}
} // namespace

void RegisterPackage(UPackage* Package)
{
    Packages().AddUnique(Package);
}

UObject* StaticConstructObjectInternal(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    check(Class && Class->ClassConstructor);
    const FName ObjectName = Name.IsNone() ? MakeUniqueObjectName(Class) : Name;
    void* Memory = FUObjectAllocator::AllocateUObject(static_cast<SIZE_T>(Class->GetPropertiesSize()),
                                                      static_cast<SIZE_T>(Class->GetMinAlignment()));

    // The inner block ends the initializer's life before class defaults and PostInitProperties
    // touch the object.
    UObject* Object = nullptr;
    {
        FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, Outer, ObjectName, Flags);
        Class->ClassConstructor(Memory, Initializer);
        Object = static_cast<UObject*>(Memory);
    }
    Class->ApplyClassDefaults(Object);
    Object->PostInitProperties();
    return Object;
}

UPackage* FindPackage(const FString& PackageName)
{
    const FName Name(PackageName);
    for (UPackage* Package : Packages())
    {
        if (Package->GetFName() == Name)
        {
            return Package;
        }
    }
    return nullptr;
}

UPackage* CreatePackage(const FString& PackageName, uint32 PackageFlags)
{
    if (UPackage* Existing = FindPackage(PackageName))
    {
        // A package that already exists keeps the flags it has; PackageFlags counts only for a new
        // one.
        return Existing;
    }
    UPackage* Package = new UPackage();
    InitIntrinsicObject(Package, UPackage::StaticClass(), nullptr, FName(PackageName), RF_Public);
    Package->SetPackageFlags(PackageFlags);
    RegisterPackage(Package);
    return Package;
}

UPackage* GetTransientPackage()
{
    static UPackage* Transient = CreatePackage("/Engine/Transient");
    return Transient;
}
