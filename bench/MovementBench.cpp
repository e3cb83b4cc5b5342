// The game character's movement on stages of 10^3 to 10^5 static boxes at the same local density: one
// capsule sweep, one whole movement update while walking and while falling, and a frame of many characters
// walking and jumping among each other. A walking update should cost at most a few sweeps, and no figure
// should grow with the stage or the crowd.

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "StageLayout.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCharacter.h"
#include "ZVCharacterMovementComponent.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <map>
#include <memory>
#include <numbers>
#include <random>

// Every allocation of the program is counted, so that a benchmark can report what its iterations allocate.
namespace
{
std::atomic<int64> NumAllocations{0};
}

// The replacements pair malloc with free, which the compiler cannot see through the operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t Size)
{
    NumAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* Memory = std::malloc(Size ? Size : 1))
    {
        return Memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}
void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}
#pragma GCC diagnostic pop

namespace
{
using namespace BenchStage;

/** Reports the allocations per iteration made since Before. */
void ReportAllocations(benchmark::State& State, int64 Before)
{
    State.counters["allocs"] =
        benchmark::Counter(static_cast<double>(NumAllocations.load() - Before), benchmark::Counter::kAvgIterations);
}

constexpr float FrameSeconds = 1.f / 60.f;
constexpr int32 BoxesPerActor = 100;     // actors of a level hold several boxes each
constexpr double CorridorHalfHeight = 450.0; // free space over the long floor, for walking and falling
constexpr double FloorHalfThickness = 20.0;
constexpr double StandingGap = 96.0 + 2.15; // the character's centre over its floor at rest
constexpr double WalkRunLength = 1500.0;    // walked before going back to the start
constexpr double FallHeight = 700.0;        // above the long floor, where falls start

/** The shared stage with a long floor across its middle and the space over it kept clear. */
struct FStage
{
    explicit FStage(int32 NumBoxes) : World(UWorld::CreateWorld()), Random(static_cast<uint32>(NumBoxes))
    {
        const FLayout Layout = MakeLayout(NumBoxes, Random);
        FloorZ = std::floor(Layout.Rows / 2.0) * PlatformSpacingZ;
        AddBoxes(Layout);
        const double Middle = Layout.Width() / 2.0;
        Start = FVector(0.0, Middle - WalkRunLength / 2.0, FloorZ + FloorHalfThickness + StandingGap);
        AddBox(FVector(0.0, Middle, FloorZ), FVector(PlatformDepth, WalkRunLength, FloorHalfThickness), 0.0);
        World->NotifyBeginPlay();
    }

    void AddBoxes(const FLayout& Layout)
    {
        for (int32 Index = 0; Index < Layout.Platforms.Num(); ++Index)
        {
            const FPlatform& Platform = Layout.Platforms[Index];
            // The corridor over the long floor stays clear; the stage around it is the same at every size.
            if (FMath::Abs(Platform.Z - FloorZ) < CorridorHalfHeight + Platform.HalfWidth + 200.0 &&
                FMath::Abs(Platform.Y - Layout.Width() / 2.0) < WalkRunLength + 300.0)
            {
                continue;
            }
            AddBox(FVector(0.0, Platform.Y, Platform.Z), FVector(PlatformDepth, Platform.HalfWidth, Platform.HalfHeight),
                   Platform.AngleDegrees);
        }
    }

    void AddBox(const FVector& Center, const FVector& HalfExtent, double AngleDegrees)
    {
        if (NumAdded++ % BoxesPerActor == 0)
        {
            Owner = World->SpawnActor<AActor>(AActor::StaticClass());
        }
        UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
        Box->SetBoxExtent(HalfExtent);
        Box->SetWorldLocationAndRotation(Center, FQuat(FVector::ForwardVector, AngleDegrees * std::numbers::pi / 180.0));
        Box->Mobility = EComponentMobility::Static;
        Box->RegisterComponent();
    }

