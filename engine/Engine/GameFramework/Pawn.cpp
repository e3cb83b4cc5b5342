#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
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
    if (bForce || !IsMoveInputIgnored())
    {
        ControlInputVector += WorldAccel;
    }
}

FVector APawn::ConsumeMovementInputVector()
{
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
    return FindComponentByClass<UPawnMovementComponent>();
}

FVector APawn::GetVelocity() const
{
    const UPawnMovementComponent* MovementComponent = GetMovementComponent();
    return MovementComponent ? MovementComponent->Velocity : Super::GetVelocity();
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
    if (NewController)
    {
        PlayerState = NewController->PlayerState;
    }
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    PlayerState = nullptr;
}

void APawn::Restart()
{
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
    }
    ConsumeMovementInputVector();
}

void APawn::PawnClientRestart()
{
    Restart();
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    if (!PlayerController || !PlayerController->IsLocalController() || InputComponent)
    {
        return;
    }
    InputComponent = CreatePlayerInputComponent();
    if (InputComponent)
    {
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
    if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
    }
    SetActorEnableCollision(false);
}

void APawn::Destroyed()
{
    if (Controller && Controller->GetPawn() == this)
    {
        Controller->UnPossess();
    }
    Super::Destroyed();
}
