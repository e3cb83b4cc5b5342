/*
 * Exercises the value that an input action carries, a vector read through a type that decides how
 * many components count, and the modifiers that transform it. The value tests build one directly
 * and read it back through the typed getters. The modifier tests create a modifier object, change
 * its public settings and send a value through ModifyRaw, with a null player input and a zero time
 * step.
 */
#include "InputActionValue.h"
#include "InputModifiers.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The components differ from each other and from zero, so a dropped, swapped or copied one changes
// the result.
const FVector OneTwoThree(1.0, 2.0, 3.0);

struct FTypeCase
{
    EInputActionValueType Type;
    FVector Kept;
};
} // namespace

// The cut happens on construction: an Axis2D value built from (1, 2, 3) reads back as (1, 2, 0),
// and both Boolean and Axis1D keep X alone.
TEST(InputActionValue, KeepsOnlyTheComponentsOfItsType)
{
    const FTypeCase Cases[] = {
        {EInputActionValueType::Boolean, FVector(1.0, 0.0, 0.0)},
        {EInputActionValueType::Axis1D, FVector(1.0, 0.0, 0.0)},
        {EInputActionValueType::Axis2D, FVector(1.0, 2.0, 0.0)},
        {EInputActionValueType::Axis3D, OneTwoThree},
    };
    for (const FTypeCase& Case : Cases)
    {
        const FInputActionValue Value(Case.Type, OneTwoThree);
        EXPECT_EQ(Value.GetValueType(), Case.Type);
        EXPECT_EQ(Value.Get<FVector>(), Case.Kept) << static_cast<int>(Case.Type);
    }
}

TEST(InputActionValue, ReadsAsEachType)
{
    const FInputActionValue Value(FVector(-0.5, 2.0, 3.0));
    EXPECT_TRUE(Value.Get<bool>());
    EXPECT_FLOAT_EQ(Value.Get<float>(), -0.5f);
    EXPECT_EQ(Value.Get<FVector2D>(), FVector2D(-0.5, 2.0));
    // All three components count for a value built from a vector: 0.25 + 4 + 9 = 13.25.
    EXPECT_FLOAT_EQ(Value.GetMagnitudeSq(), 13.25f);
    EXPECT_FLOAT_EQ(Value.GetMagnitude(), std::sqrt(13.25f));
    EXPECT_FALSE(FInputActionValue(false).Get<bool>());
    EXPECT_EQ(FInputActionValue(true).Get<float>(), 1.0f);
}

TEST(InputActionValue, NonZeroMeansReachingTheTolerance)
{
    EXPECT_FALSE(FInputActionValue(0.0f).IsNonZero());
    // The size is compared and the sign ignored: half of KINDA_SMALL_NUMBER is still zero, while
    // twice that amount below zero is not.
    EXPECT_FALSE(FInputActionValue(KINDA_SMALL_NUMBER * 0.5f).IsNonZero());
    EXPECT_TRUE(FInputActionValue(-KINDA_SMALL_NUMBER * 2.0f).IsNonZero());
    // A tolerance passed in replaces the default, so 0.3 counts as zero against 0.5.
    EXPECT_FALSE(FInputActionValue(0.3f).IsNonZero(0.5f));
    EXPECT_FALSE(FInputActionValue(0.0f).Get<bool>());
}

