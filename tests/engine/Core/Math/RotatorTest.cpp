/*
 * Checks angle wrapping, comparison and arithmetic of rotators, then their effect on vectors, and
 * last the conversion to quaternions and back. FRotator takes its arguments as pitch, yaw, roll,
 * while the rotation applies roll first and yaw last. The same rotation can be written with
 * different angles, so the tests compare either modulo 360 or through rotated vectors, and check
 * raw values only where the exact form matters.
 */
#include "Math/Quat.h"
#include "Math/Rotator.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rotator, ClampAxisAndNormalizeAxisTable)
{
    struct FCase
    {
        double Angle, Clamped, Normalized;
    };
    // Clamped lies in [0, 360) and normalised in (-180, 180], so -180 becomes +180 in both. For
    // 1000000.25, the 2777 full turns make 999720, which leaves 280.25; that is above 180, so the
    // normalised form is 280.25 - 360 = -79.75.
    const FCase Cases[] = {
        {-540.0, 180.0, 180.0}, {-180.0, 180.0, 180.0}, {-90.0, 270.0, -90.0}, {0.0, 0.0, 0.0},
        {180.0, 180.0, 180.0},  {181.0, 181.0, -179.0}, {-181.0, 179.0, 179.0}, {270.0, 270.0, -90.0},
        {360.0, 0.0, 0.0},      {540.0, 180.0, 180.0},  {720.5, 0.5, 0.5},      {-720.5, 359.5, -0.5},
        {1e6 + 0.25, 280.25, -79.75},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << Case.Angle);
        EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped);
        EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized);
        // The rows survive the cast to float unchanged, because their fractions are quarters or
        // halves and fit even beside 1e6. Angles such as 0.1 would bring in their own rounding
        // error.
        EXPECT_FLOAT_EQ(FRotator::ClampAxis(static_cast<float>(Case.Angle)), static_cast<float>(Case.Clamped));
        EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(static_cast<float>(Case.Angle)), static_cast<float>(Case.Normalized));
    }
    EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(270), -90.0); // integers are worked in double
}

TEST(Rotator, NormalizedAndDenormalizedFormsApplyToAllThreeAxes)
{
    const FRotator R(-90.0, 270.0, 540.0);
    // Pitch is treated like the other axes and is not limited to 90: -90 stays, 270 becomes -90
    // and 540 becomes 180.
    EXPECT_EQ(R.GetNormalized(), FRotator(-90.0, -90.0, 180.0));
    EXPECT_EQ(R.GetDenormalized(), FRotator(270.0, 270.0, 180.0));
    FRotator N = R;
    // Normalize changes the rotator in place, whereas GetNormalized leaves R as it was.
    N.Normalize();
    EXPECT_EQ(N, R.GetNormalized());
}

TEST(Rotator, EqualsComparesAxesModulo360)
{
    EXPECT_TRUE(FRotator(0.0, 90.0, -90.0).Equals(FRotator(0.0, 90.0, 270.0)));
    EXPECT_TRUE(FRotator(0.0, 0.0, -180.0).Equals(FRotator(0.0, 0.0, 180.0)));
    // operator== compares the raw angles, so two spellings of the same angle differ here although
    // Equals accepts them.
    EXPECT_FALSE(FRotator(0.0, 0.0, -180.0) == FRotator(0.0, 0.0, 180.0));
    // The default tolerance lies between 0.00005 and 0.0002 degrees.
    EXPECT_TRUE(FRotator(0.0, 0.00005, 0.0).Equals(FRotator::ZeroRotator));
    EXPECT_FALSE(FRotator(0.0, 0.0002, 0.0).Equals(FRotator::ZeroRotator));
    // Whole turns count as zero: 360 and 720 both wrap to 0 before the tolerance applies.
    EXPECT_TRUE(FRotator(360.0, -0.00005, 720.0).IsNearlyZero());
    EXPECT_FALSE(FRotator(0.0, 0.0, 0.001).IsNearlyZero());
}

TEST(Rotator, ArithmeticIsPerAxis)
{
    const FRotator A(10.0, 20.0, 30.0);
    const FRotator B(1.0, 2.0, 3.0);
    EXPECT_EQ(A + B, FRotator(11.0, 22.0, 33.0));
    EXPECT_EQ(A - B, FRotator(9.0, 18.0, 27.0));
    EXPECT_EQ(A * 0.5, FRotator(5.0, 10.0, 15.0));
    // The vector form holds roll, pitch, yaw in X, Y, Z, which is not the constructor's order:
    // (10, 20, 30) becomes (30, 10, 20). MakeFromEuler expects that same order.
    EXPECT_EQ(A.Euler(), FVector(30.0, 10.0, 20.0));
    EXPECT_EQ(FRotator::MakeFromEuler(A.Euler()), A);
    EXPECT_TRUE(FRotator().IsZero());
}

