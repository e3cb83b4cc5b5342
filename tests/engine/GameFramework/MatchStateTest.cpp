/*
 * Checks how a game mode moves through its match states, how the game state mirrors them, and what
 * each state means for starting, restarting and respawning players. Tests that need special
 * content build a game mode class and set its defaults and event bodies before the harness is
 * created from it. They then drive the match with BeginPlay, joins, frame steps and direct calls
 * such as StartMatch and EndMatch. Holding play back lets a test look at the world, or add
 * players, before the first state change.
 */
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFrameworkTestSupport.h"
#include "Harness/GameHarness.h"

#include <gtest/gtest.h>
#include <optional>

using namespace GameFrameworkTest;

namespace
{
// Pairs the state announced to content with the one the game state held at that moment. Equal
// names show that the game state was updated before the event fired; the old name would mean the
// reverse.
struct FStateChange
{
    FName NewState;
    FName GameStateHeld; // the game state's match state when content hears of the change
};

/** A match game mode whose content records every change of the match state. */
UBlueprintGeneratedClass* RecordingGameMode(TArray<FStateChange>& Changes, bool bDelayedStart)
{
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_RecordingMatch", AGameMode::StaticClass());
    SetDefault(Class, "bDelayedStart", bDelayedStart);
    // The body keeps a reference to the caller's array, so the array must outlive the harness; the
    // test declares it first for that reason.
    Class->ImplementEvent("K2_OnSetMatchState", [&Changes](UObject* Self, void* Parms) {
        const AGameState* GameState = Cast<AGameMode>(Self)->GetGameState<AGameState>();
        // Parms points to the event's parameter block, which begins with the new state's name. A
        // missing game state is recorded as NAME_None, which matches no expected state, so it
        // shows up as a failure and not as a crash.
        Changes.Add({*static_cast<FName*>(Parms), GameState ? GameState->GetMatchState() : NAME_None});
    });
    return Class;
}

FGameHarness::FOptions MatchOptions(UClass* GameModeClass, bool bBeginPlay)
{
    FGameHarness::FOptions Options;
    Options.GameModeClass = GameModeClass;
    Options.bBeginPlay = bBeginPlay;
    return Options;
}
} // namespace

TEST(MatchState, PlayEntersTheWarmUpAndEachChangeReachesTheGameStateBeforeContent)
{
    TArray<FStateChange> Changes;
    // The delay makes BeginPlay stop in the warm-up, so the explicit StartMatch below is what
    // starts the match.
    FGameHarness Harness(MatchOptions(RecordingGameMode(Changes, true), false));
    AGameMode* GameMode = Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode());
    const AGameState* GameState = GameMode->GetGameState<AGameState>();
    ASSERT_NE(GameState, nullptr) << "a match game mode makes the match game state";
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::EnteringMap);
    EXPECT_EQ(GameState->GetMatchState(), MatchState::EnteringMap);
    EXPECT_FALSE(Harness.GetWorld()->HasBegunPlay());

    Harness.BeginPlay();
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::WaitingToStart);
    EXPECT_TRUE(Harness.GetWorld()->HasBegunPlay()) << "the warm-up begins play";
    GameMode->StartMatch();
    EXPECT_TRUE(GameMode->IsMatchInProgress());
    GameMode->StartMatch(); // already started: no change
    GameMode->EndMatch();
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::WaitingPostMatch);
    EXPECT_TRUE(GameState->HasMatchEnded());
    GameMode->EndMatch(); // not in progress: no change
    // A match that has ended cannot be started again.
    GameMode->StartMatch();

    // Six calls lead to three changes: BeginPlay, the first StartMatch and the first EndMatch. The
    // other three find the match in the wrong state and fire no event. The initial EnteringMap is
    // not reported either.
    ASSERT_EQ(Changes.Num(), 3);
    const FName Expected[] = {MatchState::WaitingToStart, MatchState::InProgress, MatchState::WaitingPostMatch};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Changes[Index].NewState, Expected[Index]);
        EXPECT_EQ(Changes[Index].GameStateHeld, Expected[Index]);
    }
}

