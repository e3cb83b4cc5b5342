#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "MovingPlatform.generated.h"

class UBoxComponent;

/**
 * A box (its movable root) that travels a path of world points at a set speed, there and back again or round
 * a loop, and may turn about the depth axis (X) at a set rate. Each tick it moves without sweeping and reports
 * its motion on the box (ComponentVelocity and the angular velocity) so that characters standing on it are
 * carried and leave with its velocity. The path starts at its first point: place the platform there.
 */
UCLASS()
class AMovingPlatform : public AActor
{
    GENERATED_BODY()

public:
    AMovingPlatform(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void Tick(float DeltaSeconds) override;

    UBoxComponent* GetBox() const { return Box; }
    /** Where the platform is after travelling Distance (world units) along its path from the first point. */
    FVector GetPathLocation(double Distance) const;
    /** The length of one pass: first to last point, and back to the first for a loop; world units. */
    double GetPathLength() const;
    /** How far along its path the platform has travelled, world units. */
    double GetTravelledDistance() const { return TravelledDistance; }

    /** The points the platform travels through, world units; fewer than two leave it in place. */
    UPROPERTY(EditAnywhere)
    TArray<FVector> PathPoints;

    /** Travel speed along the path, world units per second. */
    UPROPERTY(EditAnywhere)
    float Speed = 100.f;

    /** True: round the loop from the last point back to the first; false: back and forth along the path. */
    UPROPERTY(EditAnywhere)
    bool bLoop = false;

    /** Turn about world X, degrees per second; positive turns +Y toward +Z. */
    UPROPERTY(EditAnywhere)
    float TurnRate = 0.f;

protected:
    UPROPERTY()
    TObjectPtr<UBoxComponent> Box;

private:
    FVector GetLocationOnPass(double Distance) const;
    FQuat GetTurnedRotation(float DeltaSeconds) const;

    double TravelledDistance = 0.0;
};