// The engine's convention: roll about X first, then pitch about Y, then yaw about Z.
TEST(Rotator, ImagesOfTheUnitAxesFollowTheEngineConvention)
{
    struct FCase
    {
        const char* What;
        FRotator Rotation;
        FVector Input, Expected;
    };
    // The last three rows tell the order of the axes apart. With 90 on all three, Z goes to +Y by
    // roll, stays there under pitch, and goes to -X by yaw. Y goes to -Z by roll, to +X by pitch
    // and to +Y by yaw. X is kept by roll, lifted to +Z by pitch and kept by yaw.
    const FCase Cases[] = {
        {"roll 90 turns Z onto +Y", FRotator(0.0, 0.0, 90.0), FVector(0, 0, 1), FVector(0, 1, 0)},
        {"roll 90 turns Y onto -Z", FRotator(0.0, 0.0, 90.0), FVector(0, 1, 0), FVector(0, 0, -1)},
        {"roll 180 turns Z onto -Z", FRotator(0.0, 0.0, 180.0), FVector(0, 0, 1), FVector(0, 0, -1)},
        {"roll -90 turns Z onto -Y", FRotator(0.0, 0.0, -90.0), FVector(0, 0, 1), FVector(0, -1, 0)},
        {"pitch 90 lifts X onto +Z", FRotator(90.0, 0.0, 0.0), FVector(1, 0, 0), FVector(0, 0, 1)},
        {"pitch 90 turns Z onto -X", FRotator(90.0, 0.0, 0.0), FVector(0, 0, 1), FVector(-1, 0, 0)},
        {"yaw 90 turns X onto +Y", FRotator(0.0, 90.0, 0.0), FVector(1, 0, 0), FVector(0, 1, 0)},
        {"yaw 90 turns Y onto -X", FRotator(0.0, 90.0, 0.0), FVector(0, 1, 0), FVector(-1, 0, 0)},
        {"roll before pitch before yaw", FRotator(90.0, 90.0, 90.0), FVector(0, 0, 1), FVector(-1, 0, 0)},
        {"roll before pitch before yaw, Y axis", FRotator(90.0, 90.0, 90.0), FVector(0, 1, 0), FVector(0, 1, 0)},
        {"roll before pitch before yaw, X axis", FRotator(90.0, 90.0, 90.0), FVector(1, 0, 0), FVector(0, 0, 1)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_TRUE(VectorsNear(Case.Rotation.RotateVector(Case.Input), Case.Expected, RotationTolerance));
        // The same table goes through the quaternion, so both ways of rotating must share the
        // convention and not merely agree with themselves.
        EXPECT_TRUE(VectorsNear(Case.Rotation.Quaternion().RotateVector(Case.Input), Case.Expected, RotationTolerance));
        EXPECT_TRUE(VectorsNear(Case.Rotation.UnrotateVector(Case.Expected), Case.Input, RotationTolerance));
    }
}

TEST(Rotator, VectorIsTheTurnedXAxis)
{
    // Includes a vertical pitch and angles beyond a full turn, which need no normalising before
    // use.
    const FRotator Rotations[] = {FRotator(0, 0, 0), FRotator(30, 45, 60), FRotator(-80, 200, -10), FRotator(90, 10, 0),
                                  FRotator(725, -400, 33)};
    for (const FRotator& R : Rotations)
    {
        SCOPED_TRACE(testing::Message() << *R.ToString());
        EXPECT_TRUE(VectorsNear(R.Vector(), R.RotateVector(FVector::ForwardVector), RotationTolerance));
        EXPECT_TRUE(R.Vector().IsNormalized());
    }
    // Pitch 45 splits the unit length evenly between X and Z, and a positive pitch points up.
    EXPECT_TRUE(VectorsNear(FRotator(45.0, 0.0, 0.0).Vector(), FVector(std::sqrt(0.5), 0.0, std::sqrt(0.5)), 1e-12));
}

// A table of rotators, including gimbal lock and angles outside the normalised ranges.
static const FRotator AgreementRotations[] = {
    FRotator(0, 0, 0),        FRotator(10, 20, 30),     FRotator(-45, 170, -60), FRotator(80, -135, 179),
    FRotator(-89, 45, -90),   FRotator(90, 30, 0),      FRotator(-90, -60, 45),  FRotator(120, 400, -700),
    FRotator(0, 180, 180),    FRotator(33.3, -12.5, 270), FRotator(-179, 359, 1),  FRotator(89.99, 5, 5),
};

TEST(Rotator, MatrixAndQuaternionRotateVectorsAlike)
{
    const FVector Vectors[] = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(1.5, -2.0, 0.25),
                               FVector(-300.0, 42.0, 7.0)};
    for (const FRotator& R : AgreementRotations)
    {
        const FQuat Q = R.Quaternion();
        SCOPED_TRACE(testing::Message() << *R.ToString());
        // The conversion must give a unit quaternion, otherwise the rotations below would also
        // scale.
        EXPECT_NEAR(Q.Size(), 1.0, 1e-12);
        // Tolerance 0: the constructor and Quaternion() must produce the same components.
        EXPECT_TRUE(QuatsNear(FQuat(R), Q, 0.0));
        for (const FVector& V : Vectors)
        {
            // Rounding error grows with the length of the vector, so the tolerance does too: for
            // (-300, 42, 7), about 303 long, it is roughly 3e-7.
            const double Tolerance = RotationTolerance * V.Size();
            EXPECT_TRUE(VectorsNear(Q.RotateVector(V), R.RotateVector(V), Tolerance));
            EXPECT_TRUE(VectorsNear(Q.UnrotateVector(V), R.UnrotateVector(V), Tolerance));
            // Undoing the rotation must restore the vector, which catches an error that both
            // implementations share in only one direction.
            EXPECT_TRUE(VectorsNear(R.UnrotateVector(R.RotateVector(V)), V, Tolerance));
        }
    }
}

