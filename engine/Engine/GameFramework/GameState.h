#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"

#include "GameState.generated.h"

/** A game state that follows the game mode's match state. */
UCLASS()
class AGameState : public AGameStateBase
{
    GENERATED_BODY()

public:
    AGameState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
