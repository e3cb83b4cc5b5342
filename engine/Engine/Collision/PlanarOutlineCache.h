#pragma once

#include "CollisionShape.h"
#include "Collision/PlanarOutline.h"

#include "Templates/IsSameBits.h"

/**
 * The last outline made and the last geometry placed, for one user of shapes: a shape that moves without
 * turning is not converted again, and a component's shape asked for where it already is (its sweep starts where
 * its last move put it) is not even placed again. Shape, rotation and centre are compared bit for bit, so what it gives is exactly what a conversion
 * gives.
 */
class FPlanarOutlineCache
{
public:
    /** The outline of Shape turned by Rotation. */
    const FPlanarOutline& GetOutline(const FCollisionShape& Shape, const FQuat& Rotation)
    {
        if (!bHasOutline || Shape.ShapeType != OutlineShape.ShapeType ||
            !IsSameBits(Shape.HalfExtent, OutlineShape.HalfExtent) || !IsSameBits(Rotation, OutlineRotation))
        {
            OutlineShape = Shape;
            OutlineRotation = Rotation;
            Outline = FPlanarOutline::Make(Shape, Rotation);
            bHasOutline = true;
            bHasGeometry = false;
        }
        return Outline;
    }

    /** The geometry of Shape turned by Rotation with its centre at Center. */
    const FPlanarGeometry& GetGeometry(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Center)
    {
        GetOutline(Shape, Rotation);
        if (!bHasGeometry || !IsSameBits(Center, GeometryCenter))
        {
            GeometryCenter = Center;
            Geometry = Outline.Place(Center);
            bHasGeometry = true;
        }
        return Geometry;
    }

private:
    FCollisionShape OutlineShape;
    FQuat OutlineRotation = FQuat::Identity;
    FPlanarOutline Outline;
    FVector GeometryCenter;
    FPlanarGeometry Geometry;
    bool bHasOutline = false;
    bool bHasGeometry = false;
};