    UWorld* World = nullptr;
    std::mt19937 Random;
    AActor* Owner = nullptr;
    int32 NumAdded = 0;
    double FloorZ = 0.0;
    FVector Start;
};

/** A character of the game that moves without a controller, as a player's would with one. */
AZVCharacter* SpawnCharacter(UWorld* World, const FVector& Location)
{
    AZVCharacter* Character = World->SpawnActor<AZVCharacter>(AZVCharacter::StaticClass(), Location);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->bRunPhysicsWithNoController = true;
    Movement->SetMovementMode(MOVE_Walking);
    return Character;
}

/** One movement update of the character, with full input along Direction. */
void Update(AZVCharacter* Character, const FVector& Direction)
{
    Character->AddMovementInput(Direction, 1.f, false);
    Character->GetCharacterMovement()->TickComponent(FrameSeconds, LEVELTICK_All, nullptr);
}

void BM_CapsuleSweep(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    // The walking character's own sweep: its capsule, where it stands, by one walking step along the long
    // floor, ignoring itself as its moves do.
    AZVCharacter* Character = SpawnCharacter(Stage.World, Stage.Start);
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(42.f, 96.f);
    const FCollisionQueryParams Params(NAME_None, false, Character);
    const FVector Step(0.0, 500.0 * FrameSeconds, 0.0);
    FHitResult Hit;
    const int64 Before = NumAllocations.load();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Stage.World->SweepSingleByChannel(Hit, Stage.Start, Stage.Start + Step,
                                                                   FQuat::Identity, ECC_Pawn, Capsule, Params));
    }
    ReportAllocations(State, Before);
    Character->Destroy();
}

void BM_WalkingUpdate(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    AZVCharacter* Character = SpawnCharacter(Stage.World, Stage.Start);
    const int64 Before = NumAllocations.load();
    for (auto _ : State)
    {
        Update(Character, FVector(0.0, 1.0, 0.0));
        if (Character->GetActorLocation().Y > Stage.Start.Y + WalkRunLength)
        {
            Character->SetActorLocation(Stage.Start, false, nullptr, ETeleportType::TeleportPhysics);
        }
    }
    ReportAllocations(State, Before);
    if (Character->GetCharacterMovement()->MovementMode != MOVE_Walking)
    {
        State.SkipWithError("the character left the floor");
    }
    Character->Destroy();
}

void BM_FallingUpdate(benchmark::State& State)
{
    const FStage& Stage = GetStage<FStage>(static_cast<int32>(State.range(0)));
    const FVector High = Stage.Start + FVector(0.0, 0.0, FallHeight);
    AZVCharacter* Character = SpawnCharacter(Stage.World, High);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->SetMovementMode(MOVE_Falling);
    int64 Landings = 0;
    const int64 Before = NumAllocations.load();
    for (auto _ : State)
    {
        Update(Character, FVector(0.0, 1.0, 0.0));
        if (Movement->MovementMode != MOVE_Falling)
        {
            // Landed on the long floor: up again.
            ++Landings;
            Character->SetActorLocation(High, false, nullptr, ETeleportType::TeleportPhysics);
            Movement->SetMovementMode(MOVE_Falling);
            Movement->Velocity = FVector::ZeroVector;
        }
    }
    ReportAllocations(State, Before);
    State.counters["falls"] = static_cast<double>(Landings);
    Character->Destroy();
}

/** Many characters on one stage that grows with them: a grid of walled floors, each shared by a few characters
 *  that walk toward and away from each other and jump now and then. The walls keep everyone on their floor, so
 *  that every crowd size does the same work per character (none falls away into empty space). */
struct FCrowd
{
    static constexpr int32 CharactersPerFloor = 4;
    static constexpr int32 FramesPerPhase = 60; // walking toward each other, or apart
    static constexpr double FloorHalfLength = 1200.0;
    static constexpr double CharacterSpacing = 400.0; // between neighbours at the start, about the floor's middle
    static constexpr double RowSpacing = 600.0;
    static constexpr double WallHalfThickness = 20.0;
    static constexpr double WallHalfHeight = 200.0;

