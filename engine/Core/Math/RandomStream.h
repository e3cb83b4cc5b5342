#pragma once

// The engine's seeded random stream: a 32-bit linear congruential generator, deterministic per seed.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

#include <bit>

struct FRandomStream
{
    /** Seed 0. */
    constexpr FRandomStream() = default;
    explicit constexpr FRandomStream(int32 InSeed) { Initialize(InSeed); }

    /** Sets the initial and the current seed. */
    constexpr void Initialize(int32 InSeed)
    {
        InitialSeed = InSeed;
        Seed = static_cast<uint32>(InSeed);
    }
    /** Back to the initial seed: the draws repeat from the start. */
    constexpr void Reset() const { Seed = static_cast<uint32>(InitialSeed); }

    constexpr int32 GetInitialSeed() const { return InitialSeed; }
    constexpr int32 GetCurrentSeed() const { return static_cast<int32>(Seed); }

    /**
     * Next draw in [0, 1): advances the seed, then takes its top 23 bits as the mantissa of a float in [1, 2)
     * and subtracts 1.
     */
    float GetFraction() const
    {
        MutateSeed();
        return std::bit_cast<float>(0x3F800000U | (Seed >> 9)) - 1.0f;
    }
    /** Same as GetFraction. */
    float FRand() const { return GetFraction(); }
    /** Next draw as the whole 32-bit seed. */
    uint32 GetUnsignedInt() const
    {
        MutateSeed();
        return Seed;
    }
    /** An integer in [0, A), or 0 when A <= 0. */
    int32 RandHelper(int32 A) const { return A > 0 ? FMath::TruncToInt(GetFraction() * static_cast<float>(A)) : 0; }
    /** An integer in [Min, Max]. */
    int32 RandRange(int32 Min, int32 Max) const { return Min + RandHelper(Max - Min + 1); }
    /** A float in [Min, Max). */
    float FRandRange(float Min, float Max) const { return Min + (Max - Min) * FRand(); }

    FString ToString() const { return FString::Printf("FRandomStream(InitialSeed=%d, Seed=%u)", InitialSeed, Seed); }

    int32 InitialSeed = 0;
    /** The current seed; draws advance it (also through const access, as in the engine). */
    mutable uint32 Seed = 0;

private:
    /** Seed = Seed * 196314165 + 907633515, wrapping in 32 bits. */
    constexpr void MutateSeed() const { Seed = (Seed * 196314165U) + 907633515U; }
};
