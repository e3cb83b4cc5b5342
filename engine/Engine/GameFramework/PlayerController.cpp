#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/UObjectGlobals.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
    if (!InPlayer)
    {
        return;
    }
    Player = InPlayer;
    InPlayer->PlayerController = this;
    InitInputSystem();
}

void APlayerController::InitInputSystem()
{
    if (!PlayerInput)
    {
        PlayerInput = NewObject<UPlayerInput>(this, FInputSettings::GetDefaultPlayerInputClass());
    }
}

void APlayerController::TickPlayerInput(float DeltaSeconds)
{
    if (!PlayerInput)
    {
        return;
    }
    InputStack.Reset();
    if (APawn* ControlledPawn = GetPawn(); ControlledPawn && IsValid(ControlledPawn->InputComponent))
    {
        InputStack.Add(ControlledPawn->InputComponent);
    }
    PlayerInput->ProcessInputStack(InputStack, DeltaSeconds, false);
}

void APlayerController::OnPossess(APawn* InPawn)
{
    if (GetPawn() && GetPawn() != InPawn)
    {
        UnPossess();
    }
    if (AController* Previous = InPawn->GetController(); Previous && Previous != this)
    {
        Previous->UnPossess();
    }
    InPawn->PossessedBy(this);
    SetControlRotation(InPawn->GetActorRotation());
    SetPawn(InPawn);
    AcknowledgedPawn = nullptr;
    // A local controller's pawn restarts through the client restart; only a remote one restarts here.
    if (!IsLocalPlayerController())
    {
        InPawn->Restart();
    }
    ClientRestart(InPawn);
}

void APlayerController::ClientRestart_Implementation(APawn* NewPawn)
{
    ResetIgnoreInputFlags();
    AcknowledgedPawn = nullptr;
    SetPawn(NewPawn);
    if (!NewPawn)
    {
        return;
    }
    NewPawn->PawnClientRestart();
    AcknowledgePossession(NewPawn);
}

void APlayerController::AcknowledgePossession(APawn* P)
{
    if (!IsLocalController())
    {
        return;
    }
    AcknowledgedPawn = P;
    ServerAcknowledgePossession(P);
}

void APlayerController::ServerAcknowledgePossession_Implementation(APawn* P)
{
    AcknowledgedPawn = P;
}
