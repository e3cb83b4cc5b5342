/*
 * Checks the rotator, plane and vector helpers against results worked out by hand, with no state
 * shared between tests. Exact comparison is used where the result is representable, and elsewhere
 * a tolerance is chosen to fit the precision of the path: loose where a float angle is involved,
 * tight where the arithmetic stays in double.
 */
#include "Kismet/KismetMathLibrary.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

// The angle is a float and is turned into radians in single precision, as the engine does: the rotators come
// back within a few millionths of a degree.
static constexpr double FloatAngleTolerance = 1e-5;

TEST(KismetMathLibrary, RotatorFromAxisAndAngleAboutXBy180IsARollOf180)
{
    const FRotator R = UKismetMathLibrary::RotatorFromAxisAndAngle(FVector(1, 0, 0), 180.0f);
    EXPECT_NEAR(R.Pitch, 0.0, FloatAngleTolerance);
    EXPECT_NEAR(R.Yaw, 0.0, FloatAngleTolerance);
    // Rolls of 180 and -180 are the same rotation, and rounding may decide which one comes back,
    // so only the size is compared.
    EXPECT_NEAR(FMath::Abs(R.Roll), 180.0, FloatAngleTolerance);
    // Independent of the sign of the roll. An error of 1e-5 degrees is about 1.7e-7 radians, which
    // fits within 1e-6.
    EXPECT_TRUE(VectorsNear(R.RotateVector(FVector::UpVector), FVector::DownVector, 1e-6));
}

TEST(KismetMathLibrary, RotatorFromAxisAndAngleNormalisesTheAxisAndUsesTheRightHandRule)
{
    // About +X by +90 turns Z onto -Y: the rotator's roll -90.
    EXPECT_TRUE(RotatorsNear(UKismetMathLibrary::RotatorFromAxisAndAngle(FVector(1, 0, 0), 90.0f), FRotator(0, 0, -90), FloatAngleTolerance));
    // No tolerance here: a zero angle must give exactly the zero rotator.
    EXPECT_TRUE(RotatorsNear(UKismetMathLibrary::RotatorFromAxisAndAngle(FVector(1, 0, 0), 0.0f), FRotator::ZeroRotator, 0.0));
    // A long axis is normalised first.
    EXPECT_TRUE(RotatorsNear(UKismetMathLibrary::RotatorFromAxisAndAngle(FVector(0, 0, 5), 90.0f), FRotator(0, 90, 0), FloatAngleTolerance));
    // A zero axis gives no rotation.
    EXPECT_TRUE(RotatorsNear(UKismetMathLibrary::RotatorFromAxisAndAngle(FVector::ZeroVector, 90.0f), FRotator::ZeroRotator, 0.0));
}

TEST(KismetMathLibrary, ComposeRotatorsRollsFirstThenYaws)
{
    // The arguments are pitch, yaw, roll.
    const FRotator Roll180(0.0, 0.0, 180.0);
    const FRotator Yaw30(0.0, 30.0, 0.0);
    const FRotator R = UKismetMathLibrary::ComposeRotators(Roll180, Yaw30);

    const double C = std::cos(FMath::DegreesToRadians(30.0));
    const double S = std::sin(FMath::DegreesToRadians(30.0));
    EXPECT_TRUE(VectorsNear(R.RotateVector(FVector::UpVector), FVector(0, 0, -1), 1e-9));
    // The roll keeps forward, so the yaw's facing stays: (cos 30, sin 30, 0).
    EXPECT_TRUE(VectorsNear(R.RotateVector(FVector::ForwardVector), FVector(C, S, 0), 1e-9));
    // The roll mirrors right onto left before the yaw turns it.
    EXPECT_TRUE(VectorsNear(R.RotateVector(FVector::RightVector), FVector(S, -C, 0), 1e-9));
    EXPECT_TRUE(RotatorsNear(R, FRotator(0.0, 30.0, 180.0), 1e-9));
}

TEST(KismetMathLibrary, ComposeRotatorsAppliesAThenB)
{
    // The first two pairs hold the same rotations in opposite order, so an implementation that
    // swapped its arguments would fail on them.
    const FRotator Pairs[][2] = {
        {FRotator(0, 0, 90), FRotator(0, 90, 0)},
        {FRotator(0, 90, 0), FRotator(0, 0, 90)},
        {FRotator(10, 20, 30), FRotator(-40, 75, 5)},
        {FRotator(0, 0, -90), FRotator(45, 0, 0)},
    };
    // The three axes determine a rotation completely; the fourth vector adds mixed signs and a
    // length other than one.
    const FVector Vectors[] = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(2, -3, 0.5)};
    for (const auto& Pair : Pairs)
    {
        const FRotator R = UKismetMathLibrary::ComposeRotators(Pair[0], Pair[1]);
        SCOPED_TRACE(testing::Message() << *Pair[0].ToString() << " then " << *Pair[1].ToString());
        for (const FVector& V : Vectors)
        {
            // The expected value rotates by the first and then by the second, so the composed
            // rotator is compared with two separate steps rather than with stored angles.
            EXPECT_TRUE(VectorsNear(R.RotateVector(V), Pair[1].RotateVector(Pair[0].RotateVector(V)), 1e-9));
        }
    }
}

