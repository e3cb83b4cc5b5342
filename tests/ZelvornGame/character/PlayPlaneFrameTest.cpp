/*
 * Checks the frame that an up direction gives to a play plane spanned by Y and Z, with X as depth.
 * One table runs the four axis-aligned ups through the frame's queries. The second test covers
 * slanted, nearly horizontal and zero ups.
 */
#include "ZVPlayPlaneFrame.h"

#include <gtest/gtest.h>

TEST(PlayPlaneFrame, AxesOfTheFourUpDirections)
{
    struct FCase
    {
        FVector Up;
        bool bVertical;
        double UpComponent; // of (7, 8, 9)
        FVector Lateral;    // (50, 300, 40) on the lateral axis
        float UpSign;
        float Roll;
    };
    const FCase Cases[] = {
        {{0, 0, 1}, true, 9.0, {0, 300, 0}, 1.f, 0.f},
        {{0, 0, -1}, true, 9.0, {0, 300, 0}, -1.f, 180.f},
        {{0, 1, 0}, false, 8.0, {0, 0, 40}, 1.f, 90.f},
        {{0, -1, 0}, false, 8.0, {0, 0, 40}, -1.f, 270.f},
    };
    const FVector V(7.0, 8.0, 9.0);
    for (const FCase& Case : Cases)
    {
        const FZVPlayPlaneFrame Frame(Case.Up);
        EXPECT_EQ(Frame.IsVertical(), Case.bVertical) << Case.Up.Y << "," << Case.Up.Z;
        EXPECT_EQ(Frame.UpComponent(V), Case.UpComponent);
        EXPECT_EQ(Frame.WithoutUp(V), Case.bVertical ? FVector(7, 8, 0) : FVector(7, 0, 9)) << "depth stays";
        EXPECT_EQ(Frame.OnLateralAxis(FVector(50, 300, 40)), Case.Lateral);
        EXPECT_EQ(Frame.GetUpSign(), Case.UpSign);
        EXPECT_EQ(Frame.GetRoll(), Case.Roll);
        // The floor sweep's capsule lies along the up axis.
        const FVector CapsuleAxis = Frame.GetCapsuleTurn().RotateVector(FVector(0, 0, 1));
        // The absolute value accepts either end of the capsule, since a turn to +Y or to -Y lays
        // it along the same line.
        EXPECT_NEAR(FMath::Abs(Frame.UpComponent(CapsuleAxis)), 1.0, 1e-6);
    }
}

TEST(PlayPlaneFrame, OnlyADirectionWithAZComponentIsVertical)
{
    EXPECT_TRUE(FZVPlayPlaneFrame(FVector(0, 0.6, 0.8)).IsVertical());
    // A Z part of 0.00005 counts as zero, so this up is sideways, while 0.8 above is enough for
    // vertical.
    EXPECT_FALSE(FZVPlayPlaneFrame(FVector(0, 0.99999, 0.00005)).IsVertical());
    const FZVPlayPlaneFrame Zero(FVector::ZeroVector);
    EXPECT_FALSE(Zero.IsVertical());
    EXPECT_EQ(Zero.GetMovementAxis(), FVector::ZeroVector);
    EXPECT_EQ(Zero.GetRoll(), 0.f);
}