TEST(MatchState, GameStateCountsTheMatchAsEndedAfterItAndWhileLeavingTheMap)
{
    struct FCase
    {
        FName State;
        bool bStarted;
        bool bInProgress;
        bool bEnded;
    };
    // Aborted is the odd row: the match counts as started but as neither in progress nor ended, so
    // "ended" cannot be worked out as "started and no longer in progress".
    const FCase Cases[] = {
        {MatchState::EnteringMap, false, false, false},     {MatchState::WaitingToStart, false, false, false},
        {MatchState::InProgress, true, true, false},        {MatchState::WaitingPostMatch, true, false, true},
        {MatchState::LeavingMap, true, false, true},        {MatchState::Aborted, true, false, false},
    };
    // The game state is spawned alone, with no game mode, so only its own reading of the state is
    // tested.
    UWorld* World = UWorld::CreateWorld();
    AGameState* GameState = World->SpawnActor<AGameState>(AGameState::StaticClass());
    for (const FCase& Case : Cases)
    {
        GameState->SetMatchState(Case.State);
        EXPECT_EQ(GameState->HasMatchStarted(), Case.bStarted) << *Case.State.ToString();
        EXPECT_EQ(GameState->IsMatchInProgress(), Case.bInProgress) << *Case.State.ToString();
        EXPECT_EQ(GameState->HasMatchEnded(), Case.bEnded) << *Case.State.ToString();
    }
}

TEST(MatchState, AReadyMatchStartsAtPlayAtAJoinOrAtTheFrameCheck)
{
    struct FCase
    {
        const char* Name;
        bool bDelayedStart;
        std::optional<bool> ContentReady; // content's answer to ReadyToStartMatch, if it gives one
        bool bJoinBeforePlay;
        bool bJoinAfterPlay;
        FName AfterPlay;  // after play begins and the joins are done
        FName AfterFrame; // after one more frame
    };
    // The two expected states agree in every row: a match that is ready has started before the
    // extra frame, and that frame neither starts a waiting match nor stops a running one. Without
    // a delay one player is enough, while an empty game keeps waiting.
    const FCase Cases[] = {
        {"a player, no delay", false, {}, true, false, MatchState::InProgress, MatchState::InProgress},
        {"nobody, no delay", false, {}, false, false, MatchState::WaitingToStart, MatchState::WaitingToStart},
        {"a joiner in the warm-up", false, {}, false, true, MatchState::InProgress, MatchState::InProgress},
        {"delayed, a player", true, {}, true, true, MatchState::WaitingToStart, MatchState::WaitingToStart},
        {"delayed, content ready", true, true, false, false, MatchState::InProgress, MatchState::InProgress},
        {"content never ready", false, false, true, true, MatchState::WaitingToStart, MatchState::WaitingToStart},
    };
    for (const FCase& Case : Cases)
    {
        UBlueprintGeneratedClass* Class = MakeContentClass(Case.Name, AGameMode::StaticClass());
        SetDefault(Class, "bDelayedStart", Case.bDelayedStart);
        // An answer from content outweighs the native rule: true starts a delayed match with
        // nobody in it, and false holds back an undelayed one with two players. Where the table
        // gives no answer, the native body stays.
        if (Case.ContentReady)
        {
            ImplementAnswer(Class, "ReadyToStartMatch", *Case.ContentReady);
        }
        // Play is held back so that a player can join on either side of BeginPlay.
        FGameHarness Harness(MatchOptions(Class, false));
        if (Case.bJoinBeforePlay)
        {
            Harness.AddLocalPlayer();
        }
        Harness.BeginPlay();
        if (Case.bJoinAfterPlay)
        {
            // This join may itself start the match, as in the row with a joiner in the warm-up; no
            // step is needed before the state is read.
            Harness.AddLocalPlayer();
        }
        const AGameMode* GameMode = Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode());
        EXPECT_EQ(GameMode->GetMatchState(), Case.AfterPlay) << Case.Name;
        Harness.Step();
        EXPECT_EQ(GameMode->GetMatchState(), Case.AfterFrame) << Case.Name;
        if (GameMode->IsMatchInProgress())
        {
            // The row where content is ready has no players, so the loop checks nothing there. In
            // the other running matches it covers players who joined before play as well as after
            // it.
            for (int32 Player = 0; Player < Harness.GetNumLocalPlayers(); ++Player)
            {
                EXPECT_NE(Harness.GetPawn(Player), nullptr) << Case.Name << ": the match start restarts everyone";
            }
        }
    }
}