TEST(KismetMathLibrary, MakePlaneFromPointAndNormalNormalisesTheNormal)
{
    // W is the dot product of the point with the unit normal: 5 * 1 = 5. Using the normal at its
    // given length of 4 would yield 20.
    const FPlane P = UKismetMathLibrary::MakePlaneFromPointAndNormal(FVector(3, 0, 5), FVector(0, 0, 4));
    EXPECT_EQ(P.GetNormal(), FVector(0, 0, 1));
    EXPECT_EQ(P.W, 5.0);
    const FPlane DepthPlane = UKismetMathLibrary::MakePlaneFromPointAndNormal(FVector::ZeroVector, FVector(1, 0, 0));
    EXPECT_EQ(DepthPlane, FPlane(1, 0, 0, 0));
}

TEST(KismetMathLibrary, LinePlaneIntersectionOnlyCountsHitsWithinTheSegment)
{
    const FPlane DepthPlane = UKismetMathLibrary::MakePlaneFromPointAndNormal(FVector::ZeroVector, FVector(1, 0, 0));
    struct FCase
    {
        const char* What;
        FVector Start, End;
        bool bHit;
        float T;
        FVector Intersection;
    };
    // For the plane x = 0, T is -Start.X / (End.X - Start.X). From -100 to 300 that is 100 / 400 =
    // 0.25, so Y is 10 + 0.25 * 40 = 20 and Z is 20 - 0.25 * 40 = 10. A miss still reports its T,
    // such as 5 / 4 = 1.25, but zeroes the point. A segment parallel to the plane reports 0, even
    // when it lies inside it. Both ends count as hits.
    const FCase Cases[] = {
        {"parallel segment", FVector(5, 0, 0), FVector(5, 10, 3), false, 0.0f, FVector::ZeroVector},
        {"segment inside the plane", FVector(0, 0, 0), FVector(0, 10, 3), false, 0.0f, FVector::ZeroVector},
        {"plane beyond the end", FVector(5, 0, 0), FVector(1, 0, 0), false, 1.25f, FVector::ZeroVector},
        {"plane behind the start", FVector(5, 0, 0), FVector(9, 0, 0), false, -1.25f, FVector::ZeroVector},
        {"a hit", FVector(-100, 10, 20), FVector(300, 50, -20), true, 0.25f, FVector(0, 20, 10)},
        {"a hit at the end", FVector(-5, 0, 0), FVector(0, 3, 0), true, 1.0f, FVector(0, 3, 0)},
        {"a hit at the start", FVector(0, 7, 0), FVector(4, 3, 0), true, 0.0f, FVector(0, 7, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Starting values that no case expects, so a miss that left the outputs unwritten would
        // fail.
        float T = 123.0f;
        FVector Intersection(9, 9, 9);
        EXPECT_EQ(UKismetMathLibrary::LinePlaneIntersection(Case.Start, Case.End, DepthPlane, T, Intersection), Case.bHit);
        EXPECT_FLOAT_EQ(T, Case.T);
        EXPECT_TRUE(VectorsNear(Intersection, Case.Intersection, 1e-9));
    }
}

TEST(KismetMathLibrary, LinePlaneIntersectionNarrowsTToSinglePrecision)
{
    const FPlane DepthPlane(FVector::ZeroVector, FVector(1, 0, 0));
    float T = 0.0f;
    FVector Intersection;
    // X runs from -1 to 2 and crosses zero a third of the way along, a fraction that neither float
    // nor double can hold exactly.
    ASSERT_TRUE(UKismetMathLibrary::LinePlaneIntersection(FVector(-1, 0, 0), FVector(2, 3, 0), DepthPlane, T, Intersection));
    EXPECT_EQ(T, static_cast<float>(1.0 / 3.0));
    // The point is built from the narrowed T, so it misses the exact (0, 1, 0) by float rounding.
    EXPECT_EQ(Intersection.Y, 3.0 * static_cast<double>(T));
    // Fails if the point were computed from a double T and only the output narrowed.
    EXPECT_NE(Intersection.Y, 1.0);
    EXPECT_NEAR(Intersection.Y, 1.0, 1e-7);
}

TEST(KismetMathLibrary, VectorConversions)
{
    // The height defaults to 0 when it is left out.
    EXPECT_EQ(UKismetMathLibrary::Conv_Vector2DToVector(FVector2D(1, 2)), FVector(1, 2, 0));
    EXPECT_EQ(UKismetMathLibrary::Conv_Vector2DToVector(FVector2D(1, 2), 3.5f), FVector(1, 2, 3.5));
    EXPECT_EQ(UKismetMathLibrary::Conv_VectorToVector2D(FVector(1, 2, 3)), FVector2D(1, 2));
    // Facing +Y is a yaw of 90, and the line below makes the same trip backwards. A direction
    // carries no roll, so roll comes back as 0.
    EXPECT_TRUE(RotatorsNear(UKismetMathLibrary::Conv_VectorToRotator(FVector(0, 1, 0)), FRotator(0, 90, 0), 1e-12));
    EXPECT_TRUE(VectorsNear(UKismetMathLibrary::Conv_RotatorToVector(FRotator(0, 90, 0)), FVector(0, 1, 0), 1e-12));
}
