/*
 * Checks the scalar helpers of FMath and the tolerance constants against fixed expected values.
 * Return types matter as much as values here: static_assert pins which precision a call resolves
 * to, while the runtime checks cover signs, halves, zero divisors and wrapped angles. The longer
 * sets of inputs sit in local case tables, and SCOPED_TRACE names the failing row.
 */
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

TEST(MathUtility, ToleranceConstantsAreTheEnginesSinglePrecisionValues)
{
    // Exact equality is intended: the constants are floats, so widening one to double gives a
    // value slightly off the decimal literal, and comparisons near the limit depend on that.
    EXPECT_EQ(KINDA_SMALL_NUMBER, 1.e-4f);
    EXPECT_EQ(SMALL_NUMBER, 1.e-8f);
    EXPECT_EQ(UE_KINDA_SMALL_NUMBER, KINDA_SMALL_NUMBER);
    EXPECT_EQ(UE_SMALL_NUMBER, SMALL_NUMBER);
    EXPECT_EQ(BIG_NUMBER, 3.4e+38f);
    // decltype of a named constant includes its const, hence const float rather than float. A
    // change of either type would silently change the precision of expressions that use the
    // constant.
    static_assert(std::is_same_v<decltype(UE_PI), const float>);
    static_assert(std::is_same_v<decltype(UE_DOUBLE_PI), const double>);
}

TEST(MathUtility, FmodKeepsTheSignOfTheDividendAndGivesZeroForAZeroDivisor)
{
    struct FCase
    {
        double X, Y, Expected;
    };
    // The result takes the sign of X, whatever the sign of Y: -720.5 is -2 * 360 - 0.5, which
    // leaves -0.5. The last row needs a special case in Fmod, because std::fmod gives NaN for a
    // zero divisor.
    const FCase Cases[] = {{5.5, 2.0, 1.5}, {-5.5, 2.0, -1.5}, {5.5, -2.0, 1.5}, {-720.5, 360.0, -0.5}, {3.0, 0.0, 0.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "Fmod(" << Case.X << ", " << Case.Y << ")");
        EXPECT_DOUBLE_EQ(FMath::Fmod(Case.X, Case.Y), Case.Expected);
        // The same rows run through the float arguments too, so both precisions must agree on
        // signs and on the zero divisor.
        EXPECT_FLOAT_EQ(FMath::Fmod(static_cast<float>(Case.X), static_cast<float>(Case.Y)), static_cast<float>(Case.Expected));
    }
}

TEST(MathUtility, NearlyZeroAndNearlyEqualDefaultToOneHundredMillionth)
{
    // The default limit lies between 5e-9 and 2e-8, and the sign of the value does not matter.
    EXPECT_TRUE(FMath::IsNearlyZero(5e-9));
    EXPECT_FALSE(FMath::IsNearlyZero(2e-8));
    EXPECT_TRUE(FMath::IsNearlyZero(-5e-9f));
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-8));
    // Mixed precision resolves to double.
    EXPECT_TRUE(FMath::IsNearlyZero(5e-5, KINDA_SMALL_NUMBER));
    // The gap is about 1e-3, ten times the tolerance passed, so the call must fail even with the
    // float argument widened.
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.001f, KINDA_SMALL_NUMBER));
}

