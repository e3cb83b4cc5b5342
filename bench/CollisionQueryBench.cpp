// The engine's scene queries (UWorld::SweepSingleByChannel and LineTraceSingleByChannel) against stages of
// 10^3 to 10^5 static box components at the same local density: the cost per query should stay flat as the
// stage grows. The floor search stands for a character's: one capsule sweep down and one line trace down.

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace
{
constexpr double PlatformSpacingY = 400.0; // world units between platform centres across
constexpr double PlatformSpacingZ = 300.0; // and up
constexpr int32 BoxesPerActor = 100;       // actors of a level hold several boxes each
constexpr double SweepLength = 10.0;       // a character's move in one step
constexpr double TraceLength = 200.0;
constexpr double FloorSweepLength = 47.4;  // the walking floor search: step height plus the floor band
constexpr double FloorTraceLength = 88.0 + 47.4; // from the capsule's centre: half height plus the same
constexpr double StandingGap = 2.0;        // a walking character hovers this far over its floor
constexpr int32 NumQueries = 4096;
constexpr float CapsuleRadius = 34.f;
constexpr float CapsuleHalfHeight = 88.f;
constexpr double NeighbourhoodHalfWidth = 1000.0; // world units: about a screen, where a match's characters are
constexpr double NeighbourhoodHalfHeight = 600.0;

struct FStage
{
    explicit FStage(int32 NumBoxes) : World(UWorld::CreateWorld()), Random(static_cast<uint32>(NumBoxes))
    {
        Columns = static_cast<int32>(std::ceil(std::sqrt(double(NumBoxes))));
        Rows = (NumBoxes + Columns - 1) / Columns;
        AddBoxes(NumBoxes);
        const FVector2D StageSize(Columns * PlatformSpacingY, Rows * PlatformSpacingZ);
        PlaceMovingQueries(FVector2D(0.0, 0.0), StageSize, Starts, Directions);
        const FVector2D Middle = StageSize * 0.5;
        const FVector2D HalfSize(NeighbourhoodHalfWidth, NeighbourhoodHalfHeight);
        PlaceMovingQueries(Middle - HalfSize, Middle + HalfSize, LocalStarts, LocalDirections);
        PlaceStandingQueries();
    }

    void AddBoxes(int32 NumBoxes)
    {
        std::uniform_real_distribution<double> HalfWidth(50.0, 250.0);
        std::uniform_real_distribution<double> HalfHeight(10.0, 40.0);
        std::uniform_real_distribution<double> Jitter(-60.0, 60.0);
        constexpr double Angles[] = {0.0, 0.0, 0.0, 15.0, -15.0, 30.0};
        std::uniform_int_distribution<int32> AnglePick(0, 5);
        AActor* Owner = nullptr;
        for (int32 Index = 0; Index < NumBoxes; ++Index)
        {
            if (Index % BoxesPerActor == 0)
            {
                Owner = World->SpawnActor<AActor>(AActor::StaticClass());
            }
            const FVector Center(0.0, (Index % Columns) * PlatformSpacingY + Jitter(Random),
                                 (Index / Columns) * PlatformSpacingZ + Jitter(Random));
            const double Angle = Angles[AnglePick(Random)] * std::numbers::pi / 180.0;
            UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
            Box->SetBoxExtent(FVector(500.0, HalfWidth(Random), HalfHeight(Random)));
            Box->SetWorldLocationAndRotation(Center, FQuat(FVector::ForwardVector, Angle));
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

// Built once per size and kept: building the 10^5 stage costs more than the runs that use it.
const FStage& GetStage(int32 NumBoxes)
{
    static std::unique_ptr<FStage> Stages[3];
    const int32 Slot = NumBoxes <= 1000 ? 0 : NumBoxes <= 10000 ? 1 : 2;
    if (!Stages[Slot])
    {
        Stages[Slot] = std::make_unique<FStage>(NumBoxes);
    }
    return *Stages[Slot];
}

enum class EQuerySpread
{
    WholeStage,
    Neighbourhood
};

template <EQuerySpread Spread>
void BM_CapsuleSweep(benchmark::State& State)
{
    const FStage& Stage = GetStage(static_cast<int32>(State.range(0)));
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
    const FStage& Stage = GetStage(static_cast<int32>(State.range(0)));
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
    const FStage& Stage = GetStage(static_cast<int32>(State.range(0)));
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
