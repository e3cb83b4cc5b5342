#include "Collision/Planar/PlanarScene.h"

#include "Collision/Planar/PlanarCollision.h"

#include <gtest/gtest.h>

namespace
{
constexpr double Tolerance = 1e-9; // world units and fractions of a move

class PlanarScene : public testing::Test
{
protected:
    void SetUp() override
    {
        // Two walls at the same place under ids 9 and 4, a nearer post, and a floor.
        Scene.GetBroadphase().Insert(9, FPlanarShape::MakeBox({500.0, 100.0}, 50.0, 200.0, 0.0));
        Scene.GetBroadphase().Insert(4, FPlanarShape::MakeBox({500.0, 100.0}, 50.0, 200.0, 0.0));
        Scene.GetBroadphase().Insert(6, FPlanarShape::MakeBox({300.0, 400.0}, 10.0, 100.0, 0.0));
        Scene.GetBroadphase().Insert(2, FPlanarShape::MakeBox({0.0, -50.0}, 2000.0, 50.0, 0.0));
    }

    FPlanarScene Scene{200.0};
    TArray<int32> Candidates;
    const FPlanarShape Capsule = FPlanarShape::MakeCapsule({0.0, 96.0}, 42.0, 96.0, 0.0); // standing on the floor
};

TEST_F(PlanarScene, SweepReturnsTheEarliestHitAndTheLowestIdOnATie)
{
    const FPlanarSceneHit Result = Scene.SweepClosest(Capsule, {800.0, 0.0}, Candidates);
    ASSERT_TRUE(Result.IsBlocking());
    EXPECT_EQ(Result.Id, 4);
    EXPECT_NEAR(Result.Hit.Time, (450.0 - 42.0) / 800.0, Tolerance);
    EXPECT_NEAR(Result.Hit.Normal.Y, -1.0, Tolerance);

    // Raised, the capsule meets the post before the walls.
    const FPlanarSceneHit High = Scene.SweepClosest(Capsule.Translated({0.0, 300.0}), {800.0, 0.0}, Candidates);
    EXPECT_EQ(High.Id, 6);
    EXPECT_NEAR(High.Hit.Time, (290.0 - 42.0) / 800.0, Tolerance);
}

TEST_F(PlanarScene, IgnoredIdAndEmptySpaceGiveNoHit)
{
    const FPlanarSceneHit Skipped = Scene.SweepClosest(Capsule, {800.0, 0.0}, Candidates, 4);
    EXPECT_EQ(Skipped.Id, 9);

    const FPlanarSceneHit Up = Scene.SweepClosest(Capsule, {0.0, 150.0}, Candidates);
    EXPECT_FALSE(Up.IsBlocking());
    EXPECT_EQ(Up.Id, FPlanarSceneHit::NoId);
    EXPECT_NEAR(Up.Hit.Location.Z, 246.0, Tolerance);
}

TEST_F(PlanarScene, RaycastDownFindsTheFloorAndOverlapsSkipTouching)
{
    const FPlanarSceneHit Down = Scene.RaycastClosest({100.0, 300.0}, {100.0, -300.0}, Candidates);
    EXPECT_EQ(Down.Id, 2);
    EXPECT_NEAR(Down.Hit.Location.Z, 0.0, Tolerance);

    // Standing exactly on the floor touches it without overlapping; sunk into a wall it overlaps both copies.
    Scene.OverlapIds(Capsule, Candidates);
    EXPECT_TRUE(Candidates.IsEmpty());
    Scene.OverlapIds(Capsule.Translated({440.0, 10.0}), Candidates);
    EXPECT_EQ(Candidates, TArray<int32>({4, 9}));
}
// A platform that turns under a capsule sweeping down onto it, each time with what it kept from the sweep
// before: the hit is what a sweep against the platform as it now stands gives, bit for bit.
TEST_F(PlanarScene, AShapeThatChangesIsSweptAsItNowStands)
{
    const FPlanarVector Down(0.0, -400.0);
    const FPlanarShape Falling = Capsule.Translated({300.0, 500.0});
    for (const double Angle : {0.0, 20.0, 20.0, -35.0, 90.0, 0.0})
    {
        const FPlanarShape Platform = FPlanarShape::MakeBox({300.0, 300.0}, 150.0, 20.0, Angle);
        ASSERT_TRUE(Scene.GetBroadphase().Update(6, Platform));
        const FPlanarSceneHit Result = Scene.SweepClosest(Falling, Down, Candidates);
        const FPlanarHit Fresh = PlanarCollision::Sweep(Falling, Down, Platform);
        ASSERT_EQ(Result.Id, 6) << "angle " << Angle;
        EXPECT_EQ(Result.Hit.Time, Fresh.Time) << "angle " << Angle;
        EXPECT_TRUE(FPlanarVector::IsSameBits(Result.Hit.ImpactPoint, Fresh.ImpactPoint)) << "angle " << Angle;
        EXPECT_TRUE(FPlanarVector::IsSameBits(Result.Hit.ImpactNormal, Fresh.ImpactNormal)) << "angle " << Angle;
    }
}
} // namespace
