#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

#include <cstring>
#include <type_traits>
#include <utility>

/**
 * What a timer calls: a member function of an object that is held weakly, or a plain callable. The member function
 * is called through its pointer, so a virtual one runs the object's override. Once the object is destroyed or
 * marked as garbage the delegate reads as unbound and calls nothing.
 */
class FTimerDelegate
{
public:
    template <typename UserClass>
    using TMethodPtr = void (UserClass::*)();
    template <typename UserClass>
    using TConstMethodPtr = void (UserClass::*)() const;

    FTimerDelegate() = default;

    // The method's class is taken from the object (type_identity), so a method inherited from a base binds too.
    template <typename UserClass>
    static FTimerDelegate CreateUObject(UserClass* Object, std::type_identity_t<TMethodPtr<UserClass>> Method)
    {
        return MakeMethod<UserClass>(Object, Method);
    }
    template <typename UserClass>
    static FTimerDelegate CreateUObject(UserClass* Object, std::type_identity_t<TConstMethodPtr<UserClass>> Method)
    {
        return MakeMethod<UserClass>(Object, Method);
    }
    template <typename FunctorType>
    static FTimerDelegate CreateLambda(FunctorType&& Functor)
    {
        FTimerDelegate Delegate;
        Delegate.Callable = TFunction<void()>(std::forward<FunctorType>(Functor));
        return Delegate;
    }

    template <typename UserClass>
    void BindUObject(UserClass* Object, std::type_identity_t<TMethodPtr<UserClass>> Method)
    {
        *this = CreateUObject<UserClass>(Object, Method);
    }
    template <typename UserClass>
    void BindUObject(UserClass* Object, std::type_identity_t<TConstMethodPtr<UserClass>> Method)
    {
        *this = CreateUObject<UserClass>(Object, Method);
    }
    template <typename FunctorType>
    void BindLambda(FunctorType&& Functor)
    {
        *this = CreateLambda(std::forward<FunctorType>(Functor));
    }
    void Unbind() { *this = FTimerDelegate(); }

    /** True when a call would run something: a callable is held, or the bound object is still alive. */
    bool IsBound() const;
    /** The bound object while it is alive; null for a callable. */
    UObject* GetUObject() const { return Object.Get(); }
    /** The object as it was bound, alive or not, to find its timers by; null for a callable. */
    const void* GetObjectForTimerManager() const { return ObjectKey; }
    /** Calls the method or the callable; false when there was nothing to call. */
    bool ExecuteIfBound() const;

private:
    using FMethodCaller = void (*)(UObject* Target, const void* MethodStorage);
    static constexpr SIZE_T MethodStorageSize = 2 * sizeof(void*);

    template <typename UserClass, typename MethodType>
    static FTimerDelegate MakeMethod(UserClass* Target, MethodType Method)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "BindUObject takes an engine object");
        static_assert(sizeof(MethodType) <= MethodStorageSize && std::is_trivially_copyable_v<MethodType>);
        FTimerDelegate Delegate;
        if (!Target || !Method)
        {
            return Delegate; // nothing to call: left unbound
        }
        Delegate.Object = Target;
        Delegate.ObjectKey = Target;
        Delegate.Caller = &CallMethod<UserClass, MethodType>;
        std::memcpy(Delegate.MethodStorage, &Method, sizeof(Method));
        return Delegate;
    }

    template <typename UserClass, typename MethodType>
    static void CallMethod(UObject* Target, const void* Storage)
    {
        MethodType Method;
        std::memcpy(&Method, Storage, sizeof(Method));
        (static_cast<UserClass*>(Target)->*Method)();
    }

    FWeakObjectPtr Object;
    const void* ObjectKey = nullptr;
    FMethodCaller Caller = nullptr; // set for a member function, which then lives in MethodStorage
    alignas(void*) unsigned char MethodStorage[MethodStorageSize] = {};
    TFunction<void()> Callable;
};
