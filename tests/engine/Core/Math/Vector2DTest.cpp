/*
 * Checks the plane vector, the integer point and the box built from plane vectors. The inputs are
 * small numbers that mostly give exact results, so plain equality is used unless the tolerance
 * itself is under test. The box carries a validity flag beside its corners, and that flag decides
 * whether an added point starts the box or extends it.
 */
#include "Math/Box2D.h"
#include "Math/IntPoint.h"
#include "Math/Vector2D.h"

#include <gtest/gtest.h>

TEST(Vector2D, DefaultIsZeroAndOperatorsAreComponentWise)
{
    EXPECT_EQ(FVector2D(), FVector2D(0, 0));
    EXPECT_EQ(FVector2D::ZeroVector, FVector2D(0, 0));
    EXPECT_EQ(FVector2D::UnitVector, FVector2D(1, 1));
    const FVector2D A(1.0, 2.0);
    const FVector2D B(3.0, -4.0);
    EXPECT_EQ(A + B, FVector2D(4, -2));
    EXPECT_EQ(A - B, FVector2D(-2, 6));
    EXPECT_EQ(A * B, FVector2D(3, -8));
    EXPECT_EQ(B / A, FVector2D(3, -2));
    EXPECT_EQ(A * 3.0, FVector2D(3, 6));
    EXPECT_EQ(3.0 * A, FVector2D(3, 6));
    EXPECT_EQ(B / 2.0, FVector2D(1.5, -2));
    EXPECT_EQ(-A, FVector2D(-1, -2));
    // The dot product: 1 * 3 + 2 * -4 = -5.
    EXPECT_EQ(A | B, -5.0);
    // In two dimensions the cross product is a single number, here -4 - 6 = -10, and its sign
    // depends on the order of the operands.
    EXPECT_EQ(A ^ B, 1.0 * -4.0 - 2.0 * 3.0);
    EXPECT_EQ(FVector2D::DotProduct(A, B), -5.0);
    FVector2D C = A;
    C += B;
    C *= 2.0;
    // (1, 2) + (3, -4) = (4, -2), then doubled.
    EXPECT_EQ(C, FVector2D(8, -4));
    EXPECT_EQ(C[0], 8.0);
    EXPECT_EQ(C[1], -4.0);
}

TEST(Vector2D, SizeNormalAndTolerances)
{
    const FVector2D V(3.0, 4.0);
    EXPECT_EQ(V.Size(), 5.0);
    EXPECT_EQ(V.SizeSquared(), 25.0);
    EXPECT_EQ(FVector2D::Distance(FVector2D(1, 1), FVector2D(4, 5)), 5.0);
    EXPECT_TRUE(V.GetSafeNormal().Equals(FVector2D(0.6, 0.8), 1e-15));
    // The squared size is 1e-10, too small to normalise, so the result is zero rather than a
    // blown-up direction.
    EXPECT_EQ(FVector2D(1e-5, 0.0).GetSafeNormal(), FVector2D::ZeroVector);
    EXPECT_TRUE(FVector2D(0.9e-4, -0.9e-4).IsNearlyZero());
    EXPECT_FALSE(FVector2D(2e-4, 0).IsNearlyZero());
    EXPECT_TRUE(FVector2D(1, 2).Equals(FVector2D(1.00005, 2)));
    EXPECT_EQ(FVector2D(1.0, -2.25).ToString(), FString("X=1.000 Y=-2.250"));
    // The conversion from integers is explicit at the call and exact, as a double holds any 32-bit
    // integer.
    EXPECT_EQ(FVector2D(FIntPoint(3, -4)), FVector2D(3.0, -4.0));
}

TEST(IntPoint, DefaultIsZeroAndArithmeticIsComponentWise)
{
    EXPECT_EQ(FIntPoint(), FIntPoint(0, 0));
    EXPECT_EQ(FIntPoint(1, 2) + FIntPoint(10, 20), FIntPoint(11, 22));
    EXPECT_EQ(FIntPoint(1, 2) - FIntPoint(10, 20), FIntPoint(-9, -18));
    EXPECT_NE(FIntPoint(1, 2), FIntPoint(2, 1));
}

TEST(Box2D, DefaultIsZeroAndInvalidAndCornersMakeItValid)
{
    // Zero corners alone do not mark a box as empty; bIsValid does.
    const FBox2D Empty;
    EXPECT_EQ(Empty.Min, FVector2D(0, 0));
    EXPECT_EQ(Empty.Max, FVector2D(0, 0));
    EXPECT_FALSE(Empty.bIsValid);

    const FBox2D Stage(FVector2D(-2000.0, 0.0), FVector2D(2000.0, 2250.0));
    EXPECT_TRUE(Stage.bIsValid);
    EXPECT_EQ(Stage.GetCenter(), FVector2D(0.0, 1125.0));
    // The extent is half the size, measured from the centre: 4000 / 2 and 2250 / 2.
    EXPECT_EQ(Stage.GetExtent(), FVector2D(2000.0, 1125.0));
    EXPECT_EQ(Stage.GetSize(), FVector2D(4000.0, 2250.0));
    EXPECT_EQ(Stage.GetArea(), 4000.0 * 2250.0);
}

TEST(Box2D, InsideIsStrictAndEqualityIgnoresTheValidFlag)
{
    const FBox2D Box(FVector2D(-1.0, -1.0), FVector2D(1.0, 2.0));
    EXPECT_TRUE(Box.IsInside(FVector2D(0.0, 0.0)));
    EXPECT_TRUE(Box.IsInside(FVector2D(0.999, 1.999)));
    // Points on an edge count as outside, on the maximum side here and on the minimum side in the
    // next line.
    EXPECT_FALSE(Box.IsInside(FVector2D(1.0, 0.0)));
    EXPECT_FALSE(Box.IsInside(FVector2D(0.0, -1.0)));
    EXPECT_FALSE(Box.IsInside(FVector2D(0.0, 3.0)));

    // Setting the corners by hand leaves bIsValid false, yet the box still equals one built from
    // the same corners. Check the flag separately when it matters.
    FBox2D Unflagged;
    Unflagged.Min = Box.Min;
    Unflagged.Max = Box.Max;
    EXPECT_EQ(Unflagged, Box);
    EXPECT_NE(FBox2D(), Box);
}

TEST(Box2D, AddingPointsGrowsTheBox)
{
    FBox2D Box;
    // The first point replaces the zero corners of an invalid box. If it merely extended them, Min
    // would stay at (0, 0).
    Box += FVector2D(3.0, 4.0);
    EXPECT_TRUE(Box.bIsValid);
    EXPECT_EQ(Box.Min, FVector2D(3.0, 4.0));
    EXPECT_EQ(Box.Max, FVector2D(3.0, 4.0));
    // Once valid, the box grows per axis: X widens at the minimum and Y at the maximum, so each
    // corner can mix coordinates of different points.
    Box += FVector2D(-1.0, 10.0);
    EXPECT_EQ(Box.Min, FVector2D(-1.0, 4.0));
    EXPECT_EQ(Box.Max, FVector2D(3.0, 10.0));
}
