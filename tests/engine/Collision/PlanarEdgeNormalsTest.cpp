#include "Collision/Planar/PlanarBroadphase.h"
#include "Collision/Planar/PlanarEdgeNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Bit for bit, signed zeros included: the sweeps' results must not depend on which way a normal was made.
void ExpectSameBits(const FPlanarVector& Actual, const FPlanarVector& Expected, const char* What)
{
    EXPECT_EQ(Actual.Y, Expected.Y) << What;
    EXPECT_EQ(Actual.Z, Expected.Z) << What;
    EXPECT_EQ(std::signbit(Actual.Y), std::signbit(Expected.Y)) << What;
    EXPECT_EQ(std::signbit(Actual.Z), std::signbit(Expected.Z)) << What;
}

FPlanarVector SafeOutwardNormal(const FPlanarVector& From, const FPlanarVector& To)
{
    const FPlanarVector Along = To - From;
    return FPlanarVector(Along.Z, -Along.Y).GetSafeNormal();
}

// Unturned boxes and upright or lying capsules, small to huge and on both sides of the origin, next to turned
// ones: every normal is what normalizing the turned edge gives.
TEST(PlanarEdgeNormals, EachIsTheNormalizedTurnedEdge)
{
    const FPlanarShape Shapes[] = {
        FPlanarShape::MakeBox({0.0, 0.0}, 1.0, 2.0, 0.0),
        FPlanarShape::MakeBox({-98765.4321, 54321.9876}, 1500.0, 20.0, 0.0),
        FPlanarShape::MakeBox({3.0, -7.0}, 1e-5, 3e-5, 90.0),
        FPlanarShape::MakeBox({1e150, -1e150}, 1e150, 1e149, 0.0),
        FPlanarShape::MakeBox({1e200, 0.0}, 1e200, 1e200, 0.0),
        FPlanarShape::MakeBox({5.0, 5.0}, 3.0, 1.0, 17.0),
        FPlanarShape::MakeCapsule({10.0, 20.0}, 42.0, 96.0, 0.0),
        FPlanarShape::MakeCapsule({-10.0, 20.0}, 42.0, 96.0, 90.0),
        FPlanarShape::MakeCapsule({0.0, 0.0}, 10.0, 30.0, -30.0),
    };
    for (const FPlanarShape& Shape : Shapes)
    {
        const FPlanarEdgeNormals Normals = FPlanarEdgeNormals::Of(Shape);
        for (int32 Edge = 0; Edge < Shape.GetNumVertices(); ++Edge)
        {
            const FPlanarVector& Next = Shape.GetVertex((Edge + 1) % Shape.GetNumVertices());
            ExpectSameBits(Normals.Normals[Edge], SafeOutwardNormal(Shape.GetVertex(Edge), Next), "edge");
        }
    }
}

void ExpectSameNormals(const FPlanarEdgeNormals& Actual, const FPlanarShape& Shape, const char* What)
{
    const FPlanarEdgeNormals Expected = FPlanarEdgeNormals::Of(Shape);
    for (int32 Edge = 0; Edge < Shape.GetNumVertices(); ++Edge)
    {
        ExpectSameBits(Actual.Normals[Edge], Expected.Normals[Edge], What);
    }
}

// Shapes whose edges are the same bit for bit share their normals; any other pair is told apart, even when
// only rounding differs.
TEST(PlanarEdgeNormals, SameEdgesAreToldFromOthers)
{
    const FPlanarShape Capsule = FPlanarShape::MakeCapsule({10.0, 20.0}, 42.0, 96.0, 0.0);
    const FPlanarShape Box = FPlanarShape::MakeBox({5.0, 5.0}, 3.0, 1.0, 0.0);
    const FPlanarShape TurnedBox = FPlanarShape::MakeBox({5.0, 5.0}, 3.0, 1.0, 17.0);
    struct FCase
    {
        const char* Name;
        FPlanarShape A;
        FPlanarShape B;
        bool bSame;
    };
    const FCase Cases[] = {
        {"capsule moved by whole units", Capsule, Capsule.Translated({-300.0, 4096.0}), true},
        {"box moved by whole units", Box, Box.Translated({16.0, -8.0}), true},
        {"points anywhere", FPlanarShape::MakePoint({1.0, 2.0}), FPlanarShape::MakeCircle({-7.0, 3.0}, 5.0), true},
        {"capsule turned", Capsule, FPlanarShape::MakeCapsule({10.0, 20.0}, 42.0, 96.0, 1.0), false},
        {"capsule shorter", Capsule, FPlanarShape::MakeCapsule({10.0, 20.0}, 42.0, 95.0, 0.0), false},
        {"turned box moved with rounding", TurnedBox, TurnedBox.Translated({16.0, -8.0}), false},
        {"segment against box", Capsule, Box, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FPlanarEdgeNormals::AreSameFor(Case.A, Case.B), Case.bSame) << Case.Name;
        if (FPlanarEdgeNormals::AreSameFor(Case.A, Case.B))
        {
            ExpectSameNormals(FPlanarEdgeNormals::Of(Case.A), Case.B, Case.Name);
        }
    }
}

// A held shape that moves, by steps that keep its edges or round them, or that is replaced by another shape,
// always has the normals that making them anew gives.
TEST(PlanarEdgeNormals, AMovedShapeInTheBroadphaseHasItsOwnNormals)
{
    FPlanarBroadphase Broadphase(256.0);
    FPlanarShape Shapes[] = {
        FPlanarShape::MakeCapsule({0.0, 0.0}, 42.0, 96.0, 0.0),
        FPlanarShape::MakeCapsule({500.0, 0.0}, 20.0, 60.0, 33.0),
        FPlanarShape::MakeBox({0.0, 800.0}, 100.0, 20.0, -12.5),
    };
    for (int32 Id = 0; Id < 3; ++Id)
    {
        ASSERT_TRUE(Broadphase.Insert(Id, Shapes[Id]));
    }
    std::mt19937 Random(99u);
    std::uniform_real_distribution<double> Step(-40.0, 40.0);
    for (int32 Move = 0; Move < 600; ++Move)
    {
        const int32 Id = Move % 3;
        const bool bWholeStep = Move % 2 == 0;
        const FPlanarVector Offset(bWholeStep ? std::round(Step(Random)) : Step(Random), Step(Random));
        Shapes[Id] = Move % 50 == 49 ? FPlanarShape::MakeBox(Shapes[Id].GetCenter(), 30.0, 10.0, Step(Random))
                                     : Shapes[Id].Translated(Offset);
        ASSERT_TRUE(Broadphase.Update(Id, Shapes[Id]));
        ExpectSameNormals(Broadphase.GetEdgeNormals(Id), Shapes[Id], "moved");
    }
}
} // namespace
