#pragma once

#include "CoreMinimal.h"

/** The shape of a sweep: a line (for traces), a box, a sphere or a capsule along its Z axis. */
struct FCollisionShape
{
    enum class EShape : uint8
    {
        Line,
        Box,
        Sphere,
        Capsule,
    };

    EShape ShapeType = EShape::Line;
    FVector HalfExtent; // box: half extents; sphere: X is the radius; capsule: X the radius, Z the half height

    // Inline: every floor search and swept move makes one.
    static FCollisionShape MakeBox(const FVector& BoxHalfExtent) { return FCollisionShape{EShape::Box, BoxHalfExtent}; }
    static FCollisionShape MakeSphere(float SphereRadius)
    {
        return FCollisionShape{EShape::Sphere, FVector(SphereRadius, SphereRadius, SphereRadius)};
    }
    /** The half height is kept at least the radius. */
    static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
    {
        return FCollisionShape{EShape::Capsule,
                               FVector(CapsuleRadius, CapsuleRadius, FMath::Max(CapsuleHalfHeight, CapsuleRadius))};
    }

    bool IsLine() const { return ShapeType == EShape::Line; }
    bool IsBox() const { return ShapeType == EShape::Box; }
    bool IsSphere() const { return ShapeType == EShape::Sphere; }
    bool IsCapsule() const { return ShapeType == EShape::Capsule; }
    float GetCapsuleRadius() const { return static_cast<float>(HalfExtent.X); }
    float GetCapsuleHalfHeight() const { return static_cast<float>(HalfExtent.Z); }
    float GetSphereRadius() const { return static_cast<float>(HalfExtent.X); }
    FVector GetBox() const { return HalfExtent; }
};
