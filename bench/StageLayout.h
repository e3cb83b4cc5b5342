#pragma once

// The stage that the collision benchmarks share: platforms on a jittered grid, so that a stage of any size has
// the same local density, and one stage kept per size.

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <cmath>
#include <memory>
#include <random>

namespace BenchStage
{
constexpr double PlatformSpacingY = 400.0; // world units between platform centres across the stage
constexpr double PlatformSpacingZ = 300.0; // and up the stage
constexpr double PlatformDepth = 500.0;    // half extent along X: platforms span the play plane
constexpr int32 NumQueries = 4096;         // query starts cycled through by each benchmark
constexpr double NeighbourhoodHalfWidth = 1000.0;  // world units: about a screen, where a match's characters are
constexpr double NeighbourhoodHalfHeight = 600.0;

/** Where which the queries start: anywhere on the stage, or in one screen-sized neighbourhood. */
enum class EQuerySpread
{
    WholeStage,
    Neighbourhood
};

/** One platform: its centre on the play plane, half sizes and turn about X. */
struct FPlatform
{
    double Y;
    double Z;
    double HalfWidth;
    double HalfHeight;
    double AngleDegrees;
};

struct FLayout
{
    int32 Columns = 0;
    int32 Rows = 0;
    TArray<FPlatform> Platforms;

    double Width() const { return Columns * PlatformSpacingY; }
    double Height() const { return Rows * PlatformSpacingZ; }
};

/** NumBoxes platforms of assorted sizes and slopes on a square grid; Random goes on to place the queries. */
inline FLayout MakeLayout(int32 NumBoxes, std::mt19937& Random)
{
    std::uniform_real_distribution<double> HalfWidth(50.0, 250.0);
    std::uniform_real_distribution<double> HalfHeight(10.0, 40.0);
    std::uniform_real_distribution<double> Jitter(-60.0, 60.0);
    constexpr double Angles[] = {0.0, 0.0, 0.0, 15.0, -15.0, 30.0};
    std::uniform_int_distribution<int32> AnglePick(0, 5);

    FLayout Layout;
    Layout.Columns = static_cast<int32>(std::ceil(std::sqrt(double(NumBoxes))));
    Layout.Rows = (NumBoxes + Layout.Columns - 1) / Layout.Columns;
    for (int32 Index = 0; Index < NumBoxes; ++Index)
    {
        FPlatform Platform;
        Platform.Y = (Index % Layout.Columns) * PlatformSpacingY + Jitter(Random);
        Platform.Z = (Index / Layout.Columns) * PlatformSpacingZ + Jitter(Random);
        Platform.HalfWidth = HalfWidth(Random);
        Platform.HalfHeight = HalfHeight(Random);
        Platform.AngleDegrees = Angles[AnglePick(Random)];
        Layout.Platforms.Add(Platform);
    }
    return Layout;
}

/** The stage of a benchmark size, built on first use and kept: building the 10^5 stage costs more than the
 *  runs that use it. */
template <typename TStage>
const TStage& GetStage(int32 NumBoxes)
{
    static std::unique_ptr<TStage> Stages[3];
    const int32 Slot = NumBoxes <= 1000 ? 0 : NumBoxes <= 10000 ? 1 : 2;
    if (!Stages[Slot])
    {
        Stages[Slot] = std::make_unique<TStage>(NumBoxes);
    }
    return *Stages[Slot];
}
} // namespace BenchStage
