/*
 * Checks the 3D vector from basic arithmetic to normalising, clamping, projecting and turning a
 * direction into a rotator. Much of it concerns limits: which calls compare a squared size with
 * their tolerance, which compare components, and what comes back when the input is too short.
 * Exact equality is used where the arithmetic is exact or the result must be passed through
 * untouched, and VectorsNear where a root or division rounds. The rotation tests tie vectors to
 * rotators and quaternions, down to the sign of zero.
 */
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

TEST(Vector, DefaultIsZeroAndNamedVectorsPointTheEnginesWay)
{
    EXPECT_EQ(FVector(), FVector(0, 0, 0));
    EXPECT_EQ(FVector(2.5), FVector(2.5, 2.5, 2.5));
    EXPECT_EQ(FVector::UpVector, FVector(0, 0, 1));
    EXPECT_EQ(FVector::DownVector, FVector(0, 0, -1));
    EXPECT_EQ(FVector::ForwardVector, FVector(1, 0, 0));
    EXPECT_EQ(FVector::BackwardVector, FVector(-1, 0, 0));
    EXPECT_EQ(FVector::RightVector, FVector(0, 1, 0));
    EXPECT_EQ(FVector::LeftVector, FVector(0, -1, 0));
    EXPECT_EQ(FVector::OneVector, FVector(1, 1, 1));
    // The cross product follows the cyclic order X, Y, Z; swapping the operands would flip the
    // sign.
    EXPECT_EQ(FVector::XAxisVector ^ FVector::YAxisVector, FVector::ZAxisVector);
    EXPECT_EQ(FVector::YAxisVector ^ FVector::ZAxisVector, FVector::XAxisVector);
    EXPECT_EQ(FVector::ZeroVector, FVector());
}

