#pragma once

#include "CoreMinimal.h"
#include "Collision/PlanarGeometry.h"
#include "Collision/Planar/PlanarVector.h"

struct FCollisionShape;

// Between the engine's 3-D shapes and the play plane. A shape's outline in the plane is its shadow along the
// depth axis (X): only what a rotation does to the Y-Z plane counts.
//  - A capsule's axis is its rotated local Z axis projected on Y-Z; a tilt out of the plane shortens its core
//    by that projection (a capsule lying along X is a circle). It covers centre X +- (radius + the core's X
//    reach).
//  - A box turns about X by the angle of its projected local Z axis (its projected local Y axis when Z points
//    along X) and its half extents are its shadow's extents in that turned frame: exact for any turn about X
//    and for a box with an axis lying in the plane (a yawed or pitched box), the rectangle around the
//    shadow otherwise. It covers centre X +- the shadow's extent along X.
//  - A sphere is a circle covering centre X +- radius; a line a point at its start's X.
namespace PlanarShapeConversion
{
/** A world point or direction in the play plane (X dropped). */
inline FPlanarVector ToPlanar(const FVector& Vector)
{
    return {Vector.Y, Vector.Z};
}

/** A play-plane point or direction at depth X. */
inline FVector ToWorld(const FPlanarVector& Vector, double X = 0.0)
{
    return FVector(X, Vector.Y, Vector.Z);
}

/** A box of half extents HalfExtent (world units, along its local axes) at Center turned by Rotation. */
FPlanarGeometry MakeBox(const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation);

/** A capsule of Radius and HalfHeight (world units, centre to the tip of a cap) along its local Z axis. */
FPlanarGeometry MakeCapsule(const FVector& Center, double Radius, double HalfHeight, const FQuat& Rotation);

/** A sphere of Radius (world units). */
FPlanarGeometry MakeSphere(const FVector& Center, double Radius);

/** The geometry of a query shape at Center turned by Rotation; a line (or a shape of no size) is a point. */
FPlanarGeometry MakeGeometry(const FCollisionShape& Shape, const FVector& Center, const FQuat& Rotation);
} // namespace PlanarShapeConversion
