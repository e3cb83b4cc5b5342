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

    /** The stage in the play plane, world units: X is world Y, Y is world Z. The camera's view stays inside it;
     *  its valid flag is not consulted. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    FBox2D StageBounds;
};
