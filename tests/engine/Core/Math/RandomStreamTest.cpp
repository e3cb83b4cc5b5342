/*
 * Checks the seeded generator: the range of its draws, that a sequence can be repeated, the seed
 * arithmetic and the integer ranges. A draw advances the seed, so the order of calls within a test
 * decides the values it sees.
 */
#include "Math/RandomStream.h"

#include <gtest/gtest.h>

TEST(RandomStream, DrawsLieInTheHalfOpenUnitInterval)
{
    FRandomStream Stream(12345);
    double Sum = 0.0;
    // The extremes start at the opposite ends of the interval, so the draws move them inward from
    // there.
    float Lowest = 1.0f;
    float Highest = 0.0f;
    constexpr int32 Draws = 100000;
    for (int32 I = 0; I < Draws; ++I)
    {
        const float F = Stream.GetFraction();
        // ASSERT stops at the first bad draw instead of reporting up to 100000 failures.
        ASSERT_GE(F, 0.0f);
        ASSERT_LT(F, 1.0f);
        Lowest = FMath::Min(Lowest, F);
        Highest = FMath::Max(Highest, F);
        Sum += F;
    }
    // Loose sanity bounds on a uniform generator, not a statistical test.
    EXPECT_NEAR(Sum / Draws, 0.5, 0.01);
    EXPECT_LT(Lowest, 0.001f);
    EXPECT_GT(Highest, 0.999f);
}

TEST(RandomStream, SameSeedGivesTheSameSequenceAndResetRestartsIt)
{
    FRandomStream A(77);
    FRandomStream B;
    B.Initialize(77);
    float First[8];
    for (float& F : First)
    {
        F = A.FRand();
        // A uses FRand and B uses GetFraction, so this also proves that both names draw from the
        // same sequence, and that Initialize matches the seeding constructor.
        EXPECT_EQ(F, B.GetFraction());
    }
    A.Reset();
    // Read before the next draw, because a draw moves the current seed on while the initial seed
    // stays.
    EXPECT_EQ(A.GetCurrentSeed(), 77);
    EXPECT_EQ(A.GetInitialSeed(), 77);
    for (const float F : First)
    {
        EXPECT_EQ(A.GetFraction(), F);
    }

    FRandomStream Other(78);
    A.Reset();
    EXPECT_NE(A.GetFraction(), Other.GetFraction());
}

TEST(RandomStream, SeedAdvancesByTheEnginesLinearCongruence)
{
    // Golden values: seed 0 -> 907633515 -> 2641306770 (wrapping past the int32 range).
    FRandomStream Stream(0);
    EXPECT_EQ(Stream.GetCurrentSeed(), 0);
    // The fraction follows the new seed divided by 2^32: 907633515 / 4294967296 is about 0.21132.
    EXPECT_FLOAT_EQ(Stream.GetFraction(), 0.2113248109817505f);
    EXPECT_EQ(Stream.Seed, 907633515u);
    EXPECT_FLOAT_EQ(Stream.GetFraction(), 0.6149771213531494f);
    EXPECT_EQ(Stream.Seed, 2641306770u);
    // The same 32 bits read as signed: 2641306770 - 4294967296 = -1653660526.
    EXPECT_EQ(Stream.GetCurrentSeed(), -1653660526);
    EXPECT_EQ(Stream.InitialSeed, 0);
}

TEST(RandomStream, IntegerRangesAreInclusive)
{
    FRandomStream Stream(3);
    bool bSawMin = false;
    bool bSawMax = false;
    // Only five values are possible, so 1000 draws are ample to meet both ends. With a fixed seed
    // the outcome is the same on each run.
    for (int32 I = 0; I < 1000; ++I)
    {
        const int32 V = Stream.RandRange(-2, 2);
        ASSERT_GE(V, -2);
        ASSERT_LE(V, 2);
        bSawMin |= V == -2;
        bSawMax |= V == 2;
    }
    EXPECT_TRUE(bSawMin);
    EXPECT_TRUE(bSawMax);
    // An empty range gives 0.
    EXPECT_EQ(Stream.RandHelper(0), 0);
}
