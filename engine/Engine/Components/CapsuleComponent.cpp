/*
 * Stores an unscaled capsule size and applies scale and inflation each time its collision shape is
 * asked for.
 */
#include "Components/CapsuleComponent.h"

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(0.f, InRadius);
    // Radius 50 with half height 20 stores 50 for both.
    CapsuleHalfHeight = FMath::Max3(0.f, InHalfHeight, InRadius);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    UpdateCollisionGeometry();
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    // Each size is clamped separately: 22 and 44 shrunk by 30 become 0 and 14.
    const float Radius = FMath::Max(0.f, GetScaledCapsuleRadius() + Inflation);
    const float HalfHeight = FMath::Max(0.f, GetScaledCapsuleHalfHeight() + Inflation);
    return FCollisionShape::MakeCapsule(Radius, HalfHeight);
}