TEST(MathUtility, MixedPrecisionMinMaxClampWorkInDouble)
{
    // These check the deduced type only; decltype does not evaluate the call. A float beside a
    // double gives double, an int beside a float gives float, and two ints stay int.
    static_assert(std::is_same_v<decltype(FMath::Max(1.0f, 2.0)), double>);
    static_assert(std::is_same_v<decltype(FMath::Min(1, 2.0f)), float>);
    static_assert(std::is_same_v<decltype(FMath::Max(1, 2)), int>);
    EXPECT_EQ(FMath::Max(1.0f, 2.5), 2.5);
    EXPECT_EQ(FMath::Min(-1, 2.5), -1.0);
    // Three different argument types in one call: 7.5 is cut to the upper bound 5, and the result
    // is compared as a double.
    EXPECT_EQ(FMath::Clamp(7.5, 0, 5.0f), 5.0);
    EXPECT_EQ(FMath::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(FMath::Clamp(3.0, 0.0, 5.0), 3.0);
}

TEST(MathUtility, RoundingRoundsHalvesUpAndFloorsTowardNegativeInfinity)
{
    EXPECT_EQ(FMath::RoundToInt(2.5f), 3);
    // A half goes up, not away from zero: floor(-2.5 + 0.5) is -2, while floor(-2.6 + 0.5) =
    // floor(-2.1) is -3. std::round would give -3 for both.
    EXPECT_EQ(FMath::RoundToInt(-2.5f), -2);
    EXPECT_EQ(FMath::RoundToInt(-2.6), -3);
    EXPECT_EQ(FMath::FloorToInt(-0.5f), -1);
    EXPECT_EQ(FMath::FloorToInt(1.999), 1);
    // Truncation drops the fraction toward zero, so -1.9 becomes -1 where a floor would give -2.
    EXPECT_EQ(FMath::TruncToInt(-1.9f), -1);
    EXPECT_EQ(FMath::CeilToInt(1.1), 2);
}

TEST(MathUtility, SmallHelpersBehaveAsTheEngines)
{
    EXPECT_EQ(FMath::Sign(-3.5), -1.0);
    // Zero has its own result, so Sign can return three values and not just -1 or 1.
    EXPECT_EQ(FMath::Sign(0.0), 0.0);
    EXPECT_EQ(FMath::Sign(2), 1);
    EXPECT_EQ(FMath::Abs(-4), 4);
    EXPECT_EQ(FMath::Square(-3.0), 9.0);
    EXPECT_DOUBLE_EQ(FMath::InvSqrt(4.0), 0.5);
    // An integer argument must be worked in double; an integer result would lose the fraction of
    // 1.414.
    EXPECT_DOUBLE_EQ(FMath::Sqrt(2), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
    EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_DOUBLE_PI), 180.0);
    EXPECT_DOUBLE_EQ(FMath::DegreesToRadians(90.0), UE_DOUBLE_HALF_PI);
    EXPECT_FLOAT_EQ(FMath::DegreesToRadians(180.0f), UE_PI);
    EXPECT_TRUE(FMath::IsNaN(std::nan("")));
    EXPECT_FALSE(FMath::IsFinite(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(FMath::IsFinite(1.0f));
}

// FixedTurn works in single precision and returns the ClampAxis form [0, 360).
TEST(MathUtility, FixedTurnTurnsTheShorterWayByAtMostTheStepMagnitude)
{
    struct FCase
    {
        const char* What;
        float Current, Desired, Rate, Expected;
    };
    // Rows hold current, desired, step and result. From 350 to 10 the shorter way is 20 degrees
    // up, so a step of 5 gives 355 and a step of 30 stops at 10. From 355 a step of 10 passes 360
    // and comes back as 5. The last two rows fix the tie at a distance of exactly 180: the turn
    // goes down from 0 (to 350) and up from 180 (to 190).
    const FCase Cases[] = {
        {"step 0 keeps current", 10.f, 50.f, 0.f, 10.f},
        {"step 0 keeps current, clamped", 370.f, 50.f, 0.f, 10.f},
        {"step 0 keeps current, negative clamped", -30.f, 50.f, 0.f, 330.f},
        {"step 360 jumps to desired", 10.f, 50.f, 360.f, 50.f},
        {"step above 360 jumps to desired, clamped", 10.f, -50.f, 400.f, 310.f},
        {"limited by the step", 10.f, 50.f, 15.f, 25.f},
        {"limited by the distance", 10.f, 50.f, 100.f, 50.f},
        {"down, limited by the step", 50.f, 10.f, 15.f, 35.f},
        {"up across 360", 350.f, 10.f, 5.f, 355.f},
        {"up across 360, reaching desired", 350.f, 10.f, 30.f, 10.f},
        {"up across 360 and past 0", 355.f, 10.f, 10.f, 5.f},
        {"down across 0", 10.f, 350.f, 5.f, 5.f},
        {"down across 0 and past it", 5.f, 350.f, 10.f, 355.f},
        {"down across 0, reaching desired", 10.f, 350.f, 30.f, 350.f},
        {"unnormalised inputs", -10.f, 370.f, 5.f, 355.f},
        {"negative step uses its magnitude", 10.f, 50.f, -15.f, 25.f},
        {"negative step across 360", 350.f, 10.f, -5.f, 355.f},
        {"negative step below -360 is still a step", 10.f, 50.f, -400.f, 50.f},
        {"exactly opposite from below turns down", 0.f, 180.f, 10.f, 350.f},
        {"exactly opposite from above turns up", 180.f, 0.f, 10.f, 190.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // A negative step does not reverse the turn: 10 toward 50 with -15 gives 25, just as +15
        // does. A step of zero still brings the current angle into range, so 370 comes back as 10.
        const float Result = FMath::FixedTurn(Case.Current, Case.Desired, Case.Rate);
        static_assert(std::is_same_v<decltype(FMath::FixedTurn(Case.Current, Case.Desired, Case.Rate)), float>);
        EXPECT_FLOAT_EQ(Result, Case.Expected);
        EXPECT_GE(Result, 0.f);
        // The upper bound is strict, so a full turn must be returned as 0 and not as 360.
        EXPECT_LT(Result, 360.f);
    }
}

TEST(MathUtility, ExplicitTypeArgumentsPickTheOneTypeOverload)
{
    // Naming the type forces the arguments into it, so a double beside a float no longer raises
    // the result to double. Without the explicit argument, as in the Lerp line, the mixed call
    // gives double.
    static_assert(std::is_same_v<decltype(FMath::Max<float>(1.0f, 2.0)), float>);
    static_assert(std::is_same_v<decltype(FMath::Clamp<float>(1.0, 0.0f, 2.0)), float>);
    static_assert(std::is_same_v<decltype(FMath::Lerp(1.0f, 3.0, 0.5f)), double>);
    EXPECT_EQ(FMath::Max<float>(1.0f, 2.5), 2.5f);
    EXPECT_DOUBLE_EQ(FMath::Lerp(1.0f, 3.0, 0.5f), 2.0);
}
