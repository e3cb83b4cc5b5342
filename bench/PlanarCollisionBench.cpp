// Character sweeps and raycasts through the planar scene on stages of growing size at the same local density:
// the cost per query should stay flat as the stage grows.

#include "Collision/Planar/PlanarScene.h"
#include "StageLayout.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace
{
using namespace BenchStage;

constexpr double CellSize = 256.0;         // about one platform
constexpr double SweepLength = 10.0;       // a character's move in one step
constexpr double RayLength = 200.0;
constexpr FPlanarVector NeighbourhoodHalfSize(NeighbourhoodHalfWidth, NeighbourhoodHalfHeight);

struct FStage
{
    explicit FStage(int32 NumBoxes) : Scene(CellSize)
    {
        std::mt19937 Random(static_cast<uint32>(NumBoxes));
        const FLayout Layout = MakeLayout(NumBoxes, Random);
        for (int32 Id = 0; Id < Layout.Platforms.Num(); ++Id)
        {
            const FPlatform& Platform = Layout.Platforms[Id];
            Scene.GetBroadphase().Insert(Id, FPlanarShape::MakeBox({Platform.Y, Platform.Z}, Platform.HalfWidth,
                                                                    Platform.HalfHeight, Platform.AngleDegrees));
        }
        Columns = Layout.Columns;
        Rows = Layout.Rows;
        PlaceQueries(Random);
    }

    // Starts in free space, like a character between platforms, each with a direction of its own: spread over
    // the whole stage, and gathered in one neighbourhood the size of a screen (as a match's characters are).
    void PlaceQueries(std::mt19937& Random)
    {
        const FPlanarVector StageSize(Columns * PlatformSpacingY, Rows * PlatformSpacingZ);
        PlaceQueries(Random, {0.0, 0.0}, StageSize, Starts, Directions);
        const FPlanarVector Middle = StageSize * 0.5;
        PlaceQueries(Random, Middle - NeighbourhoodHalfSize, Middle + NeighbourhoodHalfSize, LocalStarts, LocalDirections);
    }

    void PlaceQueries(std::mt19937& Random, const FPlanarVector& Min, const FPlanarVector& Max,
                      TArray<FPlanarVector>& OutStarts, TArray<FPlanarVector>& OutDirections)
    {
        std::uniform_real_distribution<double> Across(Min.Y, Max.Y);
        std::uniform_real_distribution<double> Up(Min.Z, Max.Z);
        std::uniform_real_distribution<double> Turn(0.0, 2.0 * 3.14159265358979323846);
        TArray<int32> Overlapping;
        while (OutStarts.Num() < NumQueries)
        {
            const FPlanarVector Start(Across(Random), Up(Random));
            Scene.OverlapIds(Character(Start), Overlapping);
            if (Overlapping.IsEmpty())
            {
                const double Angle = Turn(Random);
                OutStarts.Add(Start);
                OutDirections.Add({std::cos(Angle), std::sin(Angle)});
            }
        }
    }

    static FPlanarShape Character(const FPlanarVector& Center)
    {
        return FPlanarShape::MakeCapsule(Center, 42.0, 96.0, 0.0);
    }

    FPlanarScene Scene;
    int32 Columns = 0;
    int32 Rows = 0;
    TArray<FPlanarVector> Starts;
    TArray<FPlanarVector> Directions;
    TArray<FPlanarVector> LocalStarts;
    TArray<FPlanarVector> LocalDirections;
};

template <EQuerySpread Spread>
void BM_CapsuleSweep(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const bool bLocal = Spread == EQuerySpread::Neighbourhood;
    const TArray<FPlanarVector>& Starts = bLocal ? Stage.LocalStarts : Stage.Starts;
    const TArray<FPlanarVector>& Directions = bLocal ? Stage.LocalDirections : Stage.Directions;
    TArray<int32> Candidates;
    int32 Query = 0;
    int64 NumHits = 0;
    for (auto _ : State)
    {
        const FPlanarShape Capsule = FStage::Character(Starts[Query]);
        const FPlanarSceneHit Hit = Stage.Scene.SweepClosest(Capsule, Directions[Query] * SweepLength, Candidates);
        benchmark::DoNotOptimize(Hit);
        NumHits += Hit.IsBlocking() ? 1 : 0;
        Query = (Query + 1) % NumQueries;
    }
    State.counters["HitRate"] = double(NumHits) / double(State.iterations());
}

template <EQuerySpread Spread>
void BM_Raycast(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const bool bLocal = Spread == EQuerySpread::Neighbourhood;
    const TArray<FPlanarVector>& Starts = bLocal ? Stage.LocalStarts : Stage.Starts;
    const TArray<FPlanarVector>& Directions = bLocal ? Stage.LocalDirections : Stage.Directions;
    TArray<int32> Candidates;
    int32 Query = 0;
    int64 NumHits = 0;
    for (auto _ : State)
    {
        const FPlanarVector Start = Starts[Query];
        const FPlanarSceneHit Hit = Stage.Scene.RaycastClosest(Start, Start + Directions[Query] * RayLength, Candidates);
        benchmark::DoNotOptimize(Hit);
        NumHits += Hit.IsBlocking() ? 1 : 0;
        Query = (Query + 1) % NumQueries;
    }
    State.counters["HitRate"] = double(NumHits) / double(State.iterations());
}
} // namespace

// Spread over the whole stage the queries also measure the memory a larger stage spills out of the caches;
// gathered in a neighbourhood they measure the query's own cost.
BENCHMARK_TEMPLATE(BM_CapsuleSweep, EQuerySpread::WholeStage)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_CapsuleSweep, EQuerySpread::Neighbourhood)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_Raycast, EQuerySpread::WholeStage)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_Raycast, EQuerySpread::Neighbourhood)->Arg(1000)->Arg(10000)->Arg(100000);
