#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "GameSession.generated.h"

/** The game's session, where the game has authority: whether the game may restart. */
UCLASS(config=Game, NotPlaceable)
class AGameSession : public AInfo
{
    GENERATED_BODY()

public:
    AGameSession(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** True when the game may restart; always, for a session of local players. */
    virtual bool CanRestartGame() { return true; }
};
