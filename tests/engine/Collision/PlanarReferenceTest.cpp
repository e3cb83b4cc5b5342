// Checks the kernel's sweeps and penetrations on random shape pairs against a slow reference that knows
// nothing of Minkowski differences: the gap between two shapes as the minimum over vertex-to-edge
// distances of their cores, searched along the move.

#include "Collision/Planar/PlanarCollision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
constexpr int32 NumPairs = 3000;
constexpr double GapTolerance = 1e-7;     // world units: gap at a reported contact
constexpr double TimeTolerance = 1e-7;    // fraction of the move
constexpr double AmbiguousGap = 1e-5;     // world units: closest passes this near zero are neither hit nor miss
constexpr double NormalProbe = 1e-3;      // world units stepped along the normal to check that it opens the gap
constexpr double NormalRateTolerance = 1e-4;

bool IsInsidePolygon(const FPlanarVector& Point, const FPlanarShape& Shape)
{
    if (Shape.GetNumVertices() < 3)
    {
        return false;
    }
    for (int32 Index = 0; Index < Shape.GetNumVertices(); ++Index)
    {
        const FPlanarVector& From = Shape.GetVertex(Index);
        const FPlanarVector& To = Shape.GetVertex((Index + 1) % Shape.GetNumVertices());
        if (FPlanarVector::Cross(To - From, Point - From) < 0.0)
        {
            return false;
        }
    }
    return true;
}

double PointToSegment(const FPlanarVector& Point, const FPlanarVector& From, const FPlanarVector& To)
{
    const FPlanarVector Along = To - From;
    const double LengthSquared = Along.SizeSquared();
    const double Fraction =
        LengthSquared > 0.0 ? std::clamp(FPlanarVector::Dot(Point - From, Along) / LengthSquared, 0.0, 1.0) : 0.0;
    return (From + Along * Fraction - Point).Size();
}

bool SegmentsCross(const FPlanarVector& A, const FPlanarVector& B, const FPlanarVector& C, const FPlanarVector& D)
{
    const double SideC = FPlanarVector::Cross(B - A, C - A);
    const double SideD = FPlanarVector::Cross(B - A, D - A);
    const double SideA = FPlanarVector::Cross(D - C, A - C);
    const double SideB = FPlanarVector::Cross(D - C, B - C);
    return SideC * SideD < 0.0 && SideA * SideB < 0.0;
}

int32 NumEdges(const FPlanarShape& Shape)
{
    return Shape.GetNumVertices() == 1 ? 1 : Shape.GetNumVertices(); // a point is its own zero-length edge
}

FPlanarVector EdgeEnd(const FPlanarShape& Shape, int32 Edge)
{
    return Shape.GetVertex((Edge + 1) % Shape.GetNumVertices());
}

// Distance between the cores: zero when they intersect.
double CoreDistance(const FPlanarShape& A, const FPlanarShape& B)
{
    for (int32 Index = 0; Index < A.GetNumVertices(); ++Index)
    {
        if (IsInsidePolygon(A.GetVertex(Index), B))
        {
            return 0.0;
        }
    }
    for (int32 Index = 0; Index < B.GetNumVertices(); ++Index)
    {
        if (IsInsidePolygon(B.GetVertex(Index), A))
        {
            return 0.0;
        }
    }
    double Best = INFINITY;
    for (int32 EdgeA = 0; EdgeA < NumEdges(A); ++EdgeA)
    {
        for (int32 EdgeB = 0; EdgeB < NumEdges(B); ++EdgeB)
        {
            const FPlanarVector A0 = A.GetVertex(EdgeA), A1 = EdgeEnd(A, EdgeA);
            const FPlanarVector B0 = B.GetVertex(EdgeB), B1 = EdgeEnd(B, EdgeB);
            if (SegmentsCross(A0, A1, B0, B1))
            {
                return 0.0;
            }
            Best = std::min({Best, PointToSegment(A0, B0, B1), PointToSegment(A1, B0, B1), PointToSegment(B0, A0, A1),
                             PointToSegment(B1, A0, A1)});
        }
    }
    return Best;
}

