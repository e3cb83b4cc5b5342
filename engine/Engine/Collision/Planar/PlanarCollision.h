#pragma once

#include "Collision/Planar/PlanarDistance.h"
#include "Collision/Planar/PlanarEdgeNormals.h"
#include "Collision/Planar/PlanarHit.h"
#include "Collision/Planar/PlanarMinkowskiDifference.h"
#include "Collision/Planar/PlanarPenetration.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"

// Exact pair queries between rounded convex shapes of the play plane, in closed form.
//
// Conventions shared by every query: a gap within PlanarTolerances::TouchDistance is touching, which is
// neither an overlap nor a penetration. Normals point from the static shape toward the moving one.
namespace PlanarCollision
{
/** First contact of the segment Start -> End with Shape; a start inside is a start-penetration hit. */
FPlanarHit Raycast(const FPlanarShape& Shape, const FPlanarVector& Start, const FPlanarVector& End);

/**
 * First contact of Moving translated by Delta (world units) against Static, stopping exactly at contact.
 * A start deeper than the touch distance is a start-penetration hit (Time 0, Normal = way out); a touching
 * start is a Time 0 hit only when Delta goes into the surface. A Delta shorter than MinMoveLength is an
 * overlap test: a start-penetration hit or no hit. Without a hit, Time is 1 and Location the end of the move.
 * StaticNormals, MovingNormals: the shapes' edge normals when the caller keeps them (made here otherwise).
 * StaticOrder: the merge order kept with Static, when its owner keeps one (see FPlanarMinkowskiDifference).
 */
FPlanarHit Sweep(const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static,
                 const FPlanarEdgeNormals* StaticNormals = nullptr, const FPlanarEdgeNormals* MovingNormals = nullptr,
                 FPlanarMinkowskiDifference::FMergeOrder* StaticOrder = nullptr);

/** True when A and B overlap deeper than the touch distance. */
bool Overlap(const FPlanarShape& A, const FPlanarShape& B);

/** Smallest move of Moving that separates it from Static; the direction is given even when not overlapping. */
FPlanarPenetration ComputePenetration(const FPlanarShape& Moving, const FPlanarShape& Static);

/** Signed gap and closest points of A and B (negative separation = penetration depth). */
FPlanarDistance Distance(const FPlanarShape& A, const FPlanarShape& B);
} // namespace PlanarCollision
