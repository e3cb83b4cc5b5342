/*
 * Checks how a player gets a new pawn after losing one. FRespawnMatch builds a running match with
 * two starts and a controller that counts its unfreezes. Destroying the pawn makes the controller
 * inactive and starts the respawn delay; when that has run out, the controller asks for a restart
 * and the game mode answers with a pawn at the start its rules give. Tests move time on with
 * Harness->Step, so they count frames where the game mode counts seconds.
 */
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFrameworkTestSupport.h"
#include "Harness/GameHarness.h"
#include "MatchFixtures.h"

#include <gtest/gtest.h>
#include <memory>

using namespace GameFrameworkTest;

namespace
{
constexpr float RespawnDelay = 2.5f;
// 2.5 s at 60 frames a second make 150 frames. The two constants must change together, as the
// tests step by frames but compare world time in seconds.
constexpr int32 RespawnFrames = 150; // the delay at 60 frames a second
const FVector FirstStart(0.0, -300.0, 100.0);
const FVector SecondStart(0.0, 300.0, 100.0);

/** A match that starts at the first join, whose players ask to restart after the delay; Configure adds
 *  content of its own to the game mode. */
struct FRespawnMatch
{
    explicit FRespawnMatch(const TFunction<void(UBlueprintGeneratedClass*)>& Configure = nullptr)
    {
        // The counter gives each match a class name of its own, BP_RespawnMatch0, BP_RespawnMatch1
        // and so on, so matches built in one process can configure their classes differently
        // without sharing a name.
        static int32 NumMatches = 0;
        const FString Name = FString::Printf("BP_RespawnMatch%d", NumMatches++);
        UBlueprintGeneratedClass* Class = MakeContentClass(*Name, AGameMode::StaticClass());
        SetDefault(Class, "MinRespawnDelay", RespawnDelay);
        SetDefault(Class, "PlayerControllerClass",
                   TSubclassOf<APlayerController>(ARespawningPlayerController::StaticClass()));
        SetDefault(Class, "DefaultPawnClass", TSubclassOf<APawn>(ABoxPawn::StaticClass()));
        // Content is added before the harness exists, because the join at the end of this
        // constructor already spawns a pawn and must find the events in place.
        if (Configure)
        {
            Configure(Class);
        }
        FGameHarness::FOptions Options;
        Options.GameModeClass = Class;
        Options.StageLoader = [](UWorld& World) {
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FirstStart);
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), SecondStart);
        };
        Harness = std::make_unique<FGameHarness>(Options);
        Controller = Cast<ARespawningPlayerController>(Harness->AddLocalPlayer());
    }

    AGameMode* GameMode() const { return Cast<AGameMode>(Harness->GetWorld()->GetAuthGameMode()); }

    /** Content's way to destroy a pawn: the reflected call. */
    static void DestroyByContent(APawn* Pawn) { Pawn->ProcessEvent(Pawn->FindFunctionChecked("K2_DestroyActor"), nullptr); }

    // The harness owns the world that Controller points into, so Controller must not be used once
    // Harness is gone.
    std::unique_ptr<FGameHarness> Harness;
    ARespawningPlayerController* Controller = nullptr;
};
} // namespace

TEST(Respawn, ADestroyedPawnLeavesItsControllerInactiveUntilTheDelayHasPassed)
{
    FRespawnMatch Match;
    ASSERT_NE(Match.Controller, nullptr);
    APawn* FirstPawn = Match.Controller->GetPawn();
    ASSERT_NE(FirstPawn, nullptr);
    // Ten frames first put the destruction at a nonzero time, so the later subtraction measures
    // the delay and not the age of the world.
    Match.Harness->Step(10);
    const float DestroyedAt = Match.Harness->GetWorld()->GetTimeSeconds();

    FRespawnMatch::DestroyByContent(FirstPawn);
    EXPECT_TRUE(Match.Controller->IsInState(NAME_Inactive));
    EXPECT_EQ(Match.Controller->GetPawn(), nullptr);
    EXPECT_EQ(Match.Controller->PlayerState->GetPawn(), nullptr);
    // The lock is set by hand while the player waits; without it the later check of
    // IsMoveInputIgnored would pass even if the restart cleared nothing.
    Match.Controller->SetIgnoreMoveInput(true);

    // 149 frames must not be enough and the 150th must be, so the two steps pin the respawn to its
    // exact frame.
    Match.Harness->Step(RespawnFrames - 1);
    EXPECT_EQ(Match.Controller->NumUnFreezes, 0);
    EXPECT_EQ(Match.Controller->GetPawn(), nullptr);
    Match.Harness->Step();
    EXPECT_EQ(Match.Controller->NumUnFreezes, 1);
    EXPECT_NEAR(Match.Controller->LastUnFreezeTime - DestroyedAt, RespawnDelay, 1e-4f);
    APawn* NewPawn = Match.Controller->GetPawn();
    ASSERT_NE(NewPawn, nullptr) << "the restart request was answered with a new pawn";
    EXPECT_TRUE(Match.Controller->IsInState(NAME_Playing));
    EXPECT_EQ(Match.Controller->PlayerState->GetPawn(), NewPawn);
    EXPECT_EQ(Match.Controller->GetAcknowledgedPawn(), NewPawn) << "the client restart took the pawn";
    EXPECT_FALSE(Match.Controller->IsMoveInputIgnored()) << "the client restart cleared the lock";
    // Another 300 frames are twice the delay, so a looping timer would show up here as further
    // unfreezes.
    Match.Harness->Step(RespawnFrames * 2);
    EXPECT_EQ(Match.Controller->NumUnFreezes, 1) << "the respawn timer runs once";
}

