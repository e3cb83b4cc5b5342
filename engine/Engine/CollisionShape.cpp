/*
 * Makes each kind of shape by packing its sizes into one vector.
 */
#include "CollisionShape.h"

FCollisionShape FCollisionShape::MakeBox(const FVector& BoxHalfExtent)
{
    return FCollisionShape{EShape::Box, BoxHalfExtent};
}

FCollisionShape FCollisionShape::MakeSphere(float SphereRadius)
{
    return FCollisionShape{EShape::Sphere, FVector(SphereRadius, SphereRadius, SphereRadius)};
}

FCollisionShape FCollisionShape::MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
{
    // A radius of 30 with a half height of 20 is stored as 30 and 30, a sphere's size.
    return FCollisionShape{EShape::Capsule, FVector(CapsuleRadius, CapsuleRadius, FMath::Max(CapsuleHalfHeight, CapsuleRadius))};
}