double Gap(const FPlanarShape& A, const FPlanarShape& B)
{
    return CoreDistance(A, B) - A.GetRadius() - B.GetRadius();
}

// Signed distance of a point from a shape's surface (negative inside).
double SurfaceDistance(const FPlanarVector& Point, const FPlanarShape& Shape)
{
    double ToCore = INFINITY;
    for (int32 Edge = 0; Edge < NumEdges(Shape); ++Edge)
    {
        ToCore = std::min(ToCore, PointToSegment(Point, Shape.GetVertex(Edge), EdgeEnd(Shape, Edge)));
    }
    return (IsInsidePolygon(Point, Shape) ? -ToCore : ToCore) - Shape.GetRadius();
}

class FRandomShapes
{
public:
    explicit FRandomShapes(uint32 Seed) : Engine(Seed) {}

    double Uniform(double Low, double High) { return std::uniform_real_distribution<double>(Low, High)(Engine); }

    // Whole quarter turns and a shared 30 degrees make parallel faces common; the rest are arbitrary.
    double Angle()
    {
        const int32 Pick = std::uniform_int_distribution<int32>(0, 3)(Engine);
        return Pick == 0 ? 0.0 : Pick == 1 ? 90.0 : Pick == 2 ? 30.0 : Uniform(-180.0, 180.0);
    }

    FPlanarShape Shape(const FPlanarVector& Center)
    {
        switch (std::uniform_int_distribution<int32>(0, 2)(Engine))
        {
        case 0:
            return FPlanarShape::MakeBox(Center, Uniform(5.0, 60.0), Uniform(5.0, 60.0), Angle());
        case 1:
        {
            const double Radius = Uniform(5.0, 40.0);
            return FPlanarShape::MakeCapsule(Center, Radius, Radius + Uniform(0.0, 80.0), Angle());
        }
        default:
            return FPlanarShape::MakeCircle(Center, Uniform(5.0, 40.0));
        }
    }

    FPlanarVector Point(double Extent) { return {Uniform(-Extent, Extent), Uniform(-Extent, Extent)}; }

private:
    std::mt19937 Engine;
};

double GapAfterMove(const FPlanarShape& Moving, const FPlanarVector& Offset, const FPlanarShape& Static)
{
    return Gap(Moving.Translated(Offset), Static);
}

// The gap along a straight move is convex in time: a ternary search finds its lowest point.
double FindClosestTime(const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static)
{
    double Low = 0.0;
    double High = 1.0;
    for (int32 Step = 0; Step < 200; ++Step)
    {
        const double Left = Low + (High - Low) / 3.0;
        const double Right = High - (High - Low) / 3.0;
        if (GapAfterMove(Moving, Delta * Left, Static) <= GapAfterMove(Moving, Delta * Right, Static))
        {
            High = Right;
        }
        else
        {
            Low = Left;
        }
    }
    return 0.5 * (Low + High);
}

// First time the gap closes on [0, Closest], where it only falls.
double FindContactTime(const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static, double Closest)
{
    double Low = 0.0;
    double High = Closest;
    for (int32 Step = 0; Step < 100; ++Step)
    {
        const double Middle = 0.5 * (Low + High);
        (GapAfterMove(Moving, Delta * Middle, Static) > 0.0 ? Low : High) = Middle;
    }
    return High;
}

