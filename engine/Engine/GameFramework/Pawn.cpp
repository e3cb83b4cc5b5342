/*
 * Joins a controller, its player state and a movement component in one actor. Movement input adds
 * up in a vector until it is consumed, which empties it. Possession sets the controller and links
 * the player state both ways; unpossessing and destruction undo those links. A client restart
 * clears motion and input first, then builds the input component for a local player, so it has to
 * come after possession.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Templates/Casts.h"
#include "UObject/UObjectGlobals.h"

APawn::APawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->AddInputVector(WorldDirection * ScaleValue, bForce);
    }
    else
    {
        Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
    }
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
    // Without a controller nothing ignores input, so it is accepted. Calls add up with no limit
    // here: (0.5, 0, 0) and then (0, 1, 0) leave (0.5, 1, 0).
    if (bForce || !IsMoveInputIgnored())
    {
        ControlInputVector += WorldAccel;
    }
}

FVector APawn::ConsumeMovementInputVector()
{
    // Kept so that the input can still be read after it is used; a second call with no new input
    // sets this to zero as well.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
    return Controller && Controller->IsMoveInputIgnored();
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    // Components are only ever added after the others, so the first one found stays the first.
    if (!CachedMovementComponent)
    {
        CachedMovementComponent = FindComponentByClass<UPawnMovementComponent>();
    }
    return CachedMovementComponent;
}

FVector APawn::GetVelocity() const
{
    const UPawnMovementComponent* MovementComponent = GetMovementComponent();
    return MovementComponent ? MovementComponent->Velocity : Super::GetVelocity();
}

void APawn::SetPlayerState(APlayerState* NewPlayerState)
{
    // The old player state may already belong to another pawn, and clearing it then would break
    // that newer link.
    if (PlayerState && PlayerState->GetPawn() == this)
    {
        PlayerState->SetPawnPrivate(nullptr);
    }
    PlayerState = NewPlayerState;
    if (PlayerState)
    {
        PlayerState->SetPawnPrivate(this);
    }
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
    if (NewController)
    {
        SetPlayerState(NewController->PlayerState);
    }
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    SetPlayerState(nullptr);
}

void APawn::Restart()
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
    }
    // Called for its side effect: input gathered before the restart must not move the pawn
    // afterwards.
    ConsumeMovementInputVector();
}

void APawn::PawnClientRestart()
{
    Restart();
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    // An existing input component is kept, so a repeated restart does not bind the input twice.
    if (!PlayerController || !PlayerController->IsLocalController() || InputComponent)
    {
        return;
    }
    InputComponent = CreatePlayerInputComponent();
    if (InputComponent)
    {
        // Bindings are set up before the component is registered, so it is complete by then.
        SetupPlayerInputComponent(InputComponent);
        InputComponent->RegisterComponent();
    }
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    UClass* ComponentClass = FInputSettings::GetDefaultInputComponentClass();
    return NewObject<UInputComponent>(this, ComponentClass, FName("PawnInputComponent0"));
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

void APawn::TurnOff()
{
    SetActorEnableCollision(false);
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
        // With its tick off, the component no longer moves the pawn by ticking after the stop
        // above.
        MovementComponent->SetComponentTickEnabled(false);
    }
}

void APawn::Destroyed()
{
    // Done before the base class's own handling, while the links to the controller are still in
    // place.
    DetachFromControllerPendingDestroy();
    Super::Destroyed();
}

void APawn::DetachFromControllerPendingDestroy()
{
    // A controller that has moved on to another pawn must not lose that one because this pawn goes
    // away.
    if (!Controller || Controller->GetPawn() != this)
    {
        return;
    }
    Controller->PawnPendingDestroy(this);
    // The call above may already have led to UnPossessed, which clears Controller, so it is tested
    // again before use.
    if (Controller)
    {
        Controller->UnPossess();
        Controller = nullptr;
    }
}
