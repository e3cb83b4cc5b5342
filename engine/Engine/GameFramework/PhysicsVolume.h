#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "PhysicsVolume.generated.h"

/** A region with its own movement physics; the world's default volume covers everything. */
UCLASS()
class APhysicsVolume : public AInfo
{
    GENERATED_BODY()

public:
    APhysicsVolume(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Gravity along Z inside the volume: the world's. */
    virtual float GetGravityZ() const;

    /** Falling speed is limited to this, world units per second. */
    UPROPERTY(EditAnywhere)
    float TerminalVelocity = 4000.f;

    UPROPERTY(EditAnywhere)
    bool bWaterVolume = false;

    UPROPERTY(EditAnywhere)
    float FluidFriction = 0.3f;
};
