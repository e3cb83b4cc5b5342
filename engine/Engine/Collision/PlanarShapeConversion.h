#pragma once

#include "CoreMinimal.h"
#include "Collision/Planar/PlanarVector.h"

// Between the engine's 3-D shapes and the play plane: a shape's outline in the plane is its shadow along the
// depth axis (X); FPlanarOutline says how each kind of shape casts it.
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
} // namespace PlanarShapeConversion
