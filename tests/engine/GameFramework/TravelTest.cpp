/*
 * Checks how restarting the game travels to a fresh copy of the level. RestartGame marks the map
 * as being left and leaves a travel pending; the world changes over at the end of the frame,
 * loading the stage again with a new game mode and game state. Seamless travel keeps the
 * controllers and gives them new player states, while the other kind logs every local player in
 * again. FEndedMatch brings two players to the end of a match for the first three tests; the last
 * two build their own harness for a running respawn delay and for refused logins.
 */
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFrameworkTestSupport.h"
#include "Harness/GameHarness.h"
#include "MatchFixtures.h"
#include "TimerManager.h"

#include <gtest/gtest.h>
#include <memory>

using namespace GameFrameworkTest;

namespace
{
// The iterator includes subclasses and skips actors being destroyed, so CountActors<APawn> counts
// box pawns and drops a pawn as soon as Destroy has been called on it.
template <typename T>
int32 CountActors(const UWorld* World)
{
    int32 Count = 0;
    for (TActorIterator<T> It(World); It; ++It)
    {
        ++Count;
    }
    return Count;
}

/** Two players in a delayed match of box pawns on a stage of two starts, the match over; the stage loader
 *  counts its runs. */
struct FEndedMatch
{
    // Plays the match to its end during construction. The event and the stage loader capture this
    // and run again at each later travel, so the object must stay where it was built; a moved one
    // would leave them counting in the old place.
    explicit FEndedMatch(bool bSeamless)
    {
        UBlueprintGeneratedClass* Class =
            MakeContentClass(bSeamless ? "BP_SeamlessMatch" : "BP_HardTravelMatch", AGameMode::StaticClass());
        SetDefault(Class, "bUseSeamlessTravel", bSeamless);
        // With a delayed start the match waits for StartMatch, so both players join during the
        // warm-up, and the level after a travel stops in a warm-up that the tests can look at.
        SetDefault(Class, "bDelayedStart", true);
        SetDefault(Class, "DefaultPawnClass", TSubclassOf<APawn>(ABoxPawn::StaticClass()));
        Class->ImplementEvent("HandleStartingNewPlayer", [this](UObject*, void*) { ++NumPlayerStarts; });
        FGameHarness::FOptions Options;
        Options.GameModeClass = Class;
        Options.StageLoader = [this](UWorld& World) {
            ++NumStageLoads;
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, -300.0, 100.0));
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, 300.0, 100.0));
        };
        Harness = std::make_unique<FGameHarness>(Options);
        for (int32 Player = 0; Player < 2; ++Player)
        {
            Controllers[Player] = Harness->AddLocalPlayer();
            // The ids are kept as plain numbers because the travel replaces the player states they
            // come from.
            PlayerIds[Player] = Controllers[Player]->PlayerState->GetPlayerId();
        }
        GameMode()->StartMatch();
        GameMode()->EndMatch();
        // Drops what the two joins counted, so a later value of 2 comes from the travel alone.
        NumPlayerStarts = 0;
    }

    UWorld* World() const { return Harness->GetWorld(); }
    AGameMode* GameMode() const { return Cast<AGameMode>(World()->GetAuthGameMode()); }

    std::unique_ptr<FGameHarness> Harness;
    APlayerController* Controllers[2] = {};
    int32 PlayerIds[2] = {};
    // The member initializers run before the constructor's body, so the stage load made while
    // building the harness is counted: the seamless test starts from 1 and finds 2 after one
    // travel.
    int32 NumStageLoads = 0;
    int32 NumPlayerStarts = 0; // content's start of a new player, since the match ended
};
} // namespace

