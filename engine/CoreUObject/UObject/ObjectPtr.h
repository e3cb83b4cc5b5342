#pragma once

#include <cstddef>

/** A reference to an engine object held by a reflected member; behaves as a plain pointer. */
template <typename T>
class TObjectPtr
{
public:
    TObjectPtr() = default;
    TObjectPtr(std::nullptr_t) {}
    template <typename U>
    TObjectPtr(U* InObject) : Object(InObject)
    {
    }
    template <typename U>
    TObjectPtr(const TObjectPtr<U>& Other) : Object(Other.Get())
    {
    }

    T* Get() const { return Object; }
    operator T*() const { return Object; }
    T* operator->() const { return Object; }
    T& operator*() const { return *Object; }
    explicit operator bool() const { return Object != nullptr; }

private:
    T* Object = nullptr;
};
