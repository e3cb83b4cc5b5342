#include "Collision/Planar/PlanarEdgeNormals.h"

#include <gtest/gtest.h>

#include <cmath>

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
} // namespace
