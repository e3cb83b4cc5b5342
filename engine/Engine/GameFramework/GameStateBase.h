#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "GameStateBase.generated.h"

class AGameModeBase;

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

    /** The class of the level's game mode. */
    UPROPERTY()
    TObjectPtr<UClass> GameModeClass;

    /** The game mode, where the game has authority. */
    AGameModeBase* AuthorityGameMode = nullptr;
};
