#include "EnhancedInputSubsystems.h"

UEnhancedInputLocalPlayerSubsystem::UEnhancedInputLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UEnhancedInputLocalPlayerSubsystem::SetPlayerInput(UEnhancedPlayerInput* InPlayerInput)
{
    PlayerInput = InPlayerInput;
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                                                           const FModifyContextOptions& Options)
{
    if (UEnhancedPlayerInput* Input = PlayerInput.Get())
    {
        Input->AddMappingContext(MappingContext, Priority, Options.bIgnoreAllPressedKeysUntilRelease);
    }
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions&)
{
    if (UEnhancedPlayerInput* Input = PlayerInput.Get())
    {
        Input->RemoveMappingContext(MappingContext);
    }
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
    if (UEnhancedPlayerInput* Input = PlayerInput.Get())
    {
        Input->ClearAllMappings();
    }
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
    int32 Ignored = 0;
    return HasMappingContext(MappingContext, Ignored);
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const
{
    const UEnhancedPlayerInput* Input = PlayerInput.Get();
    const FAppliedInputContext* Applied = Input ? Input->FindAppliedContext(MappingContext) : nullptr;
    if (!Applied)
    {
        return false;
    }
    OutFoundPriority = Applied->Priority;
    return true;
}

const TArray<FAppliedInputContext>& UEnhancedInputLocalPlayerSubsystem::GetAppliedContexts() const
{
    static const TArray<FAppliedInputContext> None;
    const UEnhancedPlayerInput* Input = PlayerInput.Get();
    return Input ? Input->GetAppliedInputContexts() : None;
}
