#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "WorldSettings.generated.h"

/** The settings of one level: time dilation and gravity. */
UCLASS(config=game, NotPlaceable)
class AWorldSettings : public AInfo
{
    GENERATED_BODY()

public:
    AWorldSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The product of the three dilations: how much faster than real time the world runs. */
    float GetEffectiveTimeDilation() const { return TimeDilation * CinematicTimeDilation * DemoPlayTimeDilation; }
    /** The world's gravity along Z, world units per second squared. */
    float GetGravityZ() const { return GlobalGravityZ; }

    UPROPERTY(EditAnywhere)
    float TimeDilation = 1.f;

    UPROPERTY()
    float CinematicTimeDilation = 1.f;

    UPROPERTY()
    float DemoPlayTimeDilation = 1.f;

    UPROPERTY(EditAnywhere)
    float GlobalGravityZ = -980.f;
};
