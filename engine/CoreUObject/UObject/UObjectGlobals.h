#pragma once

#include "UObject/Class.h"
#include "UObject/ObjectInitializer.h"

/** Makes an object of Class (T or a class derived from it): memory zeroed, base fields set, the native
 *  constructor run, then content's class defaults and PostInitProperties. A None name gets a unique one. */
UObject* StaticConstructObjectInternal(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);

/** The package of that name, made (with the given flags) on first request. */
UPackage* CreatePackage(const FString& PackageName, uint32 PackageFlags = PKG_None);
/** The package of that name if it exists; never makes one. */
UPackage* FindPackage(const FString& PackageName);
/** Adds a package made outside CreatePackage (the engine's own) to the packages that FindPackage sees. */
void RegisterPackage(UPackage* Package);
/** The package of the engine's object classes, "/Script/CoreUObject". */
UPackage* GetCoreUObjectPackage();
/** The outer of objects that belong nowhere in particular. */
UPackage* GetTransientPackage();

template <typename T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
    UClass* ClassToMake = Class ? Class : T::StaticClass();
    if (!ClassToMake->IsChildOf(T::StaticClass()))
    {
        return nullptr;
    }
    UObject* OuterToUse = Outer ? Outer : static_cast<UObject*>(GetTransientPackage());
    return static_cast<T*>(StaticConstructObjectInternal(ClassToMake, OuterToUse, Name, Flags));
}

template <typename T>
const T* GetDefault()
{
    return T::StaticClass()->template GetDefaultObject<T>();
}
