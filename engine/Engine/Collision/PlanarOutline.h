#pragma once

#include "CoreMinimal.h"
#include "Collision/PlanarGeometry.h"

struct FCollisionShape;

/**
 * A query or component shape's outline in the play plane for one rotation, before it is placed: everything
 * the conversion takes from the rotation and the shape's size. Placing it at a centre gives exactly the
 * geometry a whole conversion gives there, so a shape that moves without turning is converted once.
 *
 * The outline is the shape's shadow along the depth axis (X): only what a rotation does to the Y-Z plane counts.
 *  - A capsule's axis is its rotated local Z axis projected on Y-Z; a tilt out of the plane shortens its core
 *    by that projection (a capsule lying along X is a circle). It covers centre X +- (radius + the core's X
 *    reach).
 *  - A box turns about X by the angle of its projected local Z axis (its projected local Y axis when Z points
 *    along X) and its half extents are its shadow's extents in that turned frame: exact for any turn about X
 *    and for a box with an axis lying in the plane (a yawed or pitched box), the rectangle around the
 *    shadow otherwise. It covers centre X +- the shadow's extent along X.
 *  - A sphere is a circle covering centre X +- radius; a line a point at its start's X.
 */
struct FPlanarOutline
{
    enum class EKind : uint8
    {
        Point,
        Circle,
        Box,
        Capsule,
    };

    EKind Kind = EKind::Point;
    double Radius = 0.0;       // circle and capsule, world units
    double HalfAcross = 0.0;   // box: half extent along its turned Y; capsule: half height in the plane
    double HalfUp = 0.0;       // box: half extent along its turned Z
    double AngleDegrees = 0.0; // the turn about X
    double HalfDepth = 0.0;    // reach along X from the centre
    FPlanarVector CoreHalfAxis; // capsule: its core's half axis in the plane, made by Make from the fields above

    /** The outline of Shape turned by Rotation. */
    static FPlanarOutline Make(const FCollisionShape& Shape, const FQuat& Rotation);
    /** The geometry of this outline with its centre at Center. */
    FPlanarGeometry Place(const FVector& Center) const;
};
