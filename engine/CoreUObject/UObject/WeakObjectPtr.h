/*
 * Holds an index and a serial number instead of an address, and looks the object up in the global
 * object array on every read. The typed wrapper stores the untyped pointer and casts what it
 * returns, so liveness is decided in one place.
 */
#pragma once

#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

/** A reference to an object that reads as null once the object is destroyed or marked as garbage. */
class FWeakObjectPtr
{
public:
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { *this = Object; }
    FWeakObjectPtr& operator=(const UObject* Object);

    UObject* Get() const
    {
        UObject* Object = FUObjectArray::Get().Resolve(ObjectIndex, ObjectSerialNumber);
        return ::IsValid(Object) ? Object : nullptr;
    }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { ObjectIndex = -1, ObjectSerialNumber = 0; }
    friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B)
    {
        /* Compares identity, not liveness: two pointers to one destroyed object stay equal, yet
           neither equals a reset pointer, though all read as null. */
        return A.ObjectIndex == B.ObjectIndex && A.ObjectSerialNumber == B.ObjectSerialNumber;
    }

private:
    int32 ObjectIndex = -1;
    int32 ObjectSerialNumber = 0;
};

template <typename T>
class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(const T* Object) : Weak(Object) {}

    T* Get() const { return static_cast<T*>(Weak.Get()); }
    T* operator->() const { return Get(); }
    bool IsValid() const { return Weak.IsValid(); }
    explicit operator bool() const { return IsValid(); }
    void Reset() { Weak.Reset(); }
    friend bool operator==(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.Weak == B.Weak; }

private:
    FWeakObjectPtr Weak;
};
