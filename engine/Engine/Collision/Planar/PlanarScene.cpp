/*
 * Answers closest-hit and overlap queries in two stages: the broadphase fills the caller's array
 * with candidate ids, then exact pair tests decide. Sweeps and rays share one search for the
 * earliest hit, a ray being the sweep of a point. The array is working storage; only an overlap
 * query leaves its result there.
 */
#include "Collision/Planar/PlanarScene.h"

#include "Collision/Planar/PlanarCollision.h"

#include <algorithm>

FPlanarScene::FPlanarScene(double CellSize)
    : Broadphase(CellSize)
{
}

FPlanarSceneHit FPlanarScene::SweepClosest(const FPlanarShape& Moving, const FPlanarVector& Delta,
                                           TArray<int32>& Candidates, int32 IgnoreId) const
{
    Broadphase.QuerySweep(Moving, Delta, Candidates);
    return FindEarliest(Moving, Delta, Candidates, IgnoreId);
}

FPlanarSceneHit FPlanarScene::RaycastClosest(const FPlanarVector& Start, const FPlanarVector& End,
                                             TArray<int32>& Candidates, int32 IgnoreId) const
{
    Broadphase.QueryRay(Start, End, Candidates);
    return FindEarliest(FPlanarShape::MakePoint(Start), End - Start, Candidates, IgnoreId);
}

void FPlanarScene::OverlapIds(const FPlanarShape& Shape, TArray<int32>& OutIds, int32 IgnoreId) const
{
    // A zero move limits the query to where the shape stands; the candidates are then filtered in
    // place.
    Broadphase.QuerySweep(Shape, FPlanarVector(), OutIds);
    const auto IsDropped = [&](int32 Id)
    { return Id == IgnoreId || !PlanarCollision::Overlap(Shape, Broadphase.GetShape(Id)); };
    OutIds.erase(std::remove_if(OutIds.begin(), OutIds.end(), IsDropped), OutIds.end());
}

// Candidates come in ascending id order and only a strictly earlier hit replaces the best one.
FPlanarSceneHit FPlanarScene::FindEarliest(const FPlanarShape& Moving, const FPlanarVector& Delta,
                                           const TArray<int32>& Candidates, int32 IgnoreId) const
{
    FPlanarSceneHit Earliest;
    // Without a hit the result describes the full move: Location at its end, Time still 1.
    Earliest.Hit.Location = Moving.GetCenter() + Delta;
    // Made once, since they depend on the moving shape alone.
    const FPlanarEdgeNormals MovingNormals = FPlanarEdgeNormals::Of(Moving);
    for (const int32 Id : Candidates)
    {
        if (Id == IgnoreId)
        {
            continue;
        }
        const FPlanarHit Hit = PlanarCollision::Sweep(Moving, Delta, Broadphase.GetShape(Id),
                                                      &Broadphase.GetEdgeNormals(Id), &MovingNormals,
                                                      &Broadphase.GetMergeOrder(Id));
        // A first hit at Time 1.0 is not below the default 1.0, so it is taken through the
        // IsBlocking test instead.
        if (Hit.bBlockingHit && (!Earliest.IsBlocking() || Hit.Time < Earliest.Hit.Time))
        {
            Earliest.Id = Id;
            Earliest.Hit = Hit;
        }
    }
    return Earliest;
}
