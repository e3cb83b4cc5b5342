#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/Casts.h"

#include "GameStateBase.generated.h"

class AController;
class AGameModeBase;
class APlayerState;

/** The state of a game that every player sees. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable)
class AGameStateBase : public AInfo
{
    GENERATED_BODY()

public:
    AGameStateBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Play begins in the level: every actor begins play. */
    virtual void HandleBeginPlay();
    bool HasBegunPlay() const;
    virtual bool HasMatchStarted() const;
    virtual bool HasMatchEnded() const;

    /** Seconds a controller waits after its pawn is gone before it may restart: 1 here. */
    virtual float GetPlayerRespawnDelay(AController* Controller) const;

    /** The class default object of the level's game mode class; null before the game mode has set it. */
    const AGameModeBase* GetDefaultGameMode() const;
    template <typename T>
    const T* GetDefaultGameMode() const
    {
        return Cast<T>(const_cast<AGameModeBase*>(GetDefaultGameMode()));
    }

    /** A player state joins the list of players (its own initialisation does this). */
    virtual void AddPlayerState(APlayerState* PlayerState);
    virtual void RemovePlayerState(APlayerState* PlayerState);

    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

    /** The class of the level's game mode. */
    UPROPERTY(Replicated)
    TObjectPtr<UClass> GameModeClass;

    /** The game mode, where the game has authority. */
    AGameModeBase* AuthorityGameMode = nullptr;

    /** The player states of every player, in the order they joined. */
    UPROPERTY(BlueprintReadOnly)
    TArray<TObjectPtr<APlayerState>> PlayerArray;
};