TEST(Rotator, RoundTripThroughTheQuaternionGivesTheNormalisedRotatorBack)
{
    // Pitch strictly inside (-90, 90) and away from the singularity band; yaw and roll in (-180, 180].
    const FRotator Cases[] = {
        FRotator(0, 0, 0),      FRotator(10, 20, 30),     FRotator(-45, 170, -60),   FRotator(80, -135, 179),
        FRotator(-89, 45, -90), FRotator(30, -179, 0.5),  FRotator(0, 90, -90),      FRotator(0, 0, 180),
        FRotator(0, 180, 0),    FRotator(-60, -90, 120),  FRotator(45, 135, -135),   FRotator(89.5, -30, 60),
        FRotator(1e-6, 1e-6, -1e-6),
    };
    for (const FRotator& R : Cases)
    {
        SCOPED_TRACE(testing::Message() << *R.ToString());
        const FRotator Back = R.Quaternion().Rotator();
        // Compared modulo 360, so a result of -180 where the table says 180 still passes.
        EXPECT_TRUE(RotatorsNear(Back, R, 1e-8));
        EXPECT_TRUE(RotatorsNear(FRotator(FQuat(R)), R, 1e-8));
    }
    // Out-of-range input comes back in the normalised form, as the same rotation.
    const FRotator Wound(30.0, 450.0, -300.0);
    // Yaw 450 - 360 = 90 and roll -300 + 360 = 60.
    EXPECT_TRUE(RotatorsNear(Wound.Quaternion().Rotator(), FRotator(30.0, 90.0, 60.0), 1e-8));
    // RotatorsNear would also accept a yaw of 450, so the raw value is checked to prove that it
    // was normalised.
    EXPECT_NEAR(Wound.Quaternion().Rotator().Yaw, 90.0, 1e-8);
}

TEST(Rotator, GimbalLockGivesPitch90AndTheSameRotation)
{
    const FRotator Cases[] = {FRotator(90, 30, 0), FRotator(90, 30, 40), FRotator(-90, -60, 45), FRotator(89.99, 5, 5)};
    for (const FRotator& R : Cases)
    {
        SCOPED_TRACE(testing::Message() << *R.ToString());
        const FRotator Back = R.Quaternion().Rotator();
        // Exact equality: inside the band the pitch is set to 90 rather than computed. Abs covers
        // the row that points straight down.
        EXPECT_EQ(FMath::Abs(Back.Pitch), 90.0);
        // At a vertical pitch, yaw and roll turn about the same line, so the angles that come back
        // may be split differently from the input. Comparing the images of the three unit axes
        // checks the rotation itself. Snapping 89.99 to 90 moves them by about 0.01 degrees, or
        // 1.7e-4, which is within the tolerance.
        for (const FVector& V : {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)})
        {
            // The singularity band (about 0.081 degrees) lets a pitch of 89.99 snap to 90.
            EXPECT_TRUE(VectorsNear(Back.RotateVector(V), R.RotateVector(V), 1e-3));
        }
    }
}
