/*
 * Checks quaternion rotation from construction through composition to conversion back into
 * rotators, axes and angles. Two sign conventions meet here: the axis-angle constructor takes
 * radians and follows the right-hand rule, whereas positive pitch and roll of a rotator turn the
 * opposite way about Y and X. Expected values are mostly images of unit vectors, which do not
 * depend on the sign a quaternion happens to carry.
 */
#include "Math/Quat.h"
#include "Math/Rotator.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Quat, DefaultIsTheIdentity)
{
    const FQuat Q;
    EXPECT_EQ(Q, FQuat::Identity);
    EXPECT_TRUE(Q.IsIdentity());
    // Exact comparison: the identity must return the vector without rounding error.
    EXPECT_EQ(Q.RotateVector(FVector(1.0, 2.0, 3.0)), FVector(1.0, 2.0, 3.0));
    EXPECT_EQ(Q.Rotator(), FRotator::ZeroRotator);
}

TEST(Quat, AxisAngleFollowsTheRightHandRule)
{
    struct FCase
    {
        const char* What;
        FVector Axis;
        double AngleDeg;
        FVector Input, Expected;
    };
    const FCase Cases[] = {
        {"about Z: X onto +Y", FVector(0, 0, 1), 90.0, FVector(1, 0, 0), FVector(0, 1, 0)},
        {"about X: Z onto -Y", FVector(1, 0, 0), 90.0, FVector(0, 0, 1), FVector(0, -1, 0)},
        {"about Y: Z onto +X", FVector(0, 1, 0), 90.0, FVector(0, 0, 1), FVector(1, 0, 0)},
        {"about X by 180: Z onto -Z", FVector(1, 0, 0), 180.0, FVector(0, 0, 1), FVector(0, 0, -1)},
        {"about -Z by 45", FVector(0, 0, -1), 45.0, FVector(1, 0, 0), FVector(std::sqrt(0.5), -std::sqrt(0.5), 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The table is in degrees for reading, but the constructor expects radians.
        const FQuat Q(Case.Axis, FMath::DegreesToRadians(Case.AngleDeg));
        EXPECT_TRUE(VectorsNear(Q.RotateVector(Case.Input), Case.Expected, RotationTolerance));
        // The inverse is checked by two routes, UnrotateVector and Inverse followed by
        // RotateVector, and both must lead from the expected image back to the input.
        EXPECT_TRUE(VectorsNear(Q.UnrotateVector(Case.Expected), Case.Input, RotationTolerance));
        EXPECT_TRUE(VectorsNear(Q.Inverse().RotateVector(Case.Expected), Case.Input, RotationTolerance));
    }
    // The floor sweep's box turn: 45 degrees about -Z.
    EXPECT_TRUE(QuatsNear(FQuat(FVector(0, 0, -1), UE_DOUBLE_PI * 0.25), FQuat(0, 0, -0.38268343, 0.92387953), 1e-8));
}

TEST(Quat, RollOf90AboutTheXAxisIsRotatorRollMinus90)
{
    // Right-hand rule about X (Z onto -Y) is the rotator's roll -90 (roll +90 turns Z onto +Y).
    const FRotator R = FQuat(FVector(1, 0, 0), UE_DOUBLE_HALF_PI).Rotator();
    EXPECT_TRUE(RotatorsNear(R, FRotator(0.0, 0.0, -90.0), 1e-9));
    // Yaw is the axis where both conventions agree, so +90 about Z stays +90.
    const FRotator Yaw = FQuat(FVector(0, 0, 1), UE_DOUBLE_HALF_PI).Rotator();
    EXPECT_TRUE(RotatorsNear(Yaw, FRotator(0.0, 90.0, 0.0), 1e-9));
    // The angle is negative because a right-handed turn about +Y takes X down onto -Z, while
    // positive pitch lifts X. So -30 degrees about Y is pitch +30.
    const FRotator Pitch = FQuat(FVector(0, 1, 0), -FMath::DegreesToRadians(30.0)).Rotator();
    EXPECT_TRUE(RotatorsNear(Pitch, FRotator(30.0, 0.0, 0.0), 1e-9));
}

TEST(Quat, ProductAppliesTheRightOperandFirst)
{
    const FQuat Yaw90(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);
    // Built from a rotator so that 90 means nose up; the axis-angle form about +Y would need the
    // negative angle.
    const FQuat Pitch90 = FRotator(90.0, 0.0, 0.0).Quaternion();
    // Pitch first lifts X onto Z, which yaw keeps; yaw first turns X onto Y, which pitch keeps.
    EXPECT_TRUE(VectorsNear((Yaw90 * Pitch90).RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1), RotationTolerance));
    EXPECT_TRUE(VectorsNear((Pitch90 * Yaw90).RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0), RotationTolerance));

    const FQuat A = FRotator(10, 20, 30).Quaternion();
    const FQuat B = FRotator(-40, 75, 5).Quaternion();
    const FVector V(3.0, -1.0, 2.0);
    // The general form of the rule with arbitrary angles: rotating by B * A equals rotating by A
    // and then by B. Swapping the factors in a product changes the result.
    EXPECT_TRUE(VectorsNear((B * A).RotateVector(V), B.RotateVector(A.RotateVector(V)), RotationTolerance));
    EXPECT_TRUE(QuatsNear(A * A.Inverse(), FQuat::Identity, 1e-12));
}

