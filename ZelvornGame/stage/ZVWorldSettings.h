#pragma once

#include "CoreMinimal.h"
#include "GameFramework/WorldSettings.h"

#include "ZVWorldSettings.generated.h"

/** The world settings of the game's levels: they hold the stage bounds that the stage camera keeps to. */
UCLASS()
class ZELVORNGAME_API AZVWorldSettings : public AWorldSettings
{
    GENERATED_BODY()

public:
    AZVWorldSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
