#include "EnhancedInputComponent.h"

namespace
{
/** Handles count up across all components, so that one never names bindings of two. */
uint32 NextBindingHandle = 1;
} // namespace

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
    ClearActionBindings();
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent)
{
    EventBindings.Add(std::make_shared<FEnhancedInputActionEventBinding>(Action, TriggerEvent, NextBindingHandle++));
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
            EventBindings[Index]->bRemoved = true;
            EventBindings.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

void UEnhancedInputComponent::ClearActionBindings()
{
    for (const std::shared_ptr<FEnhancedInputActionEventBinding>& Binding : EventBindings)
    {
        Binding->bRemoved = true;
    }
    EventBindings.Empty();
}