    explicit FCrowd(int32 NumCharacters) : World(UWorld::CreateWorld())
    {
        const int32 NumFloors = (NumCharacters + CharactersPerFloor - 1) / CharactersPerFloor;
        const int32 Columns = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(NumFloors))));
        AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass());
        for (int32 Floor = 0; Floor < NumFloors; ++Floor)
        {
            const FVector Center(0.0, (Floor % Columns) * (2.0 * FloorHalfLength + 400.0), (Floor / Columns) * RowSpacing);
            AddBox(Owner, Center, FVector(PlatformDepth, FloorHalfLength, FloorHalfThickness));
            for (const double Side : {-1.0, 1.0})
            {
                const FVector WallOffset(0.0, Side * (FloorHalfLength - WallHalfThickness), WallHalfHeight);
                AddBox(Owner, Center + WallOffset, FVector(PlatformDepth, WallHalfThickness, WallHalfHeight));
            }
            for (int32 Slot = 0; Slot < CharactersPerFloor && Characters.Num() < NumCharacters; ++Slot)
            {
                const double Y = (Slot - (CharactersPerFloor - 1) / 2.0) * CharacterSpacing;
                Characters.Add(
                    SpawnCharacter(World, Center + FVector(0.0, Y, FloorHalfThickness + StandingGap)));
            }
        }
        World->NotifyBeginPlay();
    }

    static void AddBox(AActor* Owner, const FVector& Center, const FVector& HalfExtent)
    {
        UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
        Box->SetBoxExtent(HalfExtent);
        Box->SetWorldLocation(Center);
        Box->Mobility = EComponentMobility::Static;
        Box->RegisterComponent();
    }

    /** Characters that are not walking on their floor: a steady crowd has only its jumpers in the air. */
    int32 CountAirborne() const
    {
        int32 NumAirborne = 0;
        for (const AZVCharacter* Character : Characters)
        {
            NumAirborne += Character->GetCharacterMovement()->MovementMode == MOVE_Walking ? 0 : 1;
        }
        return NumAirborne;
    }

    /** One frame: everyone's input, then the world's frame (every character's movement). */
    void Frame()
    {
        // Neighbours walk toward each other for a second, then apart, every other floor out of step, so that each
        // frame holds as many meetings as partings (a frame's cost does not swing with the phase, and a short run
        // of a large crowd measures what a long run of a small one does); one in seven jumps each second.
        for (int32 Index = 0; Index < Characters.Num(); ++Index)
        {
            AZVCharacter* Character = Characters[Index];
            const bool bToward = (FrameCount / FramesPerPhase + Index / CharactersPerFloor) % 2 == 0;
            const double Sign = ((Index % 2 == 0) == bToward) ? 1.0 : -1.0;
            Character->AddMovementInput(FVector(0.0, Sign, 0.0), 1.f, false);
            if ((FrameCount + Index) % (60 * 7) == 0)
            {
                Character->Jump();
            }
        }
        World->Tick(FrameSeconds);
        ++FrameCount;
    }

    UWorld* World = nullptr;
    TArray<AZVCharacter*> Characters;
    int64 FrameCount = 0;
};

void BM_ManyCharacters(benchmark::State& State)
{
    const int32 NumCharacters = static_cast<int32>(State.range(0));
    // One crowd per size, kept: building ten thousand characters costs more than the runs that use it.
    static std::map<int32, std::unique_ptr<FCrowd>> Crowds;
    std::unique_ptr<FCrowd>& Kept = Crowds[NumCharacters];
    if (!Kept)
    {
        Kept = std::make_unique<FCrowd>(NumCharacters);
    }
    FCrowd& Crowd = *Kept;
    // Past the start from rest: everyone is under way before frames are timed.
    while (Crowd.FrameCount < FCrowd::FramesPerPhase)
    {
        Crowd.Frame();
    }
    const int64 Before = NumAllocations.load();
    for (auto _ : State)
    {
        Crowd.Frame();
    }
    ReportAllocations(State, Before);
    State.counters["airborne"] = static_cast<double>(Crowd.CountAirborne()) / NumCharacters;
    State.counters["per_character"] = benchmark::Counter(static_cast<double>(NumCharacters),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_CapsuleSweep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WalkingUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FallingUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ManyCharacters)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