TEST(Travel, RestartTravelsSeamlesslyAtTheEndOfTheFrameAndCarriesThePlayers)
{
    FEndedMatch Match(true);
    // After the travel these two pointers are only compared by address, as the actors behind them
    // went with the old level.
    AGameMode* OldGameMode = Match.GameMode();
    const AGameStateBase* OldGameState = Match.World()->GetGameState();
    // Without a nonzero score the later check for 0 would hold even if nothing had been reset.
    Match.Controllers[0]->PlayerState->SetScore(7.f);
    ASSERT_EQ(Match.NumStageLoads, 1);
    ASSERT_EQ(CountActors<APawn>(Match.World()), 2);

    // The restart comes from inside the frame, from a timer; a later timer of the same frame still sees the old
    // level.
    const AGameModeBase* SeenLater = nullptr;
    FTimerHandle Restart;
    FTimerHandle Later;
    // Both timers are due after 0.01 s, less than a frame of 1/60 s, so the single Step below
    // fires them both, the restart first.
    Match.World()->GetTimerManager().SetTimer(Restart, [OldGameMode] { OldGameMode->RestartGame(); }, 0.01f);
    Match.World()->GetTimerManager().SetTimer(
        Later, [&Match, &SeenLater] { SeenLater = Match.World()->GetAuthGameMode(); }, 0.01f);
    Match.Harness->Step();

    EXPECT_EQ(SeenLater, OldGameMode);
    EXPECT_EQ(Match.World()->GetNumTravels(), 1);
    EXPECT_FALSE(Match.World()->HasPendingTravel());
    AGameMode* NewGameMode = Match.GameMode();
    ASSERT_NE(NewGameMode, nullptr);
    EXPECT_NE(NewGameMode, OldGameMode);
    EXPECT_NE(Match.World()->GetGameState(), OldGameState);
    EXPECT_EQ(NewGameMode->GetMatchState(), MatchState::WaitingToStart) << "a new warm-up";
    EXPECT_EQ(Match.World()->GetGameState<AGameState>()->GetMatchState(), MatchState::WaitingToStart);

    // The stage came back once; the old pawns went with the old level.
    EXPECT_EQ(Match.NumStageLoads, 2);
    EXPECT_EQ(CountActors<APlayerStart>(Match.World()), 2);
    EXPECT_EQ(CountActors<APawn>(Match.World()), 0);

    // The same controllers, each started as a carried player with a new record that holds what the old carried.
    EXPECT_EQ(Match.World()->GetNumPlayerControllers(), 2);
    EXPECT_EQ(Match.NumPlayerStarts, 2);
    EXPECT_EQ(NewGameMode->GetNumPlayers(), 2);
    const TArray<TObjectPtr<APlayerState>>& Records = Match.World()->GetGameState()->PlayerArray;
    ASSERT_EQ(Records.Num(), 2);
    for (int32 Player = 0; Player < 2; ++Player)
    {
        APlayerController* Controller = Match.Harness->GetPlayerController(Player);
        EXPECT_EQ(Controller, Match.Controllers[Player]);
        EXPECT_EQ(Controller->GetLocalPlayer()->GetControllerId(), Player);
        const APlayerState* Record = Controller->PlayerState;
        ASSERT_NE(Record, nullptr);
        // The new records stand in the order of the players, so the same index serves the array,
        // the controllers and the saved ids.
        EXPECT_EQ(Records[Player], Record);
        EXPECT_EQ(Record->GetOwningController(), Controller);
        EXPECT_EQ(Record->GetPlayerId(), Match.PlayerIds[Player]);
        EXPECT_EQ(Record->GetScore(), 0.f) << "the old record was reset before it handed its properties on";
        // Carried players wait as spectators during the warm-up. That is why no pawn was counted
        // above and why StartMatch below brings the count to 2.
        EXPECT_TRUE(Controller->IsInState(NAME_Spectating) && Controller->bPlayerIsWaiting);
    }

    // The new match runs as any other.
    NewGameMode->StartMatch();
    EXPECT_EQ(CountActors<APawn>(Match.World()), 2);
}

TEST(Travel, OnlyOneTravelAtATimeAndNoneOnceTheMapIsBeingLeft)
{
    FEndedMatch Match(true);
    AGameMode* GameMode = Match.GameMode();
    GameMode->RestartGame();
    EXPECT_EQ(GameMode->GetMatchState(), MatchState::LeavingMap) << "leaving starts at once";
    EXPECT_TRUE(Match.World()->HasPendingTravel());
    EXPECT_EQ(Match.World()->GetAuthGameMode(), GameMode) << "the travel waits for the end of the frame";
    // This restart and the direct ServerTravel come while a travel is pending, so neither may
    // queue another. Three steps give a queued one ample time to run, and it would make the count
    // 2.
    GameMode->RestartGame();
    EXPECT_FALSE(Match.World()->ServerTravel("?Restart"));
    Match.Harness->Step(3);
    EXPECT_EQ(Match.World()->GetNumTravels(), 1);
    // The first travel is complete by now, so these two calls are refused for their URLs and not
    // because a travel is pending.
    EXPECT_FALSE(Match.World()->ServerTravel("?Restart%20")) << "the engine's URL test";
    EXPECT_FALSE(Match.World()->ServerTravel("OtherStage")) << "the world holds one level";
    EXPECT_EQ(Match.World()->GetNumTravels(), 1);
}

TEST(Travel, WithoutSeamlessTravelEveryLocalPlayerLogsInAgain)
{
    FEndedMatch Match(false);
    Match.GameMode()->RestartGame();
    Match.Harness->Step();

    EXPECT_EQ(Match.World()->GetNumTravels(), 1);
    EXPECT_EQ(Match.World()->GetNumPlayerControllers(), 2);
    // The login raises content's event once for each of the two players, the same count as for
    // carried players; the ids below tell the two kinds of travel apart.
    EXPECT_EQ(Match.NumPlayerStarts, 2);
    for (int32 Player = 0; Player < 2; ++Player)
    {
        const APlayerController* Controller = Match.Harness->GetPlayerController(Player);
        ASSERT_NE(Controller, nullptr);
        EXPECT_EQ(Controller->GetLocalPlayer()->GetControllerId(), Player);
        ASSERT_NE(Controller->PlayerState, nullptr);
        EXPECT_NE(Controller->PlayerState->GetPlayerId(), Match.PlayerIds[Player]) << "a new login, a new id";
    }
}

