/*
 * Forwards a local player's mapping context calls to whichever UEnhancedPlayerInput GetPlayerInput
 * finds at that moment. The subsystem stores no contexts itself: adding, removing, clearing and
 * querying all work on the list inside that player input, so contexts do not follow when another
 * player input takes its place. Changes made while none is found are dropped, not queued, so
 * contexts have to be added once one exists.
 */
#include "EnhancedInputSubsystems.h"

#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Templates/Casts.h"

UEnhancedInputLocalPlayerSubsystem::UEnhancedInputLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

UEnhancedPlayerInput* UEnhancedInputLocalPlayerSubsystem::GetPlayerInput() const
{
    // The weak pointer reads as null once its object is destroyed, so a lost player input falls
    // through to the controller's.
    if (UEnhancedPlayerInput* Given = PlayerInput.Get())
    {
        return Given;
    }
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    const APlayerController* Controller = LocalPlayer ? LocalPlayer->PlayerController : nullptr;
    // The cast gives null when the controller's input is of another class, which callers handle
    // like having none.
    return Controller ? Cast<UEnhancedPlayerInput>(Controller->PlayerInput.Get()) : nullptr;
}

void UEnhancedInputLocalPlayerSubsystem::SetPlayerInput(UEnhancedPlayerInput* InPlayerInput)
{
    PlayerInput = InPlayerInput;
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                                                           const FModifyContextOptions& Options)
{
    if (UEnhancedPlayerInput* Input = GetPlayerInput())
    {
        Input->AddMappingContext(MappingContext, Priority, Options.bIgnoreAllPressedKeysUntilRelease);
    }
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions&)
{
    if (UEnhancedPlayerInput* Input = GetPlayerInput())
    {
        Input->RemoveMappingContext(MappingContext);
    }
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
    if (UEnhancedPlayerInput* Input = GetPlayerInput())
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
    const UEnhancedPlayerInput* Input = GetPlayerInput();
    const FAppliedInputContext* Applied = Input ? Input->FindAppliedContext(MappingContext) : nullptr;
    if (!Applied)
    {
        return false;
    }
    // Written only on success: a failed search leaves the caller's value as it was.
    OutFoundPriority = Applied->Priority;
    return true;
}

const TArray<FAppliedInputContext>& UEnhancedInputLocalPlayerSubsystem::GetAppliedContexts() const
{
    // Static because a reference is returned, which has to outlive the call.
    static const TArray<FAppliedInputContext> None;
    const UEnhancedPlayerInput* Input = GetPlayerInput();
    return Input ? Input->GetAppliedInputContexts() : None;
}