TEST(Quat, EqualsTreatsANegatedQuaternionAsTheSameRotation)
{
    const FQuat Q = FRotator(10, 20, 30).Quaternion();
    const FQuat Negated(-Q.X, -Q.Y, -Q.Z, -Q.W);
    EXPECT_TRUE(Q.Equals(Negated));
    // operator== compares the stored components, so it tells Q from its negation although Equals
    // does not. Use Equals to ask whether two rotations are the same.
    EXPECT_FALSE(Q == Negated);
    // One degree of roll is enough to fail the default tolerance.
    EXPECT_FALSE(Q.Equals(FRotator(10, 20, 31).Quaternion()));
    // W = -1 is the negated identity and still means no rotation.
    EXPECT_TRUE(FQuat(0, 0, 0, -1).IsIdentity());
}

TEST(Quat, NormalizeScalesToUnitSizeOrFallsBackToIdentity)
{
    // The size is sqrt(9 + 16) = 5, so normalising gives 3 / 5 = 0.6 and 4 / 5 = 0.8.
    FQuat Q(0.0, 0.0, 3.0, 4.0);
    EXPECT_DOUBLE_EQ(Q.Size(), 5.0);
    Q.Normalize();
    EXPECT_TRUE(QuatsNear(Q, FQuat(0.0, 0.0, 0.6, 0.8), 1e-15));
    EXPECT_DOUBLE_EQ(Q.SizeSquared(), 1.0);

    FQuat Tiny(1e-5, 0.0, 0.0, 0.0); // squared size 1e-10, below SMALL_NUMBER
    Tiny.Normalize();
    // Too small to divide by its length, so it is replaced by a valid rotation.
    // FVector::Normalize, in contrast, leaves its value alone.
    EXPECT_EQ(Tiny, FQuat::Identity);
    EXPECT_TRUE(QuatsNear(FQuat(0, 0, 3, 4).GetNormalized(), FQuat(0, 0, 0.6, 0.8), 1e-15));
}

TEST(Quat, AxisAndAngleComeBackOut)
{
    // The axis must have unit length before it goes into the constructor for the same axis and
    // angle to come back out.
    const FVector Axis = FVector(1.0, -2.0, 0.5).GetSafeNormal();
    const FQuat Q(Axis, 1.25);
    FVector OutAxis;
    double OutAngle = 0.0;
    Q.ToAxisAndAngle(OutAxis, OutAngle);
    EXPECT_TRUE(VectorsNear(OutAxis, Axis, 1e-12));
    EXPECT_NEAR(OutAngle, 1.25, 1e-12);

    FQuat::Identity.ToAxisAndAngle(OutAxis, OutAngle);
    // With no rotation there is no axis to recover, so X is returned as a fixed fallback with
    // angle 0. The out parameters still hold the previous result here, which proves that they are
    // overwritten.
    EXPECT_EQ(OutAxis, FVector(1, 0, 0));
    EXPECT_EQ(OutAngle, 0.0);
}

TEST(Quat, AxesAreTheTurnedUnitVectors)
{
    const FRotator R(20.0, -50.0, 75.0);
    const FQuat Q(R);
    EXPECT_TRUE(VectorsNear(Q.GetAxisX(), R.RotateVector(FVector::XAxisVector), RotationTolerance));
    EXPECT_TRUE(VectorsNear(Q.GetAxisY(), R.RotateVector(FVector::YAxisVector), RotationTolerance));
    EXPECT_TRUE(VectorsNear(Q.GetAxisZ(), R.RotateVector(FVector::ZAxisVector), RotationTolerance));
    EXPECT_TRUE(VectorsNear(Q.GetForwardVector(), R.Vector(), RotationTolerance));
    // A tolerance of 0 demands identical components: the operator must give exactly what
    // RotateVector gives.
    EXPECT_TRUE(VectorsNear(Q * FVector(1, 2, 3), Q.RotateVector(FVector(1, 2, 3)), 0.0));
}
