#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Collision/Planar/PlanarBroadphase.h"
#include "Collision/Planar/PlanarSceneHit.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"

// The shapes of a stage and the queries the engine runs against them: the broadphase picks the candidates,
// the pair queries settle them. A sweep or raycast returns the earliest blocking hit; equal times go to the
// lowest id, so a query's answer never depends on insertion order. Candidates go to a caller-owned buffer.
class FPlanarScene
{
public:
    /** CellSize: the broadphase's grid cell, world units. */
    explicit FPlanarScene(double CellSize);

    /** The shapes, to insert, move and remove them. */
    FPlanarBroadphase& GetBroadphase() { return Broadphase; }
    const FPlanarBroadphase& GetBroadphase() const { return Broadphase; }

    /** Earliest hit of Moving translated by Delta (world units), skipping IgnoreId (e.g. the mover itself). */
    FPlanarSceneHit SweepClosest(const FPlanarShape& Moving, const FPlanarVector& Delta, TArray<int32>& Candidates,
                                 int32 IgnoreId = FPlanarSceneHit::NoId) const;
    /** Earliest hit of the segment Start -> End, skipping IgnoreId. */
    FPlanarSceneHit RaycastClosest(const FPlanarVector& Start, const FPlanarVector& End, TArray<int32>& Candidates,
                                   int32 IgnoreId = FPlanarSceneHit::NoId) const;
    /** Fills OutIds with the ids of the shapes Shape overlaps deeper than the touch distance, ascending. */
    void OverlapIds(const FPlanarShape& Shape, TArray<int32>& OutIds, int32 IgnoreId = FPlanarSceneHit::NoId) const;

private:
    FPlanarSceneHit FindEarliest(const FPlanarShape& Moving, const FPlanarVector& Delta, const TArray<int32>& Candidates,
                                 int32 IgnoreId) const;

    FPlanarBroadphase Broadphase;
};
