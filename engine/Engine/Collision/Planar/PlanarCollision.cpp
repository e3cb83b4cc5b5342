/*
 * Answers sweep, ray, overlap and distance queries on two shapes by asking one
 * FPlanarMinkowskiDifference about their relative position. The static shape is passed first and
 * the moving one second, so feature normals point from static to moving. Raycast reduces to a
 * sweep, and Overlap to a penetration query. The helpers turn a feature of the difference into a
 * hit, adding back the radii that core points leave out. No state is kept here, except the merge
 * order a caller may lend.
 */
#include "Collision/Planar/PlanarCollision.h"

#include "Collision/Planar/PlanarMinkowskiDifference.h"
#include "Collision/Planar/PlanarTolerances.h"

namespace
{
using FFeaturePoint = FPlanarMinkowskiDifference::FFeaturePoint;

FPlanarHit MakeMiss(const FPlanarShape& Moving, const FPlanarVector& Delta)
{
    FPlanarHit Miss;
    Miss.Location = Moving.GetCenter() + Delta;
    return Miss;
}

// Reads Feature.Time, so callers must set it first. The impact point is the static core point
// pushed out by the static radius.
FPlanarHit MakeContact(const FPlanarMinkowskiDifference& Difference, const FFeaturePoint& Feature,
                       const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static)
{
    FPlanarHit Hit;
    Hit.bBlockingHit = true;
    Hit.Time = Feature.Time;
    Hit.Location = Moving.GetCenter() + Delta * Feature.Time;
    Hit.ImpactPoint = Difference.GetStaticCorePoint(Feature) + Feature.Normal * Static.GetRadius();
    Hit.Normal = Feature.Normal;
    Hit.ImpactNormal = Difference.GetStaticSurfaceNormal(Feature, Delta);
    return Hit;
}

// Builds a contact at time 0, then replaces ImpactNormal with the way out, since a zero Delta
// gives no direction of travel to choose a surface by. A Separation of -3 becomes a depth of 3.
FPlanarHit MakeStartPenetration(const FPlanarMinkowskiDifference& Difference, const FFeaturePoint& Nearest,
                                const FPlanarShape& Moving, const FPlanarShape& Static)
{
    FFeaturePoint AtStart = Nearest;
    AtStart.Time = 0.0;
    FPlanarHit Hit = MakeContact(Difference, AtStart, Moving, FPlanarVector(), Static);
    Hit.bStartPenetrating = true;
    Hit.ImpactNormal = Nearest.Normal;
    Hit.PenetrationDepth = -Nearest.Separation;
    return Hit;
}
} // namespace

namespace PlanarCollision
{
FPlanarHit Raycast(const FPlanarShape& Shape, const FPlanarVector& Start, const FPlanarVector& End)
{
    return Sweep(FPlanarShape::MakePoint(Start), End - Start, Shape);
}

FPlanarHit Sweep(const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static,
                 const FPlanarEdgeNormals* StaticNormals, const FPlanarEdgeNormals* MovingNormals,
                 FPlanarMinkowskiDifference::FMergeOrder* StaticOrder)
{
    const FPlanarMinkowskiDifference Difference(Static, Moving, StaticNormals, MovingNormals, StaticOrder);
    const double DeltaLength = Delta.Size();
    const bool bShortMove = DeltaLength < PlanarTolerances::MinMoveLength;
    // Most pairs start well apart, which one edge's line shows without finding the nearest point.
    if (!Difference.IsFartherThan(PlanarTolerances::TouchDistance))
    {
        FFeaturePoint Nearest = Difference.FindNearest();
        // Tested before the short-move checks, so that even a zero Delta reports an overlap.
        if (Nearest.Separation < -PlanarTolerances::TouchDistance)
        {
            return MakeStartPenetration(Difference, Nearest, Moving, Static);
        }
        if (!bShortMove && Nearest.Separation <= PlanarTolerances::TouchDistance)
        {
            Nearest.Time = 0.0;
            // Convex shapes: a touching start that does not go in never meets this shape later in the move.
            const bool bGoesIn = Difference.IsMovingInto(Nearest, Delta);
            return bGoesIn ? MakeContact(Difference, Nearest, Moving, Delta, Static) : MakeMiss(Moving, Delta);
        }
    }
    FFeaturePoint Entry;
    // A short move stops here without casting, so Entry is read only after a successful Raycast.
    if (bShortMove || !Difference.Raycast(Delta, DeltaLength, Entry))
    {
        return MakeMiss(Moving, Delta);
    }
    return MakeContact(Difference, Entry, Moving, Delta, Static);
}

bool Overlap(const FPlanarShape& A, const FPlanarShape& B)
{
    return ComputePenetration(A, B).bOverlapping;
}

FPlanarPenetration ComputePenetration(const FPlanarShape& Moving, const FPlanarShape& Static)
{
    const FFeaturePoint Nearest = FPlanarMinkowskiDifference(Static, Moving).FindNearest();
    FPlanarPenetration Penetration;
    // A Separation of exactly -TouchDistance still counts as touching, and its depth is then
    // reported as 0.
    Penetration.bOverlapping = Nearest.Separation < -PlanarTolerances::TouchDistance;
    Penetration.Depth = Penetration.bOverlapping ? -Nearest.Separation : 0.0;
    Penetration.Direction = Nearest.Normal;
    return Penetration;
}

FPlanarDistance Distance(const FPlanarShape& A, const FPlanarShape& B)
{
    const FPlanarMinkowskiDifference Difference(B, A);
    const FFeaturePoint Nearest = Difference.FindNearest();
    const FPlanarVector CoreOnB = Difference.GetStaticCorePoint(Nearest);
    // CorePoint is B's core point minus A's, so subtracting it recovers A's. With point cores at A
    // (5, 0) and B (0, 0) and radii 1 and 2, CorePoint is (-5, 0), CoreOnA is (5, 0), and the
    // surface points are (4, 0) and (2, 0), a gap of 2.
    const FPlanarVector CoreOnA = CoreOnB - Nearest.CorePoint;
    FPlanarDistance Result;
    Result.Separation = Nearest.Separation;
    Result.Normal = Nearest.Normal;
    Result.PointOnB = CoreOnB + Nearest.Normal * B.GetRadius();
    Result.PointOnA = CoreOnA - Nearest.Normal * A.GetRadius();
    return Result;
}
} // namespace PlanarCollision
