#pragma once

#include "Components/ShapeComponent.h"
#include "CoreMinimal.h"

#include "CapsuleComponent.generated.h"

/** A capsule along the component's Z axis: a radius and a half height (centre to the tip of a cap). */
UCLASS()
class UCapsuleComponent : public UShapeComponent
{
    GENERATED_BODY()

public:
    UCapsuleComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Sets the size as a constructor does: the values only, no update of anything that uses them. */
    void InitCapsuleSize(float InRadius, float InHalfHeight);
    /** Sets the size during play; the half height is kept at least the radius. Collision follows at once. */
    void SetCapsuleSize(float InRadius, float InHalfHeight);

    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    /** The radius times the smaller of the X and Y scales. */
    float GetScaledCapsuleRadius() const
    {
        const FVector Scale = GetComponentScale();
        return CapsuleRadius * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
    }
    /** The half height times the Z scale. */
    float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * static_cast<float>(GetComponentScale().Z); }
    void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
    {
        OutRadius = GetScaledCapsuleRadius();
        OutHalfHeight = GetScaledCapsuleHalfHeight();
    }

    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

    UPROPERTY(EditAnywhere)
    float CapsuleHalfHeight = 22.f;

    UPROPERTY(EditAnywhere)
    float CapsuleRadius = 22.f;
};
