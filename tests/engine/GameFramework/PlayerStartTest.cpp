/*
 * Checks how the game mode picks the place where a player's pawn appears. Stage makes a loader
 * that lays out three fixed starts and covers chosen ones with blockers, MakeMatch hands it to a
 * harness, and StartIndexOf turns the chosen actor back into an index that the case tables can
 * compare. The tests go through free and blocked starts, repeated runs, a stage without starts,
 * and a start spot that the controller already holds.
 */
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "GameFrameworkTestSupport.h"
#include "EngineUtils.h"
#include "Harness/GameHarness.h"
#include "MatchFixtures.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <memory>

using namespace GameFrameworkTest;

namespace
{
// Three starts across the stage, far enough apart that a pawn at one leaves the others free.
const FVector StartLocations[] = {FVector(0.0, -400.0, 100.0), FVector(0.0, 0.0, 100.0), FVector(0.0, 400.0, 100.0)};

// Covers a start with a box of half extent 50: around y = 400 it reaches from 350 to 450, so the
// neighbour at y = 0 stays free. Extent, location and root are set before RegisterComponent, so
// the box is registered with its final shape and place.
void AddBlocker(UWorld& World, const FVector& Center)
{
    AActor* Owner = World.SpawnActor<AActor>(AActor::StaticClass(), Center);
    UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
    Box->SetBoxExtent(FVector(50.0, 50.0, 50.0));
    Box->SetWorldLocation(Center);
    Owner->SetRootComponent(Box);
    Box->RegisterComponent();
}

/** A stage of the three starts, with blockers over those that BlockedStarts marks. */
UWorld::FStageLoader Stage(TArray<int32> BlockedStarts)
{
    // The list is captured by value because the loader runs later, when the harness loads the
    // stage, and Stage has returned by then.
    return [BlockedStarts](UWorld& World) {
        for (const FVector& Location : StartLocations)
        {
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), Location);
        }
        for (int32 Index : BlockedStarts)
        {
            AddBlocker(World, StartLocations[Index]);
        }
    };
}

/** A match of box pawns on that stage; play has begun, nobody has joined. */
std::unique_ptr<FGameHarness> MakeMatch(UWorld::FStageLoader Loader, UClass* GameModeClass = nullptr)
{
    // Without a class from the caller the match gets a plain game mode with box pawns. A class
    // passed in is used as it stands, so its pawn class is the caller's concern.
    if (!GameModeClass)
    {
        UBlueprintGeneratedClass* Class = MakeContentClass("BP_BoxMatch", AGameMode::StaticClass());
        SetDefault(Class, "DefaultPawnClass", TSubclassOf<APawn>(ABoxPawn::StaticClass()));
        GameModeClass = Class;
    }
    FGameHarness::FOptions Options;
    Options.GameModeClass = GameModeClass;
    Options.StageLoader = std::move(Loader);
    return std::make_unique<FGameHarness>(Options);
}

// Compares locations and not pointers, so it works for the starts of whichever world is asked. A
// null start or an actor elsewhere gives -1, which no case expects. The bound of 3 has to follow
// the length of StartLocations.
int32 StartIndexOf(const AActor* Start)
{
    for (int32 Index = 0; Index < 3; ++Index)
    {
        if (Start && Start->GetActorLocation() == StartLocations[Index])
        {
            return Index;
        }
    }
    return -1;
}
} // namespace

TEST(PlayerStart, ChoiceIsTheFirstFreeStartElseTheFirstStart)
{
    struct FCase
    {
        const char* Name;
        TArray<int32> Blocked;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"all free", {}, 0},
        {"the first blocked", {0}, 1},
        {"the first two blocked", {0, 1}, 2},
        {"all blocked", {0, 1, 2}, 0},
    };
    for (const FCase& Case : Cases)
    {
        // Nobody has joined, so the blockers alone decide: with {0, 1} blocked the choice is 2,
        // and with all three blocked it falls back to 0.
        std::unique_ptr<FGameHarness> Harness = MakeMatch(Stage(Case.Blocked));
        AGameModeBase* GameMode = Harness->GetWorld()->GetAuthGameMode();
        EXPECT_EQ(StartIndexOf(GameMode->ChoosePlayerStart(nullptr)), Case.Expected) << Case.Name;
    }
}

TEST(PlayerStart, SameStageAndPlayersGiveTheSameStartsAndPlayersSpreadOverThem)
{
    TArray<FVector> Runs[2];
    for (TArray<FVector>& Locations : Runs)
    {
        // Each run builds a match of its own, so equal lists show that the choice follows from the
        // stage and the order of joining, not from anything an earlier match left behind.
        std::unique_ptr<FGameHarness> Harness = MakeMatch(Stage({1}));
        for (int32 Player = 0; Player < 3; ++Player)
        {
            Harness->AddLocalPlayer();
            ASSERT_NE(Harness->GetPawn(Player), nullptr);
            Locations.Add(Harness->GetPawn(Player)->GetActorLocation());
        }
    }
    EXPECT_EQ(Runs[0], Runs[1]);
    // Start 1 is blocked; the first pawn takes start 0, the second the free start 2, the third finds none free
    // and takes the first.
    EXPECT_EQ(Runs[0], (TArray<FVector>{StartLocations[0], StartLocations[2], StartLocations[0]}));
}

TEST(PlayerStart, WithoutStartsPawnsSpawnAtTheOrigin)
{
    // A null loader gives a stage without starts. ChoosePlayerStart then has nothing to return,
    // while FindPlayerStart still answers with an actor, the world settings.
    std::unique_ptr<FGameHarness> Harness = MakeMatch(nullptr);
    AGameModeBase* GameMode = Harness->GetWorld()->GetAuthGameMode();
    EXPECT_EQ(GameMode->ChoosePlayerStart(nullptr), nullptr);
    EXPECT_EQ(GameMode->FindPlayerStart(nullptr), Harness->GetWorld()->GetWorldSettings());
    Harness->AddLocalPlayer();
    ASSERT_NE(Harness->GetPawn(0), nullptr);
    EXPECT_EQ(Harness->GetPawn(0)->GetActorLocation(), FVector::ZeroVector);
}

TEST(PlayerStart, AKeptStartSpotIsUsedUnlessTheStartSpotTestSaysNo)
{
    struct FCase
    {
        const char* Name;
        bool bContentRefusesStartSpot;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"the engine's test: a kept spot counts", false, 2},
        {"content's test: never the kept spot", true, 0},
    };
    for (const FCase& Case : Cases)
    {
        UBlueprintGeneratedClass* Class = MakeContentClass(Case.Name, AGameMode::StaticClass());
        if (Case.bContentRefusesStartSpot)
        {
            ImplementAnswer(Class, "ShouldSpawnAtStartSpot", false);
        }
        std::unique_ptr<FGameHarness> Harness = MakeMatch(Stage({}), Class);
        APlayerController* Controller = Harness->AddLocalPlayer();
        ASSERT_NE(Controller, nullptr);
        // Start 2 is set by hand because the choice made without a kept spot is start 0 in this
        // setup. The two results therefore tell which way FindPlayerStart went.
        for (TActorIterator<APlayerStart> It(Harness->GetWorld()); It; ++It)
        {
            if (StartIndexOf(*It) == 2)
            {
                Controller->StartSpot = *It;
            }
        }
        EXPECT_EQ(StartIndexOf(Harness->GetWorld()->GetAuthGameMode()->FindPlayerStart(Controller)), Case.Expected)
            << Case.Name;
    }
}
