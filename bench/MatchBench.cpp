// A whole match of the default length (15 s warm-up, 600 s round) for four local players at 60 frames a
// second, from the login through the end by time: the match timer, the notices, the game state's broadcasts
// and the characters walking back and forth on the floor through the round.

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerStart.h"
#include "Harness/GameHarness.h"
#include "InputAction.h"
#include "InputCoreTypes.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCharacter.h"
#include "ZVGameModeBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int32 NumPlayers = 4;
constexpr float FrameSeconds = 1.f / 60.f;
constexpr double MatchSeconds = 15.0 + 600.0;        // the default warm-up and round
constexpr int32 MatchFrames = 615 * 60 + 1;          // the frame that ends the round included
constexpr int32 FramesPerTurn = 90;                  // a player walks one way this long, then back

/** Content's character: D walks along +Y and A along -Y. */
UClass* MakeCharacterClass()
{
    UInputAction* Move = NewObject<UInputAction>();
    Move->ValueType = EInputActionValueType::Axis2D;
    UInputMappingContext* Context = NewObject<UInputMappingContext>();
    Context->MapKey(Move, EKeys::D);
    Context->MapKey(Move, EKeys::A).Modifiers.Add(NewObject<UInputModifierNegate>());
    UBlueprintGeneratedClass* Class = UBlueprintGeneratedClass::Create("BP_BenchCharacter", AZVCharacter::StaticClass());
    auto Object = [](UObject* Asset) {
        return [Asset](const FProperty&, void* Value) { *static_cast<UObject**>(Value) = Asset; };
    };
    Class->SetPropertyDefault("DefaultMappingContext", Object(Context));
    Class->SetPropertyDefault("MoveAction", Object(Move));
    return Class;
}

/** A floor with a player start per player, and the game mode of the game with content's character. */
std::unique_ptr<FGameHarness> MakeMatch()
{
    static UBlueprintGeneratedClass* GameModeClass = [] {
        UBlueprintGeneratedClass* Class = UBlueprintGeneratedClass::Create("BP_BenchGameMode",
                                                                           AZVGameModeBase::StaticClass());
        Class->SetPropertyDefault("DefaultPawnClass", [Pawn = MakeCharacterClass()](const FProperty&, void* Value) {
            *static_cast<UClass**>(Value) = Pawn;
        });
        return Class;
    }();
    FGameHarness::FOptions Options;
    Options.GameModeClass = GameModeClass;
    Options.FrameSeconds = FrameSeconds;
    Options.bBeginPlay = false;
    auto Harness = std::make_unique<FGameHarness>(Options);
    UWorld* World = Harness->GetWorld();
    AActor* Floor = World->SpawnActor<AActor>(AActor::StaticClass(), FVector(0.0, 0.0, -50.0));
    UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
    Box->SetBoxExtent(FVector(500.0, 20000.0, 50.0));
    Box->SetWorldLocation(FVector(0.0, 0.0, -50.0));
    Box->Mobility = EComponentMobility::Static;
    Floor->SetRootComponent(Box);
    Box->RegisterComponent();
    for (int32 Start = 0; Start < NumPlayers; ++Start)
    {
        World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, -600.0 + 400.0 * Start, 98.15));
    }
    for (int32 Player = 0; Player < NumPlayers; ++Player)
    {
        Harness->AddLocalPlayer();
    }
    Harness->BeginPlay();
    return Harness;
}

/** Each player turns round every FramesPerTurn frames, each at its own phase. */
void SteerPlayers(FGameHarness& Harness, int32 Frame)
{
    for (int32 Player = 0; Player < NumPlayers; ++Player)
    {
        const int32 Turn = Frame + Player * FramesPerTurn / NumPlayers;
        if (Turn % FramesPerTurn != 0)
        {
            continue;
        }
        const bool bRight = (Turn / FramesPerTurn) % 2 == 0;
        Harness.ReleaseKey(Player, bRight ? EKeys::A : EKeys::D);
        Harness.PressKey(Player, bRight ? EKeys::D : EKeys::A);
    }
}

/** How far the characters are from where they started, summed: the proof that they walked. */
double DistanceFromStarts(UWorld* World)
{
    double Distance = 0.0;
    int32 Index = 0;
    for (TActorIterator<ACharacter> It(World); It; ++It, ++Index)
    {
        Distance += FMath::Abs(It->GetActorLocation().Y - (-600.0 + 400.0 * Index));
    }
    return Distance;
}

void BM_FullMatch(benchmark::State& State)
{
    double PlayedWallSeconds = 0.0;
    for (auto _ : State)
    {
        State.PauseTiming();
        std::unique_ptr<FGameHarness> Harness = MakeMatch();
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        for (int32 Frame = 0; Frame < MatchFrames; ++Frame)
        {
            SteerPlayers(*Harness, Frame);
            Harness->Step();
        }
        benchmark::DoNotOptimize(Harness->GetWorld()->GetFrameNumber());
        PlayedWallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        State.PauseTiming();
        const bool bEnded = Cast<AGameMode>(Harness->GetWorld()->GetAuthGameMode())->GetMatchState() ==
                            MatchState::WaitingPostMatch;
        const bool bWalked = DistanceFromStarts(Harness->GetWorld()) > 1.0;
        Harness.reset();
        State.ResumeTiming();
        if (!bEnded || !bWalked)
        {
            State.SkipWithError(bEnded ? "the characters did not walk" : "the match did not end by time");
            break;
        }
    }
    // Game seconds played per second of wall time: how many times faster than real time.
    if (PlayedWallSeconds > 0.0)
    {
        State.counters["TimesRealTime"] = MatchSeconds * static_cast<double>(State.iterations()) / PlayedWallSeconds;
    }
}
BENCHMARK(BM_FullMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
