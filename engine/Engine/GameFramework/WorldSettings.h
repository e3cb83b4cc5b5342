#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "WorldSettings.generated.h"

/** The settings of one level. */
UCLASS(config=game, NotPlaceable)
class AWorldSettings : public AInfo
{
    GENERATED_BODY()

public:
    AWorldSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
