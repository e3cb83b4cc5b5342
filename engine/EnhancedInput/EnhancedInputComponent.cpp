/*
 * Stores handlers for input action events and lets a handler remove bindings, its own included, in
 * the middle of a dispatch. A binding is added with a fresh handle, then given either a method or
 * a function to run. Removal goes through Release, which marks the binding and, while a dispatch
 * scope is open, parks it in a list shared by all components. Closing the last scope empties that
 * list.
 */
#include "EnhancedInputComponent.h"

namespace
{
/** Handles count up across all components, so that one never names bindings of two. */
uint32 NextBindingHandle = 1;

/** Bindings removed while a dispatch scope was open; only touched while one is. */
TArray<std::shared_ptr<FEnhancedInputActionEventBinding>> RemovedDuringDispatch;
} // namespace

void UEnhancedInputComponent::FDispatchScope::ReleaseRemoved()
{
    bAnyRemovedWhileOpen = false;
    RemovedDuringDispatch.Reset(); // no scope is open, so nothing that this frees lands here again
}

void UEnhancedInputComponent::Release(std::shared_ptr<FEnhancedInputActionEventBinding>& Binding)
{
    // A dispatch may still hold a plain pointer to this binding, and Execute checks this flag
    // before calling anything.
    Binding->bRemoved = true;
    if (FDispatchScope::OpenScopes > 0)
    {
        // The move leaves a null entry in EventBindings, so the caller must drop that entry
        // straight after.
        RemovedDuringDispatch.Add(std::move(Binding));
        FDispatchScope::bAnyRemovedWhileOpen = true;
    }
}

void FEnhancedInputActionEventBinding::Execute(const FInputActionInstance& ActionData) const
{
    if (bRemoved)
    {
        return;
    }
    if (Invoker)
    {
        if (UObject* Object = BoundObject.Get())
        {
            Invoker(Object, MethodBytes, ActionData);
        }
        return;
    }
    if (Function)
    {
        Function(ActionData);
    }
}

UEnhancedInputComponent::UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

UEnhancedInputComponent::~UEnhancedInputComponent()
{
    // A handler may destroy this component during a dispatch, so its bindings need the same
    // deferred release.
    ClearActionBindings();
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent)
{
    EventBindings.Add(std::make_shared<FEnhancedInputActionEventBinding>(Action, TriggerEvent, NextBindingHandle++));
    // The reference survives growth of the array, because each binding is a separate heap object.
    return *EventBindings.Last();
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::BindActionValueLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                                                 TFunction<void(const FInputActionValue&)> Lambda)
{
    FEnhancedInputActionEventBinding& Binding = AddBinding(Action, TriggerEvent);
    Binding.Function = [Lambda = std::move(Lambda)](const FInputActionInstance& ActionData) {
        if (Lambda)
        {
            Lambda(ActionData.GetValue());
        }
    };
    return Binding;
}

bool UEnhancedInputComponent::RemoveBindingByHandle(uint32 Handle)
{
    for (int32 Index = 0; Index < EventBindings.Num(); ++Index)
    {
        if (EventBindings[Index]->GetHandle() == Handle)
        {
            Release(EventBindings[Index]);
            EventBindings.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

void UEnhancedInputComponent::ClearActionBindings()
{
    for (std::shared_ptr<FEnhancedInputActionEventBinding>& Binding : EventBindings)
    {
        Release(Binding);
    }
    EventBindings.Empty();
}