TEST(Respawn, TheNewPawnStartsWhereTheStartRulesSay)
{
    struct FCase
    {
        const char* Name;
        bool bContentChooses; // content's ChoosePlayerStart answers the first start once, then the second
        bool bContentRefusesStartSpot;
        FVector Expected;
    };
    const FCase Cases[] = {
        {"the engine's rules: the kept start spot", true, false, FirstStart},
        {"no start spot: content's choice", true, true, SecondStart},
        {"no start spot: the engine's choice", false, true, FirstStart},
    };
    for (const FCase& Case : Cases)
    {
        // Declared before Match and so destroyed after it: the bound event keeps a reference to
        // this counter and runs again at the respawn.
        int32 NumChoices = 0;
        FRespawnMatch Match([&Case, &NumChoices](UBlueprintGeneratedClass* Class) {
            if (Case.bContentRefusesStartSpot)
            {
                ImplementAnswer(Class, "ShouldSpawnAtStartSpot", false);
            }
            if (Case.bContentChooses)
            {
                // The return property knows where the result lies in the parameter block, so the
                // handler can write its choice there without a struct that mirrors the parameters.
                const FProperty* Return = Class->FindFunctionByName("ChoosePlayerStart")->GetReturnProperty();
                Class->ImplementEvent("ChoosePlayerStart", [Return, &NumChoices](UObject* Self, void* Parms) {
                    // The first call answers FirstStart and later ones SecondStart. When content
                    // chooses, a respawn at SecondStart thus proves that it was asked again, and
                    // one at FirstStart that the kept spot was used.
                    const FVector Choice = NumChoices++ == 0 ? FirstStart : SecondStart;
                    for (TActorIterator<APlayerStart> It(Self->GetWorld()); It; ++It)
                    {
                        if (It->GetActorLocation() == Choice)
                        {
                            *Return->ContainerPtrToValuePtr<AActor*>(Parms) = *It;
                        }
                    }
                });
            }
        });
        // The first spawn's choice, the first start, is kept as the controller's start spot; with the engine's
        // rules every later spawn takes it, else each spawn chooses again.
        ASSERT_NE(Match.Controller->GetPawn(), nullptr) << Case.Name;
        FRespawnMatch::DestroyByContent(Match.Controller->GetPawn());
        // The old pawn is gone, so in the last case the first start is free again and the engine's
        // choice falls on it as it did at the first spawn.
        Match.Harness->Step(RespawnFrames);
        ASSERT_NE(Match.Controller->GetPawn(), nullptr) << Case.Name;
        EXPECT_EQ(Match.Controller->GetPawn()->GetActorLocation(), Case.Expected) << Case.Name;
    }
}

TEST(Respawn, ARestartRequestIsAnsweredOnlyForAnInactivePlayerTheGameModeLetsRestart)
{
    struct FCase
    {
        const char* Name;
        bool bDestroyPawn;
        bool bEndMatchFirst;
        bool bExpectNewPawn;
    };
    const FCase Cases[] = {
        {"inactive in the match", true, false, true},
        {"inactive after the match", true, true, false},
        {"playing: keeps its pawn", false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        FRespawnMatch Match;
        APawn* OldPawn = Match.Controller->GetPawn();
        ASSERT_NE(OldPawn, nullptr) << Case.Name;
        if (Case.bDestroyPawn)
        {
            OldPawn->Destroy();
        }
        if (Case.bEndMatchFirst)
        {
            // The match ends after the pawn was destroyed, so the player is already inactive and
            // the match state is all that differs from the first case.
            Match.GameMode()->EndMatch();
        }
        // Called directly with no frame stepped, so the respawn delay plays no part: the
        // controller's state and the game mode decide.
        Match.Controller->ServerRestartPlayer();
        APawn* Pawn = Match.Controller->GetPawn();
        // A null pawn counts as no new pawn, which is the result after the match. The playing case
        // needs the further check below, since "no new pawn" would also hold if it had lost its
        // pawn.
        EXPECT_EQ(Pawn != nullptr && Pawn != OldPawn, Case.bExpectNewPawn) << Case.Name;
        if (!Case.bDestroyPawn)
        {
            EXPECT_EQ(Pawn, OldPawn) << Case.Name;
        }
    }
}
