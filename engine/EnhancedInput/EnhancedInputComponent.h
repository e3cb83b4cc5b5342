#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "UObject/WeakObjectPtr.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "EnhancedInputComponent.generated.h"

/**
 * A handler bound to one trigger event of an action. A member function handler holds its object weakly and
 * does nothing once the object is destroyed or marked as garbage.
 */
class FEnhancedInputActionEventBinding
{
public:
    FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent, uint32 InHandle)
        : Action(InAction), TriggerEvent(InTriggerEvent), Handle(InHandle)
    {
    }

    const UInputAction* GetAction() const { return Action; }
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
    /** Unique among all bindings of the process. */
    uint32 GetHandle() const { return Handle; }
    /** True once removed from its component; a removed binding never runs again. */
    bool IsRemoved() const { return bRemoved; }

    /** Runs the handler with the action's state. */
    void Execute(const FInputActionInstance& ActionData) const;

private:
    friend class UEnhancedInputComponent;

    /** A member function pointer of any class, as bytes: its type is known again only inside its invoker. */
    struct FMethodStorage
    {
        alignas(void*) unsigned char Bytes[2 * sizeof(void*)];
    };
    using FMethodInvoker = void (*)(UObject* Object, const FMethodStorage& Method, const FInputActionInstance& ActionData);

    template <class UserClass, class MethodType>
    static void InvokeMethod(UObject* Object, const FMethodStorage& Storage, const FInputActionInstance& ActionData)
    {
        MethodType Method;
        std::memcpy(&Method, Storage.Bytes, sizeof(Method));
        UserClass* Target = static_cast<UserClass*>(Object);
        if constexpr (std::is_invocable_v<MethodType, UserClass*, const FInputActionInstance&>)
        {
            (Target->*Method)(ActionData);
        }
        else if constexpr (std::is_invocable_v<MethodType, UserClass*, const FInputActionValue&>)
        {
            (Target->*Method)(ActionData.GetValue());
        }
        else
        {
            (Target->*Method)();
        }
    }

    template <class UserClass, class MethodType>
    void SetMethod(UserClass* Object, MethodType Method)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "bound handlers belong to engine objects");
        static_assert(sizeof(MethodType) <= sizeof(FMethodStorage), "member function pointer too large");
        BoundObject = Object;
        std::memcpy(MethodBytes.Bytes, &Method, sizeof(Method));
        Invoker = &InvokeMethod<UserClass, MethodType>;
    }

    TObjectPtr<const UInputAction> Action;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    uint32 Handle = 0;
    bool bRemoved = false;

    TWeakObjectPtr<UObject> BoundObject;
    FMethodStorage MethodBytes{};
    FMethodInvoker Invoker = nullptr;
    /** A handler that is not a plain member function: a lambda, or a member function with payload. */
    TFunction<void(const FInputActionInstance&)> Function;
};

/** An input component whose bindings are to input actions' trigger events. */
UCLASS(Transient)
class UEnhancedInputComponent : public UInputComponent
{
    GENERATED_BODY()

public:
    UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    ~UEnhancedInputComponent() override;

    /** Binds a member function taking the action's value, with optional payload values after it. */
    template <class UserClass, class... VarTypes>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
                                                 void (UserClass::*Func)(const FInputActionValue&, VarTypes...), VarTypes... Vars)
    {
        return BindMethod(Action, TriggerEvent, Object, Func, std::move(Vars)...);
    }

    /** Binds a member function taking the action's whole state. */
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
                                                 void (UserClass::*Func)(const FInputActionInstance&))
    {
        return BindMethod(Action, TriggerEvent, Object, Func);
    }

    /** Binds a member function taking nothing. */
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
                                                 void (UserClass::*Func)())
    {
        return BindMethod(Action, TriggerEvent, Object, Func);
    }

    /** Binds a callable taking the action's value; it holds no object and always runs. */
    FEnhancedInputActionEventBinding& BindActionValueLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                            TFunction<void(const FInputActionValue&)> Lambda);

    /**
     * Open while bindings run from a list of plain pointers: a binding removed meanwhile, or left by a destroyed
     * component, stays alive (and never runs again) until the last open scope closes.
     */
    class FDispatchScope
    {
    public:
        // Inline: every player's input opens one on every update.
        FDispatchScope() { ++OpenScopes; }
        ~FDispatchScope()
        {
            if (--OpenScopes == 0 && bAnyRemovedWhileOpen)
            {
                ReleaseRemoved();
            }
        }
        FDispatchScope(const FDispatchScope&) = delete;
        FDispatchScope& operator=(const FDispatchScope&) = delete;

    private:
        friend class UEnhancedInputComponent;
        /** Lets go of the bindings removed while scopes were open; none is open now. */
        static void ReleaseRemoved();

        static inline int32 OpenScopes = 0;
        static inline bool bAnyRemovedWhileOpen = false;
    };

    /** Removes the binding with that handle; false when there is none. */
    bool RemoveBindingByHandle(uint32 Handle);
    /** Removes every binding. */
    void ClearActionBindings();
    const TArray<std::shared_ptr<FEnhancedInputActionEventBinding>>& GetActionEventBindings() const { return EventBindings; }

private:
    template <class UserClass, class MethodType, class... VarTypes>
    FEnhancedInputActionEventBinding& BindMethod(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
                                                 MethodType Func, VarTypes... Vars)
    {
        FEnhancedInputActionEventBinding& Binding = AddBinding(Action, TriggerEvent);
        if constexpr (sizeof...(VarTypes) == 0)
        {
            Binding.SetMethod(Object, Func);
        }
        else
        {
            Binding.Function = [Weak = TWeakObjectPtr<UserClass>(Object), Func, Vars...](const FInputActionInstance& ActionData) {
                if (UserClass* Target = Weak.Get())
                {
                    (Target->*Func)(ActionData.GetValue(), Vars...);
                }
            };
        }
        return Binding;
    }

    FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent);
    /** Marks the binding removed and lets it go, or keeps it while a dispatch may still reach it. */
    static void Release(std::shared_ptr<FEnhancedInputActionEventBinding>& Binding);

    // Shared, so that a dispatch scope keeps a binding alive while a handler removes it or destroys this component.
    TArray<std::shared_ptr<FEnhancedInputActionEventBinding>> EventBindings;
};
