/*
 * Answers questions about the state of play and keeps the list of player states. Whether play or
 * the match has begun is asked of the world on each call, so no flag here can go stale. The game
 * mode's class is replicated, and its default object is looked up from it. The player list is not
 * registered for replication: it changes through the add and remove calls.
 */
#include "GameFramework/GameStateBase.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"

namespace
{
/** Seconds before a restart without a game mode that says otherwise. */
constexpr float DefaultRespawnDelay = 1.f;
} // namespace

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AGameStateBase::HandleBeginPlay()
{
    if (UWorld* World = GetWorld())
    {
        World->NotifyBeginPlay();
    }
}

bool AGameStateBase::HasBegunPlay() const
{
    const UWorld* World = GetWorld();
    return World && World->HasBegunPlay();
}

bool AGameStateBase::HasMatchStarted() const
{
    return HasBegunPlay();
}

bool AGameStateBase::HasMatchEnded() const
{
    return false;
}

float AGameStateBase::GetPlayerRespawnDelay(AController*) const
{
    return DefaultRespawnDelay;
}

const AGameModeBase* AGameStateBase::GetDefaultGameMode() const
{
    return GameModeClass ? GameModeClass->GetDefaultObject<AGameModeBase>() : nullptr;
}

void AGameStateBase::AddPlayerState(APlayerState* PlayerState)
{
    // A null or dying player state is refused, and a second add of the same one changes nothing,
    // so one removal is enough.
    if (IsValid(PlayerState) && !PlayerArray.Contains(PlayerState))
    {
        PlayerArray.Add(PlayerState);
    }
}

void AGameStateBase::RemovePlayerState(APlayerState* PlayerState)
{
    PlayerArray.Remove(PlayerState);
}

void AGameStateBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    DOREPLIFETIME(AGameStateBase, GameModeClass);
}