TEST(InputActionValue, SumKeepsTheLargerTypeAndResetKeepsTheType)
{
    // A one-component operand adds to X only: 0.25 + 1 = 1.25, and Y stays -1.
    FInputActionValue Sum = FInputActionValue(0.25f) + FInputActionValue(FVector2D(1.0, -1.0));
    EXPECT_EQ(Sum.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_EQ(Sum.Get<FVector2D>(), FVector2D(1.25, -1.0));
    // True adds as 1.0, giving 1.25 + 1 = 2.25 in X. The narrower operand does not narrow the sum.
    Sum += FInputActionValue(true);
    EXPECT_EQ(Sum.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_EQ(Sum.Get<FVector2D>(), FVector2D(2.25, -1.0));
    Sum.Reset();
    EXPECT_EQ(Sum, FInputActionValue(FVector2D(0.0, 0.0)));
}

namespace
{
struct FSwizzleCase
{
    EInputAxisSwizzle Order;
    FVector Expected;
};
} // namespace

TEST(InputModifiers, SwizzleReordersComponents)
{
    // Each letter names the source of the component in its place: ZXY puts old Z in X, old X in Y
    // and old Y in Z, so (1, 2, 3) becomes (3, 1, 2). YZX and ZXY undo each other, so a swizzle
    // applied in the wrong direction would fail on both.
    const FSwizzleCase Cases[] = {
        {EInputAxisSwizzle::YXZ, FVector(2.0, 1.0, 3.0)}, {EInputAxisSwizzle::ZYX, FVector(3.0, 2.0, 1.0)},
        {EInputAxisSwizzle::XZY, FVector(1.0, 3.0, 2.0)}, {EInputAxisSwizzle::YZX, FVector(2.0, 3.0, 1.0)},
        {EInputAxisSwizzle::ZXY, FVector(3.0, 1.0, 2.0)},
    };
    UInputModifierSwizzleAxis* Swizzle = NewObject<UInputModifierSwizzleAxis>();
    // Checked before the loop overwrites it; the next test relies on this default.
    EXPECT_EQ(Swizzle->Order, EInputAxisSwizzle::YXZ);
    for (const FSwizzleCase& Case : Cases)
    {
        Swizzle->Order = Case.Order;
        EXPECT_EQ(Swizzle->ModifyRaw(nullptr, FInputActionValue(OneTwoThree), 0.0f).Get<FVector>(), Case.Expected)
            << static_cast<int>(Case.Order);
    }
}

TEST(InputModifiers, SwizzleIntoAComponentBeyondTheTypeDropsTheValue)
{
    UInputModifierSwizzleAxis* Swizzle = NewObject<UInputModifierSwizzleAxis>();
    // The default order moves the 1 into Y and the empty Y into X. The result is still Axis1D,
    // which keeps X alone, so nothing is left.
    const FInputActionValue Swizzled = Swizzle->ModifyRaw(nullptr, FInputActionValue(1.0f), 0.0f);
    EXPECT_EQ(Swizzled.GetValueType(), EInputActionValueType::Axis1D);
    EXPECT_FALSE(Swizzled.IsNonZero());
}

TEST(InputModifiers, NegateFlipsTheChosenComponents)
{
    UInputModifierNegate* Negate = NewObject<UInputModifierNegate>();
    EXPECT_EQ(Negate->ModifyRaw(nullptr, FInputActionValue(OneTwoThree), 0.0f).Get<FVector>(), -OneTwoThree);
    // The flags for X and Z stay on by default, as the check above shows, so only Y keeps its
    // sign.
    Negate->bY = false;
    EXPECT_EQ(Negate->ModifyRaw(nullptr, FInputActionValue(OneTwoThree), 0.0f).Get<FVector>(), FVector(-1.0, 2.0, -3.0));
}

TEST(InputModifiers, ScalarScalesEachComponent)
{
    UInputModifierScalar* Scalar = NewObject<UInputModifierScalar>();
    EXPECT_EQ(Scalar->ModifyRaw(nullptr, FInputActionValue(OneTwoThree), 0.0f).Get<FVector>(), OneTwoThree);
    Scalar->Scalar = FVector(2.0, -1.0, 0.5);
    // The result stays two-dimensional: 1 * 2 = 2 and 2 * -1 = -2, while the Z factor of 0.5 has
    // nothing to scale.
    const FInputActionValue Scaled = Scalar->ModifyRaw(nullptr, FInputActionValue(FVector2D(1.0, 2.0)), 0.0f);
    EXPECT_EQ(Scaled, FInputActionValue(FVector2D(2.0, -2.0)));
}
