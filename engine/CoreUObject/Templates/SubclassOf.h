#pragma once

#include "UObject/Class.h"

/** A class that is T or derives from T; holds null otherwise. */
template <typename T>
class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) : Class(InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr) {}

    UClass* Get() const { return Class; }
    operator UClass*() const { return Class; }
    UClass* operator->() const { return Class; }
    T* GetDefaultObject() const { return Class ? Class->template GetDefaultObject<T>() : nullptr; }

private:
    UClass* Class = nullptr;
};
