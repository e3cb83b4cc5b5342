/*
 * Links a controller to a pawn and keeps the player state, named state and move-input lock that go
 * with it. Possess frees the earlier partners of both sides before OnPossess joins the pair. A
 * pawn's pending destruction and the controller's own destruction both release through UnPossess.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"
#include "UObject/UObjectGlobals.h"

AController::AController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AController::Possess(APawn* InPawn)
{
    if (!IsValid(InPawn))
    {
        return;
    }
    // Possessing the pawn already held skips the release but still runs OnPossess, which restarts
    // it.
    if (Pawn && Pawn != InPawn)
    {
        UnPossess();
    }
    // Without this, the previous controller's Pawn would still point at a pawn it no longer
    // controls.
    if (AController* Previous = InPawn->GetController(); Previous && Previous != this)
    {
        Previous->UnPossess();
    }
    OnPossess(InPawn);
}

void AController::OnPossess(APawn* InPawn)
{
    Pawn = InPawn;
    InPawn->PossessedBy(this);
    SetControlRotation(InPawn->GetActorRotation());
    InPawn->Restart();
}

void AController::UnPossess()
{
    // Makes a repeated release do nothing, as when PawnPendingDestroy has released the pawn and
    // Destroyed follows.
    if (Pawn)
    {
        OnUnPossess();
    }
}

void AController::OnUnPossess()
{
    Pawn->UnPossessed();
    // Cleared last, because the call above reaches the pawn through this pointer.
    Pawn = nullptr;
}

void AController::InitPlayerState()
{
    UWorld* World = GetWorld();
    const AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
    // Clients have no game mode, so they spawn nothing here and receive PlayerState by
    // replication.
    if (!GameMode)
    {
        return;
    }
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    PlayerState = World->SpawnActor<APlayerState>(GameMode->PlayerStateClass.Get(), FVector::ZeroVector,
                                                  FRotator::ZeroRotator, Parameters);
}

void AController::OnRep_PlayerState()
{
    if (PlayerState)
    {
        PlayerState->ClientInitialize(this);
    }
}

void AController::ChangeState(FName NewState)
{
    if (NewState == StateName)
    {
        return;
    }
    if (StateName == NAME_Inactive)
    {
        EndInactiveState();
    }
    // Set between the hooks: EndInactiveState still sees the old name, BeginInactiveState the new
    // one.
    StateName = NewState;
    if (StateName == NAME_Inactive)
    {
        BeginInactiveState();
    }
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
    if (!InPawn || InPawn != Pawn)
    {
        return;
    }
    UnPossess();
    ChangeState(NAME_Inactive);
    if (!PlayerState)
    {
        Destroy();
    }
}

void AController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    DOREPLIFETIME(AController, PlayerState);
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Two calls with true and one with false leave the count at 1, so input stays ignored.
    if (bNewMoveInput)
    {
        ++IgnoreMoveInput;
    }
    else if (IgnoreMoveInput > 0)
    {
        --IgnoreMoveInput;
    }
}

void AController::ResetIgnoreMoveInput()
{
    IgnoreMoveInput = GetClass()->GetDefaultObject<AController>()->IgnoreMoveInput;
}

bool AController::IsMoveInputIgnored() const
{
    return IgnoreMoveInput > 0;
}

void AController::ResetIgnoreInputFlags()
{
    ResetIgnoreMoveInput();
}

void AController::Destroyed()
{
    UnPossess();
    Super::Destroyed();
}
