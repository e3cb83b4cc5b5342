/*
 * Keeps a box's unscaled half extents and derives its collision shape from them on demand, so only
 * a size change in play needs to refresh the scene.
 */
#include "Components/BoxComponent.h"

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UBoxComponent::InitBoxExtent(const FVector& InBoxExtent)
{
    BoxExtent = InBoxExtent;
}

void UBoxComponent::SetBoxExtent(const FVector& InBoxExtent, bool)
{
    BoxExtent = InBoxExtent;
    UpdateCollisionGeometry();
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    return BoxExtent * GetComponentScale().GetAbs();
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    // Inflation may be negative: 32 with -40 would give -8, so each axis stops at 0.
    const FVector Extent = GetScaledBoxExtent() + static_cast<double>(Inflation);
    return FCollisionShape::MakeBox(FVector(FMath::Max(0.0, Extent.X), FMath::Max(0.0, Extent.Y), FMath::Max(0.0, Extent.Z)));
}