TEST(MatchState, RespawnDelayIsTheGameModeDefaultsMinimumOrOneSecond)
{
    UBlueprintGeneratedClass* Slow = MakeContentClass("BP_SlowRespawn", AGameMode::StaticClass());
    // Five seconds differs from the one second expected elsewhere, so the case shows that the
    // class's own default is read and not a fixed number.
    SetDefault(Slow, "MinRespawnDelay", 5.f);
    struct FCase
    {
        const char* Name;
        UClass* GameModeClass;
        float Expected;
    };
    const FCase Cases[] = {
        {"the match game mode's default", AGameMode::StaticClass(), 1.f},
        {"content's default", Slow, 5.f},
        {"a game state without a match", AGameModeBase::StaticClass(), 1.f},
    };
    for (const FCase& Case : Cases)
    {
        FGameHarness Harness(MatchOptions(Case.GameModeClass, true));
        APlayerController* Controller = Harness.AddLocalPlayer();
        // With AGameModeBase there is no match game mode to supply a minimum, and the answer falls
        // back to one second.
        EXPECT_FLOAT_EQ(Harness.GetWorld()->GetGameState()->GetPlayerRespawnDelay(Controller), Case.Expected)
            << Case.Name;
        // The controller must report the same delay as the game state, or the two would disagree
        // about when a player may return.
        EXPECT_FLOAT_EQ(Controller->GetMinRespawnDelay(), Case.Expected) << Case.Name;
    }
}

TEST(MatchState, TheFrameCheckStartsAWaitingMatchOnceContentSaysItIsReady)
{
    bool bReady = false;
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_LateReady", AGameMode::StaticClass());
    // The return property is looked up once and used by the body on each call to find where the
    // answer belongs in the parameter block. The flag is captured by reference, so the answer can
    // change while the harness runs; ImplementAnswer copies a fixed one.
    const FProperty* Return = Class->FindFunctionByName("ReadyToStartMatch")->GetReturnProperty();
    Class->ImplementEvent("ReadyToStartMatch",
                          [&bReady, Return](UObject*, void* Parms) { *Return->ContainerPtrToValuePtr<bool>(Parms) = bReady; });
    FGameHarness Harness(MatchOptions(Class, true));
    const AGameMode* GameMode = Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode());
    // Three frames of "not ready" leave the match waiting. Nobody joins in this test, so the later
    // start comes from content's answer alone.
    Harness.Step(3);
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::WaitingToStart);
    bReady = true;
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::WaitingToStart) << "nothing starts it between frames";
    // The next frame's check asks content again, gets true and starts the match.
    Harness.Step();
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::InProgress);
}

TEST(MatchState, PlayersMayRestartInTheWarmUpAndTheMatchOnly)
{
    FGameHarness Harness(MatchOptions(AGameMode::StaticClass(), false));
    APlayerController* Controller = Harness.AddLocalPlayer();
    AGameMode* GameMode = Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode());
    struct FStep
    {
        const char* Name;
        TFunction<void()> Enter;
        bool bExpected;
    };
    // The steps share one harness and one match, so they must run in this order: each Enter
    // continues from the state the previous step left. The first does nothing, because the harness
    // was created with play held back.
    const FStep Steps[] = {
        {"entering the map", [] {}, false},
        {"in the warm-up", [&Harness] { Harness.BeginPlay(); }, true},
        {"in the match", [GameMode] { GameMode->StartMatch(); }, true},
        {"after the match", [GameMode] { GameMode->EndMatch(); }, false},
        {"leaving the map", [GameMode] { GameMode->RestartGame(); }, false},
    };
    for (const FStep& Step : Steps)
    {
        Step.Enter();
        EXPECT_EQ(GameMode->PlayerCanRestart(Controller), Step.bExpected) << Step.Name;
    }
    Controller->PlayerState->SetIsOnlyASpectator(true);
    EXPECT_FALSE(GameMode->PlayerCanRestart(Controller)) << "a spectator only watches";
    // A null controller is answered with a plain no.
    EXPECT_FALSE(GameMode->PlayerCanRestart(nullptr));
}