TEST(PlanarSweepReference, RandomSweepsStopWhereTheGapFirstCloses)
{
    FRandomShapes Random(20240611u);
    int32 NumHits = 0;
    int32 NumMisses = 0;
    for (int32 Pair = 0; Pair < NumPairs; ++Pair)
    {
        const FPlanarShape Static = Random.Shape({0.0, 0.0});
        const FPlanarShape Moving = Random.Shape(Random.Point(250.0));
        const FPlanarVector Delta = Random.Point(400.0);
        if (Gap(Moving, Static) < AmbiguousGap)
        {
            continue; // starts touching or inside: covered by the penetration check
        }
        SCOPED_TRACE(testing::Message() << "pair " << Pair);
        const FPlanarHit Hit = PlanarCollision::Sweep(Moving, Delta, Static);
        const double Closest = FindClosestTime(Moving, Delta, Static);
        const double ClosestGap = GapAfterMove(Moving, Delta * Closest, Static);
        if (std::abs(ClosestGap) < AmbiguousGap)
        {
            continue; // a grazing pass
        }
        ASSERT_EQ(Hit.bBlockingHit, ClosestGap < 0.0);
        if (!Hit.bBlockingHit)
        {
            ++NumMisses;
            continue;
        }
        ++NumHits;
        EXPECT_FALSE(Hit.bStartPenetrating);
        EXPECT_NEAR(Hit.Time, FindContactTime(Moving, Delta, Static, Closest), TimeTolerance);
        const FPlanarShape AtContact = Moving.Translated(Delta * Hit.Time);
        EXPECT_NEAR(Gap(AtContact, Static), 0.0, GapTolerance);
        EXPECT_NEAR(SurfaceDistance(Hit.ImpactPoint, Static), 0.0, GapTolerance);
        EXPECT_NEAR(SurfaceDistance(Hit.ImpactPoint, AtContact), 0.0, GapTolerance);
        // The normal is the way that opens the gap fastest: stepping along it opens it by the step.
        const double Opened = Gap(AtContact.Translated(Hit.Normal * NormalProbe), Static);
        EXPECT_NEAR(Opened / NormalProbe, 1.0, NormalRateTolerance);
        EXPECT_LT(FPlanarVector::Dot(Hit.Normal, Delta), 0.0);
    }
    // The pairs must exercise both outcomes for the comparison to mean anything.
    EXPECT_GT(NumHits, NumPairs / 10);
    EXPECT_GT(NumMisses, NumPairs / 10);
}

// Smallest push along Direction that ends the overlap (the overlapping pushes form one interval from zero).
double ExitDistance(const FPlanarShape& Moving, const FPlanarVector& Direction, const FPlanarShape& Static)
{
    double Low = 0.0;
    double High = 1000.0;
    for (int32 Step = 0; Step < 100; ++Step)
    {
        const double Middle = 0.5 * (Low + High);
        (GapAfterMove(Moving, Direction * Middle, Static) < 0.0 ? Low : High) = Middle;
    }
    return High;
}

TEST(PlanarSweepReference, RandomPenetrationsAreTheShortestWayOut)
{
    constexpr int32 NumDirections = 72;
    FRandomShapes Random(77u);
    int32 NumOverlapping = 0;
    for (int32 Pair = 0; Pair < NumPairs / 3; ++Pair)
    {
        const FPlanarShape Static = Random.Shape({0.0, 0.0});
        const FPlanarShape Moving = Random.Shape(Random.Point(80.0));
        const double StartGap = Gap(Moving, Static);
        if (std::abs(StartGap) < AmbiguousGap)
        {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "pair " << Pair);
        const FPlanarPenetration Penetration = PlanarCollision::ComputePenetration(Moving, Static);
        ASSERT_EQ(Penetration.bOverlapping, StartGap < 0.0);
        if (!Penetration.bOverlapping)
        {
            continue;
        }
        ++NumOverlapping;
        EXPECT_NEAR(Gap(Moving.Translated(Penetration.Direction * Penetration.Depth), Static), 0.0, GapTolerance);
        for (int32 Index = 0; Index < NumDirections; ++Index)
        {
            const double Radians = 2.0 * 3.14159265358979323846 * Index / NumDirections;
            const FPlanarVector Direction(std::cos(Radians), std::sin(Radians));
            EXPECT_GE(ExitDistance(Moving, Direction, Static), Penetration.Depth - GapTolerance);
        }
        const FPlanarHit Hit = PlanarCollision::Sweep(Moving, Random.Point(50.0), Static);
        EXPECT_TRUE(Hit.bStartPenetrating);
        EXPECT_NEAR(Hit.PenetrationDepth, Penetration.Depth, GapTolerance);
    }
    EXPECT_GT(NumOverlapping, NumPairs / 10);
}
} // namespace
