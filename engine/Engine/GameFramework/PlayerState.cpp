/*
 * Holds a player's score, id, name and spectator flags, and carries them from one player state to
 * another. It joins the game state's list once its components are initialised and leaves it before
 * the base class destroys it. The owner doubles as the link to the controller, so ClientInitialize
 * sets what both controller getters read.
 */
#include "GameFramework/PlayerState.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "Templates/Casts.h"

APlayerState::APlayerState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

AController* APlayerState::GetOwningController() const
{
    return Cast<AController>(GetOwner());
}

APlayerController* APlayerState::GetPlayerController() const
{
    // Null when the owner is a controller of another kind, even though GetOwningController finds
    // it.
    return Cast<APlayerController>(GetOwner());
}

void APlayerState::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    const UWorld* World = GetWorld();
    if (AGameStateBase* GameState = World ? World->GetGameState() : nullptr)
    {
        GameState->AddPlayerState(this);
    }
}

void APlayerState::Destroyed()
{
    const UWorld* World = GetWorld();
    if (AGameStateBase* GameState = World ? World->GetGameState() : nullptr)
    {
        GameState->RemovePlayerState(this);
    }
    Super::Destroyed();
}

void APlayerState::Reset()
{
    Super::Reset();
    SetScore(0.f);
}

void APlayerState::ClientInitialize(AController* C)
{
    SetOwner(C);
}

// Copies from this state into the argument, the reverse of OverrideWith.
void APlayerState::CopyProperties(APlayerState* PlayerState)
{
    if (!PlayerState)
    {
        return;
    }
    PlayerState->SetScore(GetScore());
    PlayerState->SetPlayerId(GetPlayerId());
    PlayerState->SetPlayerName(GetPlayerName());
}

// Takes the spectator flags and the name from the argument; score and id stay as they are here.
void APlayerState::OverrideWith(APlayerState* PlayerState)
{
    if (!PlayerState)
    {
        return;
    }
    SetIsSpectator(PlayerState->IsSpectator());
    SetIsOnlyASpectator(PlayerState->IsOnlyASpectator());
    SetPlayerName(PlayerState->GetPlayerName());
}

void APlayerState::DispatchCopyProperties(APlayerState* PlayerState)
{
    CopyProperties(PlayerState);
    ReceiveCopyProperties(PlayerState);
}

void APlayerState::DispatchOverrideWith(APlayerState* PlayerState)
{
    OverrideWith(PlayerState);
    ReceiveOverrideWith(PlayerState);
}

void APlayerState::SeamlessTravelTo(APlayerState* NewPlayerState)
{
    if (!NewPlayerState)
    {
        return;
    }
    DispatchCopyProperties(NewPlayerState);
    // CopyProperties leaves this flag out, so it is carried over separately.
    NewPlayerState->SetIsOnlyASpectator(IsOnlyASpectator());
}

void APlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    // A property is replicated only if registered here, so a new one needs its own line.
    DOREPLIFETIME(APlayerState, Score);
    DOREPLIFETIME(APlayerState, PlayerId);
    DOREPLIFETIME(APlayerState, bIsSpectator);
    DOREPLIFETIME(APlayerState, bOnlySpectator);
    DOREPLIFETIME(APlayerState, PlayerNamePrivate);
}
