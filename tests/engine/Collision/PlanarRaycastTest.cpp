#include "Collision/Planar/PlanarCollision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{
constexpr double Tolerance = 1e-9; // world units and unit-vector components

const FPlanarShape Block = FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 0.0);
const FPlanarShape SlantedBlock = FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 30.0);
const FPlanarShape UprightCapsule = FPlanarShape::MakeCapsule({0.0, 0.0}, 42.0, 96.0, 0.0);

struct FRaycastCase
{
    std::string Name;
    FPlanarShape Shape;
    FPlanarVector Start;
    FPlanarVector End;
    bool bHit = false;
    bool bStartPenetrating = false;
    double Time = 1.0;
    FPlanarVector Normal; // equal to the impact normal for a ray
    double PenetrationDepth = 0.0;
};

std::ostream& operator<<(std::ostream& Stream, const FRaycastCase& Case)
{
    return Stream << Case.Name;
}

FRaycastCase Miss(std::string Name, const FPlanarShape& Shape, const FPlanarVector& Start, const FPlanarVector& End)
{
    return {std::move(Name), Shape, Start, End, false, false, 1.0, {}, 0.0};
}

FRaycastCase Hit(std::string Name, const FPlanarShape& Shape, const FPlanarVector& Start, const FPlanarVector& End,
                 double Time, const FPlanarVector& Normal)
{
    return {std::move(Name), Shape, Start, End, true, false, Time, Normal, 0.0};
}

FRaycastCase HitSlantedTop()
{
    // The turned top face is n . x = 50 with n = (-1/2, sqrt(3)/2): straight down the Z axis it is at 100/sqrt(3).
    const double FaceHeight = 100.0 / std::sqrt(3.0);
    return Hit("HitsSlantedFace", SlantedBlock, {0.0, 200.0}, {0.0, -200.0}, (200.0 - FaceHeight) / 400.0,
               {-0.5, 0.5 * std::sqrt(3.0)});
}

FRaycastCase HitCapsuleCap()
{
    // At Z = 70 the ray meets the upper end circle (centre (0, 54)) 16 above its centre.
    const double Reach = std::sqrt(42.0 * 42.0 - 16.0 * 16.0);
    return Hit("HitsCapsuleEnd", UprightCapsule, {-100.0, 70.0}, {100.0, 70.0}, (100.0 - Reach) / 200.0,
               FPlanarVector(-Reach, 16.0) / 42.0);
}

const FRaycastCase RaycastCases[] = {
    Hit("HitsBoxFace", Block, {-300.0, 0.0}, {300.0, 0.0}, 200.0 / 600.0, {-1.0, 0.0}),
    Hit("HitsBoxFaceFromBelow", Block, {20.0, -200.0}, {20.0, 200.0}, 150.0 / 400.0, {0.0, -1.0}),
    HitSlantedTop(),
    HitCapsuleCap(),
    Hit("HitsCapsuleSide", UprightCapsule, {-100.0, 0.0}, {100.0, 0.0}, 58.0 / 200.0, {-1.0, 0.0}),
    Miss("MissesAbove", Block, {-300.0, 100.0}, {300.0, 100.0}),
    Miss("StopsShort", Block, {-300.0, 0.0}, {-150.0, 0.0}),
    // Along the top face's line the ray only touches the box: through a sharp corner it does not go in.
    Miss("GrazesAlongTopFace", Block, {-300.0, 50.0}, {300.0, 50.0}),
    Miss("LeavesFromTheSurface", Block, {0.0, 50.0}, {0.0, 200.0}),
    {"StartsInside", Block, {0.0, 40.0}, {0.0, 200.0}, true, true, 0.0, {0.0, 1.0}, 10.0},
};

class PlanarRaycast : public testing::TestWithParam<FRaycastCase>
{
};

TEST_P(PlanarRaycast, MeetsTheSurfaceWhereExpected)
{
    const FRaycastCase& Case = GetParam();
    const FPlanarHit Hit = PlanarCollision::Raycast(Case.Shape, Case.Start, Case.End);
    ASSERT_EQ(Hit.bBlockingHit, Case.bHit);
    EXPECT_EQ(Hit.bStartPenetrating, Case.bStartPenetrating);
    EXPECT_NEAR(Hit.Time, Case.Time, Tolerance);
    const FPlanarVector Expected = Case.Start + (Case.End - Case.Start) * Case.Time;
    EXPECT_NEAR(Hit.Location.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Hit.Location.Z, Expected.Z, Tolerance);
    if (!Case.bHit)
    {
        return;
    }
    if (!Case.bStartPenetrating)
    {
        // A ray's contact is the point where it meets the surface.
        EXPECT_NEAR(Hit.ImpactPoint.Y, Expected.Y, Tolerance);
        EXPECT_NEAR(Hit.ImpactPoint.Z, Expected.Z, Tolerance);
    }
    EXPECT_NEAR(Hit.Normal.Y, Case.Normal.Y, Tolerance);
    EXPECT_NEAR(Hit.Normal.Z, Case.Normal.Z, Tolerance);
    EXPECT_NEAR(Hit.ImpactNormal.Y, Case.Normal.Y, Tolerance);
    EXPECT_NEAR(Hit.ImpactNormal.Z, Case.Normal.Z, Tolerance);
    EXPECT_NEAR(Hit.PenetrationDepth, Case.PenetrationDepth, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanarRaycast, testing::ValuesIn(RaycastCases),
                         [](const testing::TestParamInfo<FRaycastCase>& Info) { return Info.param.Name; });
} // namespace
