/*
 * Turns configured class names into classes for player input and input components. Both getters
 * share one lookup, which runs on each call, so a changed name takes effect at the next call.
 */
#include "GameFramework/InputSettings.h"

#include "Components/InputComponent.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/CompiledInRegistry.h"

FString FInputSettings::DefaultPlayerInputClassName = "EnhancedPlayerInput";
FString FInputSettings::DefaultInputComponentClassName = "EnhancedInputComponent";

namespace
{
UClass* FindClassDerivedFrom(const FString& Name, UClass* Base)
{
    UClass* Found = FCompiledInRegistry::Get().ConstructClass(Name);
    // An unknown name and a class of the wrong family both end in Base, so callers can create the
    // result as a Base without checking it.
    return Found && Found->IsChildOf(Base) ? Found : Base;
}
} // namespace

UClass* FInputSettings::GetDefaultPlayerInputClass()
{
    return FindClassDerivedFrom(DefaultPlayerInputClassName, UPlayerInput::StaticClass());
}

UClass* FInputSettings::GetDefaultInputComponentClass()
{
    return FindClassDerivedFrom(DefaultInputComponentClassName, UInputComponent::StaticClass());
}
