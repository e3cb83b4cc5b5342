// The game character's floor search (the engine's search with the game's floor distance: a capsule sweep and,
// when needed, a line trace along the down direction) on stages of growing size at the same local density.

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCharacter.h"
#include "ZVCharacterMovementComponent.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double PlatformSpacingY = 400.0; // world units between platform centres across the stage
constexpr double PlatformSpacingZ = 300.0; // and up the stage
constexpr double PlatformHalfWidth = 150.0;
constexpr double PlatformHalfThickness = 20.0;

/** A square grid of platforms: the stage grows, the neighbourhood of any point does not. */
UWorld* MakeStage(int64 NumBoxes)
{
    UWorld* World = UWorld::CreateWorld();
    const int64 Side = static_cast<int64>(std::ceil(std::sqrt(static_cast<double>(NumBoxes))));
    AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass());
    for (int64 Index = 0; Index < NumBoxes; ++Index)
    {
        UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
        Box->SetBoxExtent(FVector(500.0, PlatformHalfWidth, PlatformHalfThickness));
        Box->Mobility = EComponentMobility::Static;
        Box->SetWorldLocation(FVector(0.0, (Index % Side) * PlatformSpacingY, (Index / Side) * PlatformSpacingZ));
        Box->RegisterComponent();
    }
    return World;
}

void FloorSearch(benchmark::State& State)
{
    UWorld* World = MakeStage(State.range(0));
    // A character standing on a platform in the middle of the stage.
    const double Side = std::ceil(std::sqrt(static_cast<double>(State.range(0))));
    const double Middle = std::floor(Side / 2.0);
    const FVector Standing(0.0, Middle * PlatformSpacingY, Middle * PlatformSpacingZ + PlatformHalfThickness + 96.0 + 2.15);
    AZVCharacter* Character = World->SpawnActor<AZVCharacter>(AZVCharacter::StaticClass(), Standing);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    FFindFloorResult Floor;
    for (auto _ : State)
    {
        Movement->FindFloor(Standing, Floor, false);
        benchmark::DoNotOptimize(Floor.FloorDist);
    }
    if (!Floor.IsWalkableFloor())
    {
        State.SkipWithError("no floor found");
    }
}
} // namespace

BENCHMARK(FloorSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
