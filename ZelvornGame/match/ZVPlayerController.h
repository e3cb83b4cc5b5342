#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

#include "ZVPlayerController.generated.h"

class AZVPlayerState;

/** Carries the match to its player: the game mode's client calls arrive here and become content's events. */
UCLASS()
class ZELVORNGAME_API AZVPlayerController : public APlayerController
{
    GENERATED_BODY()

public:
    AZVPlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Passes the end of the game on to the owning client; unlike the engine's, the view target is kept, so
     *  the shared stage camera stays in view. */
    void GameHasEnded(AActor* EndGameFocus = nullptr, bool bIsWinner = false) override;
    /** Locks move input, turns the pawn off and tells content; the focus actor is not read. */
    void ClientGameEnded_Implementation(AActor* EndGameFocus, bool bIsWinner) override;
    /** The respawn delay has passed: asks the server for a new pawn, once. */
    void UnFreeze() override;
    /** The owning client takes a pawn: the team colours are refreshed, then content hears of it. */
    void AcknowledgePossession(APawn* P) override;

    /** The match is being restarted. */
    UFUNCTION(Client, Reliable)
    void Client_GameRestarted();

    /** The round has begun: move input is released. */
    UFUNCTION(Client, Reliable)
    void Client_GameStarted();

    /** A player has died; sent to every player. */
    UFUNCTION(Client, Reliable)
    void Client_OnDeath(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);

    /** This player has killed another. */
    UFUNCTION(Client, Reliable)
    void Client_OnKill(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);

    /** The warm-up has begun: move input is locked. */
    UFUNCTION(Client, Reliable)
    void Client_WarmupStarted();

    UFUNCTION(BlueprintImplementableEvent)
    void OnAcknowledgePossession();

    UFUNCTION(BlueprintImplementableEvent)
    void OnDeath(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);

    UFUNCTION(BlueprintImplementableEvent)
    void OnGameEnded(bool bIsWinner);

    UFUNCTION(BlueprintImplementableEvent)
    void OnGameRestarted();

    UFUNCTION(BlueprintImplementableEvent)
    void OnGameStarted();

    UFUNCTION(BlueprintImplementableEvent)
    void OnKill(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);

    /** Declared for content; nothing raises it. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnPawnInitialized();

    UFUNCTION(BlueprintImplementableEvent)
    void OnWarmupStarted();

protected:
    virtual void Client_GameRestarted_Implementation();
    virtual void Client_OnDeath_Implementation(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);
    virtual void Client_OnKill_Implementation(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);
    virtual void Client_WarmupStarted_Implementation();
    virtual void Client_GameStarted_Implementation();
};
