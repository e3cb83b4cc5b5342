#pragma once

#include "Components/ShapeComponent.h"
#include "CoreMinimal.h"

#include "BoxComponent.generated.h"

/** A box about the component's origin, along its local axes: half extents scaled by the component's scale. */
UCLASS()
class UBoxComponent : public UShapeComponent
{
    GENERATED_BODY()

public:
    UBoxComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Sets the half extents as a constructor does: the values only, no update of anything that uses them. */
    void InitBoxExtent(const FVector& InBoxExtent);
    /** Sets the half extents (world units before scale) during play; collision follows at once. */
    void SetBoxExtent(const FVector& InBoxExtent, bool bUpdateOverlaps = true);

    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    /** The half extents times the component's scale, world units. */
    FVector GetScaledBoxExtent() const;

    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

    /** Half extents along the local X, Y and Z axes, world units before scale. */
    UPROPERTY(EditAnywhere)
    FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};