TEST(Travel, ARespawnDelayRunningAtTheTravelEndsWithTheOldLevel)
{
    // A player whose pawn went shortly before the restart: its respawn delay belongs to the old level.
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_RespawnAcrossTravel", AGameMode::StaticClass());
    SetDefault(Class, "bUseSeamlessTravel", true);
    SetDefault(Class, "bDelayedStart", true);
    // One second is 60 frames, far longer than the single step in which the travel happens, so the
    // delay is still running when the old level goes.
    SetDefault(Class, "MinRespawnDelay", 1.f);
    SetDefault(Class, "PlayerControllerClass",
               TSubclassOf<APlayerController>(ARespawningPlayerController::StaticClass()));
    SetDefault(Class, "DefaultPawnClass", TSubclassOf<APawn>(ABoxPawn::StaticClass()));
    FGameHarness::FOptions Options;
    Options.GameModeClass = Class;
    Options.StageLoader = [](UWorld& World) {
        World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, -300.0, 100.0));
        World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, 300.0, 100.0));
    };
    FGameHarness Harness(Options);
    auto* Controller = Cast<ARespawningPlayerController>(Harness.AddLocalPlayer());
    ASSERT_NE(Controller, nullptr);
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->StartMatch();
    ASSERT_NE(Controller->GetPawn(), nullptr);
    // The pawn has to go while the match is running, so that the controller turns inactive and its
    // delay starts. Ending the match and restarting follow with no frame between, before the delay
    // can run out.
    Controller->GetPawn()->Destroy();
    ASSERT_TRUE(Controller->IsInState(NAME_Inactive));
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->EndMatch();
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->RestartGame();
    Harness.Step();
    ASSERT_EQ(Harness.GetWorld()->GetNumTravels(), 1);

    // 120 frames are 2 s against a delay of 1 s, so a timer carried over from the old level would
    // have fired by now and shown in NumUnFreezes.
    Harness.Step(120); // past the delay, in the new level's warm-up
    EXPECT_EQ(Controller->NumUnFreezes, 0);
    EXPECT_EQ(Controller->GetPawn(), nullptr) << "the warm-up of a delayed start gives no pawn";
    EXPECT_EQ(CountActors<APawn>(Harness.GetWorld()), 0);
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->StartMatch();
    EXPECT_NE(Controller->GetPawn(), nullptr) << "the new match starts the player";
    EXPECT_EQ(CountActors<APawn>(Harness.GetWorld()), 1);
}

TEST(Travel, ALoginRefusedInTheNewLevelIsKeptWithItsPlayerAndReason)
{
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_RefusingAfterTravel", ARefusingGameMode::StaticClass());
    // Without seamless travel the players must log in again, and it is that login which the game
    // mode can refuse.
    SetDefault(Class, "bUseSeamlessTravel", false);
    SetDefault(Class, "DefaultPawnClass", TSubclassOf<APawn>(ABoxPawn::StaticClass()));
    FGameHarness::FOptions Options;
    Options.GameModeClass = Class;
    FGameHarness Harness(Options);
    Harness.AddLocalPlayer();
    Harness.AddLocalPlayer();
    EXPECT_TRUE(Harness.GetWorld()->GetTravelLoginRefusals().IsEmpty());

    // The text is static and outlasts this test. It is set after both joins, so they succeed, and
    // cleared right after the step; left in place, it would refuse the logins of the second
    // restart and of later tests using this class.
    ARefusingGameMode::RefusalText = TEXT("The server is full.");
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->RestartGame();
    Harness.Step();
    ARefusingGameMode::RefusalText = FString();

    ASSERT_EQ(Harness.GetWorld()->GetNumTravels(), 1);
    const TArray<UWorld::FLoginRefusal>& Refusals = Harness.GetWorld()->GetTravelLoginRefusals();
    ASSERT_EQ(Refusals.Num(), 2);
    for (int32 Player = 0; Player < 2; ++Player)
    {
        // A refused player remains a local player without a controller, so the refusal names the
        // local player. The entries follow the order of joining.
        EXPECT_EQ(Refusals[Player].Player, Harness.GetLocalPlayer(Player));
        EXPECT_EQ(Refusals[Player].Error, FString("The server is full."));
        EXPECT_EQ(Harness.GetPlayerController(Player), nullptr);
    }

    // With the text cleared the same two local players log in again: the refusals of the travel
    // before are gone, and a player who had no controller has one.
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->RestartGame();
    Harness.Step();
    EXPECT_TRUE(Harness.GetWorld()->GetTravelLoginRefusals().IsEmpty()) << "each travel keeps its own";
    EXPECT_NE(Harness.GetPlayerController(1), nullptr);
}