TEST(Vector, OperatorsAreComponentWise)
{
    const FVector A(1.0, 2.0, 3.0);
    const FVector B(4.0, -5.0, 6.0);
    EXPECT_EQ(A + B, FVector(5, -3, 9));
    EXPECT_EQ(A - B, FVector(-3, 7, -3));
    EXPECT_EQ(A * B, FVector(4, -10, 18));
    EXPECT_EQ(B / A, FVector(4, -2.5, 2));
    EXPECT_EQ(A * 2.0, FVector(2, 4, 6));
    // The scalar may stand on the left and may be a float.
    EXPECT_EQ(2.0f * A, FVector(2, 4, 6));
    EXPECT_EQ(B / 2.0, FVector(2, -2.5, 3));
    EXPECT_EQ(-A, FVector(-1, -2, -3));
    EXPECT_EQ(A | B, 4.0 - 10.0 + 18.0);
    // Written out per component to show the formula; the values are (27, 6, -13).
    EXPECT_EQ(A ^ B, FVector(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    EXPECT_EQ(FVector::DotProduct(A, B), A | B);
    EXPECT_EQ(FVector::CrossProduct(A, B), A ^ B);
    EXPECT_NE(A, B);

    FVector C = A;
    C += B;
    C -= A;
    // Exact, because sums of small integers do not round in double.
    EXPECT_EQ(C, B);
    C *= 2.0;
    C /= 4.0;
    // Doubling and then dividing by 4 leaves half: (2, -2.5, 3).
    EXPECT_EQ(C, B * 0.5);
    C *= FVector(2, 2, 0);
    EXPECT_EQ(C, FVector(4, -5, 0));
    // Indexing gives a reference, so writing element 2 changes Z.
    C[2] = 7.0;
    EXPECT_EQ(C[0], 4.0);
    EXPECT_EQ(C[1], -5.0);
    EXPECT_EQ(C.Z, 7.0);
}

TEST(Vector, SizesAndDistances)
{
    const FVector V(3.0, 4.0, 12.0);
    // 9 + 16 + 144 = 169, whose root is 13. The 2D forms leave out Z: 9 + 16 = 25.
    EXPECT_EQ(V.Size(), 13.0);
    EXPECT_EQ(V.SizeSquared(), 169.0);
    EXPECT_EQ(V.Size2D(), 5.0);
    EXPECT_EQ(V.SizeSquared2D(), 25.0);
    const FVector A(1, 1, 1);
    EXPECT_EQ(FVector::Dist(A, A + V), 13.0);
    EXPECT_EQ(FVector::Distance(A, A + V), 13.0);
    EXPECT_EQ(FVector::DistSquared(A, A + V), 169.0);
    EXPECT_EQ(FVector::Dist2D(A, A + V), 5.0);
    EXPECT_EQ(FVector::DistSquared2D(A, A + V), 25.0);
    // The sign counts for GetMax and GetMin, while GetAbsMax compares magnitudes, so -7 wins
    // there.
    EXPECT_EQ(FVector(-7, 2, 5).GetMax(), 5.0);
    EXPECT_EQ(FVector(-7, 2, 5).GetMin(), -7.0);
    EXPECT_EQ(FVector(-7, 2, 5).GetAbsMax(), 7.0);
    EXPECT_EQ(FVector(-7, 2, -5).GetAbs(), FVector(7, 2, 5));
}

TEST(Vector, NearlyZeroAndEqualsTestEachComponentAgainstTheTolerance)
{
    // The default tolerance is the float KINDA_SMALL_NUMBER, a little below 1e-4 in double.
    EXPECT_TRUE(FVector(0.9e-4, -0.9e-4, 0.0).IsNearlyZero());
    EXPECT_FALSE(FVector(1e-4, 0.0, 0.0).IsNearlyZero());
    EXPECT_FALSE(FVector(0.0, 0.0, 2e-4).IsNearlyZero());
    // The limit is inclusive: a component equal to the tolerance still counts as nearly zero.
    EXPECT_TRUE(FVector(0.5, 0.5, 0.5).IsNearlyZero(0.5));
    // IsZero has no tolerance, so even 1e-300 is not zero.
    EXPECT_FALSE(FVector(1e-300, 0, 0).IsZero());
    EXPECT_TRUE(FVector().IsZero());
    // The limit applies per component and to either sign of the difference, not to the distance
    // between the points.
    EXPECT_TRUE(FVector(1, 2, 3).Equals(FVector(1.00005, 1.99995, 3.0)));
    EXPECT_FALSE(FVector(1, 2, 3).Equals(FVector(1.0, 2.0, 3.0002)));
    // Accepted although the length is 0.004 off, which makes the squared size 1.008. A length of
    // 1.1 gives 1.21 and is refused.
    EXPECT_TRUE(FVector(0, 0, 1.004).IsNormalized());
    EXPECT_FALSE(FVector(0, 0, 1.1).IsNormalized());
    // One NaN component is enough.
    EXPECT_TRUE(FVector(0, std::nan(""), 0).ContainsNaN());
    EXPECT_FALSE(FVector(1, 2, 3).ContainsNaN());
}

TEST(Vector, NormalizeLeavesTinyVectorsUnchanged)
{
    FVector Tiny(1e-5, -1e-5, 0.0); // squared size 2e-10, below SMALL_NUMBER
    // The return value is the only sign that nothing was done, so callers must check it before
    // treating the vector as a direction.
    EXPECT_FALSE(Tiny.Normalize());
    EXPECT_EQ(Tiny, FVector(1e-5, -1e-5, 0.0));

    FVector Zero;
    EXPECT_FALSE(Zero.Normalize());
    EXPECT_EQ(Zero, FVector::ZeroVector);

    FVector V(3.0, 0.0, 4.0);
    EXPECT_TRUE(V.Normalize());
    EXPECT_TRUE(VectorsNear(V, FVector(0.6, 0.0, 0.8), 1e-15));

    // The test is strict: a squared size equal to the tolerance does not normalise.
    FVector Edge(0.5, 0.0, 0.0);
    // The squared size is 0.5 * 0.5 = 0.25. The tolerance is compared with that, not with the
    // length.
    EXPECT_FALSE(Edge.Normalize(0.25));
    EXPECT_EQ(Edge, FVector(0.5, 0.0, 0.0));
    EXPECT_TRUE(Edge.Normalize(0.2499));
    EXPECT_EQ(Edge, FVector(1.0, 0.0, 0.0));
}

TEST(Vector, GetSafeNormalToleranceEdges)
{
    // Squared size exactly 1: returned as is.
    const FVector Unit(0.0, 0.6, 0.8);
    // Guards the premise: the next line is about the exact case only if 0.36 + 0.64 comes to
    // exactly 1 in double.
    ASSERT_EQ(Unit.SizeSquared(), 1.0);
    EXPECT_EQ(Unit.GetSafeNormal(), Unit);
    EXPECT_EQ(FVector::UpVector.GetSafeNormal(), FVector::UpVector);

    // Below SMALL_NUMBER (1e-8) in squared size: the zero vector.
    EXPECT_EQ(FVector(1e-5, 0.0, 0.0).GetSafeNormal(), FVector::ZeroVector);
    EXPECT_EQ(FVector(5e-5, 5e-5, 5e-5).GetSafeNormal(), FVector::ZeroVector); // 7.5e-9
    // The squared size is 2e-8, just above the limit, so even so short a vector gets full unit
    // length.
    EXPECT_TRUE(VectorsNear(FVector(1e-4, 1e-4, 0.0).GetSafeNormal(), FVector(std::sqrt(0.5), std::sqrt(0.5), 0.0), 1e-12));

    // Unlike Normalize, a squared size equal to the tolerance still normalises.
    EXPECT_EQ(FVector(0.5, 0.0, 0.0).GetSafeNormal(0.25), FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(FVector(0.5, 0.0, 0.0).GetSafeNormal(0.2501), FVector::ZeroVector);

    EXPECT_TRUE(VectorsNear(FVector(0.0, -30.0, 40.0).GetSafeNormal(), FVector(0.0, -0.6, 0.8), 1e-15));
    EXPECT_TRUE(VectorsNear(FVector(0.0, -30.0, 40.0).GetUnsafeNormal(), FVector(0.0, -0.6, 0.8), 1e-15));
}

TEST(Vector, GetSafeNormal2DDropsZ)
{
    // The length is taken from X and Y alone: sqrt(9 + 16) = 5, giving 0.6 and 0.8. The 7 in Z has
    // no influence.
    EXPECT_TRUE(VectorsNear(FVector(3.0, 4.0, 7.0).GetSafeNormal2D(), FVector(0.6, 0.8, 0.0), 1e-15));
    EXPECT_EQ(FVector(1.0, 0.0, 5.0).GetSafeNormal2D(), FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(FVector(0.0, 0.0, 5.0).GetSafeNormal2D(), FVector::ZeroVector);
    // A large Z does not help: the squared size in the plane is 1e-10, so the result is zero.
    EXPECT_EQ(FVector(1e-5, 0.0, 5.0).GetSafeNormal2D(), FVector::ZeroVector);
}

TEST(Vector, ClampedToMaxSize)
{
    // The length is 50, so the vector is scaled by 10 / 50 = 0.2.
    EXPECT_TRUE(VectorsNear(FVector(30, 0, 40).GetClampedToMaxSize(10.0), FVector(6, 0, 8), 1e-12));
    EXPECT_EQ(FVector(3, 0, 4).GetClampedToMaxSize(10.0), FVector(3, 0, 4));
    // A length equal to the limit is left exactly as it is.
    EXPECT_EQ(FVector(3, 0, 4).GetClampedToMaxSize(5.0), FVector(3, 0, 4));
    // A limit this close to zero gives the zero vector instead of a vector of length 5e-5.
    EXPECT_EQ(FVector(3, 0, 4).GetClampedToMaxSize(5e-5), FVector::ZeroVector);

    // Only X and Y are limited; Z passes through at 99.
    EXPECT_TRUE(VectorsNear(FVector(30, 40, 99).GetClampedToMaxSize2D(10.0), FVector(6, 8, 99), 1e-12));
    EXPECT_EQ(FVector(3, 4, 99).GetClampedToMaxSize2D(10.0), FVector(3, 4, 99));
    // A limit of zero clears X and Y but still keeps Z.
    EXPECT_EQ(FVector(3, 4, 99).GetClampedToMaxSize2D(0.0), FVector(0, 0, 99));
}

TEST(Vector, ProjectionsOntoANormalAndItsPlane)
{
    const FVector V(2.0, 3.0, -4.0);
    // Keeps the part along the normal: the dot product is -4, times (0, 0, 1). The plane
    // projection subtracts that part, so the two results add up to V.
    EXPECT_EQ(V.ProjectOnToNormal(FVector::UpVector), FVector(0, 0, -4));
    EXPECT_EQ(FVector::VectorPlaneProject(V, FVector::UpVector), FVector(2, 3, 0));
    EXPECT_EQ(FVector::VectorPlaneProject(V, FVector::RightVector), FVector(2, 0, -4));
}

TEST(Vector, RotationFacesAlongTheVector)
{
    struct FCase
    {
        FVector V;
        FRotator Expected;
    };
    // Yaw is the heading in the XY plane and pitch the climb above it: (0, 1, 1) has yaw 90 and
    // rises 1 over a flat length of 1, hence pitch 45. Straight up has no heading and gets yaw 0,
    // as does the zero vector.
    const FCase Cases[] = {
        {FVector(1, 0, 0), FRotator(0, 0, 0)},    {FVector(1, 1, 0), FRotator(0, 45, 0)},
        {FVector(0, -2, 0), FRotator(0, -90, 0)}, {FVector(-1, 0, 0), FRotator(0, 180, 0)},
        {FVector(0, 0, 1), FRotator(90, 0, 0)},   {FVector(1, 0, -1), FRotator(-45, 0, 0)},
        {FVector(0, 1, 1), FRotator(45, 90, 0)},  {FVector(0, 0, 0), FRotator(0, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << *Case.V.ToString());
        const FRotator R = Case.V.Rotation();
        EXPECT_TRUE(RotatorsNear(R, Case.Expected, 1e-12));
        // A direction says nothing about turning around itself, so roll is exactly zero.
        EXPECT_EQ(R.Roll, 0.0);
        EXPECT_EQ(Case.V.ToOrientationRotator(), R);
        EXPECT_TRUE(QuatsNear(Case.V.ToOrientationQuat(), R.Quaternion(), 1e-12));
        // The zero vector is left out: its rotator is zero, which points along +X, while its safe
        // normal is zero.
        if (!Case.V.IsZero())
        {
            EXPECT_TRUE(VectorsNear(R.Vector(), Case.V.GetSafeNormal(), 1e-12));
        }
    }
}

TEST(Vector, RotationAlongAnAxisIsExactlyTheArcTangents)
{
    // Repeats the expected arithmetic literally. The bits are compared below, so even an
    // equivalent formula that rounds differently, such as multiplying by 180 before dividing by
    // pi, could fail.
    const auto Degrees = [](double Y, double X) { return std::atan2(Y, X) * (180.0 / UE_DOUBLE_PI); };
    // Plain == would treat 0.0 and -0.0 as equal. Their bits differ, and for atan2 the sign of a
    // zero can decide between 0 and 180 degrees.
    const auto SameBits = [](double A, double B) { return std::bit_cast<uint64>(A) == std::bit_cast<uint64>(B); };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // The rows lie on an axis or at the origin, where a shortcut around atan2 could go wrong. For
    // {-0.0, 0, 0} the yaw is atan2(0, -0.0), which is 180, not 0. For {2, -0.0, 0} the yaw is
    // -0.0.
    const FVector Cases[] = {
        {0, 5, 0},    {0, -5, 0},   {-0.0, 3, 0}, {0, 0, 2},   {0, 0, -2},  {0, 3, -0.0}, {2, 0, 0},
        {2, -0.0, 0}, {-2, 0, 0},   {0, 0, 0},    {-0.0, 0, 0}, {0, NaN, 0}, {0, 0, NaN},  {1e-300, 0, 0},
    };
    for (const FVector& V : Cases)
    {
        SCOPED_TRACE(testing::Message() << V.X << " " << V.Y << " " << V.Z);
        const FRotator R = V.Rotation();
        const double Yaw = Degrees(V.Y, V.X);
        // For X = 1e-300 the square underflows to 0, so the flat length is 0 and the pitch is
        // atan2(0, 0) = 0.
        const double Pitch = Degrees(V.Z, std::sqrt(V.X * V.X + V.Y * V.Y));
        // NaN is matched by kind rather than by bits, since its sign and payload may differ
        // between two computations.
        EXPECT_TRUE(SameBits(R.Yaw, Yaw) || (std::isnan(R.Yaw) && std::isnan(Yaw)));
        EXPECT_TRUE(SameBits(R.Pitch, Pitch) || (std::isnan(R.Pitch) && std::isnan(Pitch)));
    }
}

TEST(Vector, ToStringHasThreeDecimals)
{
    EXPECT_EQ(FVector(1.0, -2.5, 0.0).ToString(), FString("X=1.000 Y=-2.500 Z=0.000"));
    // The fourth decimal is rounded away, so the text cannot show small differences.
    EXPECT_EQ(FVector(1.0, 2.0, 3.0004).ToString(), FString("X=1.000 Y=2.000 Z=3.000"));
}

TEST(Vector, ConvertsToAndFrom2D)
{
    EXPECT_EQ(FVector(FVector2D(1.5, -2.0), 7.0), FVector(1.5, -2.0, 7.0));
    // Going to 2D drops Z, so the round trip needs the height supplied again, as in the line
    // above.
    EXPECT_EQ(FVector2D(FVector(1.5, -2.0, 7.0)), FVector2D(1.5, -2.0));
}
