#include "Components/CapsuleComponent.h"

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(0.f, InRadius);
    CapsuleHalfHeight = FMath::Max3(0.f, InHalfHeight, InRadius);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    UpdateCollisionGeometry();
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    const FVector Scale = GetComponentScale();
    return CapsuleRadius * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * static_cast<float>(GetComponentScale().Z);
}

void UCapsuleComponent::GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    OutRadius = GetScaledCapsuleRadius();
    OutHalfHeight = GetScaledCapsuleHalfHeight();
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    const float Radius = FMath::Max(0.f, GetScaledCapsuleRadius() + Inflation);
    const float HalfHeight = FMath::Max(0.f, GetScaledCapsuleHalfHeight() + Inflation);
    return FCollisionShape::MakeCapsule(Radius, HalfHeight);
}
