// The engine's scene queries (UWorld::SweepSingleByChannel and LineTraceSingleByChannel) against stages of
// 10^3 to 10^5 static box components at the same local density: the cost per query should stay flat as the
// stage grows. The floor search stands for a character's: one capsule sweep down and one line trace down.

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "StageLayout.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace
{
using namespace BenchStage;

constexpr int32 BoxesPerActor = 100;       // actors of a level hold several boxes each
constexpr double SweepLength = 10.0;       // a character's move in one step
constexpr double TraceLength = 200.0;
constexpr double FloorSweepLength = 47.4;  // the walking floor search: step height plus the floor band
constexpr double FloorTraceLength = 88.0 + 47.4; // from the capsule's centre: half height plus the same
constexpr double StandingGap = 2.0;        // a walking character hovers this far over its floor
constexpr float CapsuleRadius = 34.f;
constexpr float CapsuleHalfHeight = 88.f;

struct FStage
{
    explicit FStage(int32 NumBoxes) : World(UWorld::CreateWorld()), Random(static_cast<uint32>(NumBoxes))
    {
        const FLayout Layout = MakeLayout(NumBoxes, Random);
        Columns = Layout.Columns;
        Rows = Layout.Rows;
        AddBoxes(Layout);
        const FVector2D StageSize(Layout.Width(), Layout.Height());
        PlaceMovingQueries(FVector2D(0.0, 0.0), StageSize, Starts, Directions);
        const FVector2D Middle = StageSize * 0.5;
        const FVector2D HalfSize(NeighbourhoodHalfWidth, NeighbourhoodHalfHeight);
        PlaceMovingQueries(Middle - HalfSize, Middle + HalfSize, LocalStarts, LocalDirections);
        PlaceStandingQueries();
    }

    void AddBoxes(const FLayout& Layout)
    {
        AActor* Owner = nullptr;
        for (int32 Index = 0; Index < Layout.Platforms.Num(); ++Index)
        {
            if (Index % BoxesPerActor == 0)
            {
                Owner = World->SpawnActor<AActor>(AActor::StaticClass());
            }
            const FPlatform& Platform = Layout.Platforms[Index];
            UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
            Box->SetBoxExtent(FVector(PlatformDepth, Platform.HalfWidth, Platform.HalfHeight));
            Box->SetWorldLocationAndRotation(FVector(0.0, Platform.Y, Platform.Z),
                                             FQuat(FVector::ForwardVector, Platform.AngleDegrees * std::numbers::pi / 180.0));
            Box->Mobility = EComponentMobility::Static;
            Box->RegisterComponent();
        }
    }

    // Starts in free space between Min and Max (Y, Z), each with a direction of its own.
    void PlaceMovingQueries(const FVector2D& Min, const FVector2D& Max, TArray<FVector>& OutStarts,
                            TArray<FVector>& OutDirections)
    {
        std::uniform_real_distribution<double> Across(Min.X, Max.X);
        std::uniform_real_distribution<double> Up(Min.Y, Max.Y);
        std::uniform_real_distribution<double> Turn(0.0, 2.0 * std::numbers::pi);
        while (OutStarts.Num() < NumQueries)
        {
            const FVector Start(0.0, Across(Random), Up(Random));
            if (!World->OverlapBlockingTestByChannel(Start, FQuat::Identity, ECC_Pawn, Capsule()))
            {
                const double Angle = Turn(Random);
                OutStarts.Add(Start);
                OutDirections.Add(FVector(0.0, std::cos(Angle), std::sin(Angle)));
            }
        }
    }

    // Characters standing on platforms: dropped from above a random spot until they land, then lifted by the
    // standing gap.
    void PlaceStandingQueries()
    {
        std::uniform_real_distribution<double> Across(0.0, Columns * PlatformSpacingY);
        std::uniform_real_distribution<double> Up(0.0, Rows * PlatformSpacingZ);
        while (StandingStarts.Num() < NumQueries)
        {
            const FVector Above(0.0, Across(Random), Up(Random));
            FHitResult Hit;
            if (!World->OverlapBlockingTestByChannel(Above, FQuat::Identity, ECC_Pawn, Capsule()) &&
                World->SweepSingleByChannel(Hit, Above, Above - FVector(0.0, 0.0, PlatformSpacingZ), FQuat::Identity,
                                            ECC_Pawn, Capsule()) &&
                Hit.IsValidBlockingHit())
            {
                StandingStarts.Add(Hit.Location + FVector(0.0, 0.0, StandingGap));
            }
        }
    }

    static FCollisionShape Capsule() { return FCollisionShape::MakeCapsule(CapsuleRadius, CapsuleHalfHeight); }

    UWorld* World = nullptr;
    std::mt19937 Random;
    int32 Columns = 0;
    int32 Rows = 0;
    TArray<FVector> Starts;
    TArray<FVector> Directions;
    TArray<FVector> LocalStarts;
    TArray<FVector> LocalDirections;
    TArray<FVector> StandingStarts;
};

template <EQuerySpread Spread>
void BM_CapsuleSweep(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const bool bLocal = Spread == EQuerySpread::Neighbourhood;
    const TArray<FVector>& Starts = bLocal ? Stage.LocalStarts : Stage.Starts;
    const TArray<FVector>& Directions = bLocal ? Stage.LocalDirections : Stage.Directions;
    const FCollisionShape Capsule = FStage::Capsule();
    const FCollisionQueryParams Params;
    int32 Query = 0;
    int64 NumHits = 0;
    for (auto _ : State)
    {
        const FVector Start = Starts[Query];
        FHitResult Hit;
        const bool bHit = Stage.World->SweepSingleByChannel(Hit, Start, Start + Directions[Query] * SweepLength,
                                                            FQuat::Identity, ECC_Pawn, Capsule, Params);
        benchmark::DoNotOptimize(Hit);
        NumHits += bHit ? 1 : 0;
        Query = (Query + 1) % NumQueries;
    }
    State.counters["HitRate"] = double(NumHits) / double(State.iterations());
}

template <EQuerySpread Spread>
void BM_LineTrace(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const bool bLocal = Spread == EQuerySpread::Neighbourhood;
    const TArray<FVector>& Starts = bLocal ? Stage.LocalStarts : Stage.Starts;
    const TArray<FVector>& Directions = bLocal ? Stage.LocalDirections : Stage.Directions;
    const FCollisionQueryParams Params;
    int32 Query = 0;
    int64 NumHits = 0;
    for (auto _ : State)
    {
        const FVector Start = Starts[Query];
        FHitResult Hit;
        const bool bHit = Stage.World->LineTraceSingleByChannel(Hit, Start, Start + Directions[Query] * TraceLength,
                                                                ECC_Visibility, Params);
        benchmark::DoNotOptimize(Hit);
        NumHits += bHit ? 1 : 0;
        Query = (Query + 1) % NumQueries;
    }
    State.counters["HitRate"] = double(NumHits) / double(State.iterations());
}

// The engine-level work of a walking character's floor search: a capsule sweep down, then a line trace down.
void BM_FloorSearch(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const FCollisionShape Capsule = FStage::Capsule();
    const FCollisionQueryParams Params;
    int32 Query = 0;
    int64 NumHits = 0;
    for (auto _ : State)
    {
        const FVector Start = Stage.StandingStarts[Query];
        FHitResult SweepHit;
        const bool bSweepHit = Stage.World->SweepSingleByChannel(
            SweepHit, Start, Start - FVector(0.0, 0.0, FloorSweepLength), FQuat::Identity, ECC_Pawn, Capsule, Params);
        FHitResult TraceHit;
        const bool bTraceHit = Stage.World->LineTraceSingleByChannel(
            TraceHit, Start, Start - FVector(0.0, 0.0, FloorTraceLength), ECC_Pawn, Params);
        benchmark::DoNotOptimize(SweepHit);
        benchmark::DoNotOptimize(TraceHit);
        NumHits += bSweepHit && bTraceHit ? 1 : 0;
        Query = (Query + 1) % NumQueries;
    }
    State.counters["HitRate"] = double(NumHits) / double(State.iterations());
}
} // namespace

// Spread over the whole stage the queries also measure the memory a larger stage spills out of the caches;
// gathered in a neighbourhood they measure the query's own cost.
BENCHMARK_TEMPLATE(BM_CapsuleSweep, EQuerySpread::WholeStage)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_CapsuleSweep, EQuerySpread::Neighbourhood)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_LineTrace, EQuerySpread::WholeStage)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_LineTrace, EQuerySpread::Neighbourhood)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FloorSearch)->Arg(1000)->Arg(10000)->Arg(100000);
