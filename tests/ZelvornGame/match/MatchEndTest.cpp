#include "MatchFixture.h"

using namespace MatchTest;

namespace
{
/** Two players (teams 0 and 1) in a round that starts after a one-second warm-up. */
class FMatchEndTest : public FMatchGame
{
protected:
    void SetUp() override
    {
        FMatchGame::SetUp();
        SetGameModeDefault("WarmupTime", 1.f);
        StartGame(2);
        ASSERT_EQ(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), FramesPerSecond);
    }
};
} // namespace

namespace
{
struct FWinnerCase
{
    TArray<int32> Scores;
    int32 Winner;
};

class FWinnerTest : public FMatchEndTest, public ::testing::WithParamInterface<FWinnerCase>
{
};
} // namespace

TEST_P(FWinnerTest, WinnerIsTheFirstTeamWithTheHighestPositiveScore)
{
    PropertyOf<TArray<int32>>(GameState(), "TeamScores") = GetParam().Scores;
    GameMode()->EndRound();

    const int32 Winner = GetParam().Winner;
    ASSERT_EQ(CountEvents("OnGameEnded"), 2);
    EXPECT_EQ(LastEvent("OnGameEnded", 0)->bFlag, Winner == 0);
    EXPECT_EQ(LastEvent("OnGameEnded", 1)->bFlag, Winner == 1);
    ASSERT_NE(LastEvent("OnMatchFinished"), nullptr);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, Winner);
}

// None scored: team 0; a tie: the lower index.
INSTANTIATE_TEST_SUITE_P(MatchEnd, FWinnerTest,
                         ::testing::Values(FWinnerCase{{0, 0}, 0}, FWinnerCase{{2, 2}, 0}, FWinnerCase{{1, 3}, 1},
                                           FWinnerCase{{-1, 0}, 0}));

TEST_F(FMatchEndTest, EndRoundRunsItsStepsInOrder)
{
    PropertyOf<TArray<int32>>(GameState(), "TeamScores") = {1, 3};
    AActor* StageCamera = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector(-1000.0, 0.0, 0.0));
    Controller(0)->SetViewTarget(StageCamera);
    Controller(1)->SetViewTarget(StageCamera);
    const float ClockBefore = RemainingTime();
    Events.Empty();
    GameMode()->EndRound();

    EXPECT_EQ(MatchState(), MatchState::WaitingPostMatch);
    EXPECT_EQ(EventNames(), (TArray<FName>{"OnMatchStateUpdated", "OnGameEnded", "OnGameEnded",
                                           "OnTeamScoresUpdated", "OnMatchFinished"}));
    for (int32 Player = 0; Player < 2; ++Player)
    {
        const FEvent* Ended = LastEvent("OnGameEnded", Player);
        EXPECT_EQ(Ended->Locks, 1) << "the end locks move input";
        EXPECT_TRUE(Ended->bPawnOff) << "the client turns its own pawn off before its event";
        EXPECT_EQ(Controller(Player)->GetViewTarget(), StageCamera) << "the shared camera stays in view";
    }
    const FEvent* Finished = LastEvent("OnMatchFinished");
    EXPECT_EQ(Finished->Scores, (TArray<int32>{0, 0})) << "content finds the scores cleared";
    EXPECT_TRUE(Finished->bPawnOff) << "and every pawn turned off";
    EXPECT_EQ(RemainingTime(), ClockBefore) << "an early end leaves the clock as it was";

    StepSeconds(3.f);
    EXPECT_EQ(RemainingTime(), ClockBefore) << "the timer is stopped";
}

TEST_F(FMatchEndTest, EndRoundOutsideTheRoundDoesNothing)
{
    GameMode()->EndRound();
    Events.Empty();
    GameMode()->EndRound();
    EXPECT_TRUE(Events.IsEmpty());
    EXPECT_EQ(MatchState(), MatchState::WaitingPostMatch);
}

TEST_F(FMatchEndTest, EndRoundTurnsOffPawnsThatNoPlayerControls)
{
    APawn* Loose = World()->SpawnActor<APawn>(CharacterClass, FVector(0.0, 1200.0, 200.0));
    GameMode()->EndRound();
    EXPECT_TRUE(IsTurnedOff(Loose));
}

TEST_F(FMatchEndTest, ControllerWithoutTheGamesPlayerStateIsToldItDidNotWin)
{
    // Team 0 wins with no score; a controller without a team is no member of it.
    Controller(0)->PlayerState = World()->SpawnActor<APlayerState>(APlayerState::StaticClass());
    GameMode()->EndRound();
    ASSERT_NE(LastEvent("OnGameEnded", 0), nullptr);
    EXPECT_FALSE(LastEvent("OnGameEnded", 0)->bFlag);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, 0);
}

TEST_F(FMatchEndTest, RestartRequestIsHeardOnlyAfterTheEnd)
{
    // During the round: ignored.
    CallReflected(GameMode(), "OnMatchRestartRequest");
    EXPECT_EQ(CountEvents("OnGameRestarted"), 0);
    EXPECT_EQ(MatchState(), MatchState::InProgress);

    GameMode()->EndRound();
    CallReflected(GameMode(), "OnMatchRestartRequest");
    EXPECT_EQ(CountEvents("OnGameRestarted"), 2);
}

TEST_F(FMatchEndTest, RestartThatTheEngineRefusesStillArmsTheTimerAndNotifies)
{
    // An early end leaves time on the clock; the level is being left, so the engine will not travel.
    GameMode()->EndRound();
    const float Clock = RemainingTime();
    PropertyOf<FName>(GameMode(), "MatchState") = MatchState::LeavingMap;
    GameMode()->RestartGame();
    EXPECT_EQ(CountEvents("OnGameRestarted"), 2);
    Step();
    EXPECT_EQ(World()->GetNumTravels(), 0);

    // The timer runs again: it counts the clock down to 0 and then stands, since no round is in progress.
    StepSeconds(Clock + 3.f);
    EXPECT_EQ(RemainingTime(), 0.f);
    EXPECT_EQ(CountEvents("OnMatchFinished"), 1);
}

using FForeignGameStateTest = FMatchGame;

// A level whose game state is the engine's: no clock, no scores, yet the notices go out; without scores no team
// has scored, so team 0 wins.
TEST_F(FForeignGameStateTest, MatchWithoutTheGamesGameStateNotifiesButKeepsNoScore)
{
    SetGameModeDefault("GameStateClass", static_cast<UClass*>(AGameState::StaticClass()));
    StartGame(2);
    ASSERT_EQ(GameState(), nullptr);
    EXPECT_EQ(CountEvents("OnWarmupStarted"), 2);
    StepSeconds(20.f);
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart) << "the timer step does nothing";

    GameMode()->StartMatch();
    EXPECT_EQ(CountEvents("OnGameStarted"), 2);
    ReportKill(1, 0);
    EXPECT_EQ(PlayerState(1)->GetNumKills(), 1);
    EXPECT_EQ(CountEvents("OnDeath"), 2);

    GameMode()->EndRound();
    EXPECT_TRUE(LastEvent("OnGameEnded", 0)->bFlag);
    EXPECT_FALSE(LastEvent("OnGameEnded", 1)->bFlag);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, 0);

    EXPECT_NE(Harness->AddLocalPlayer(), nullptr) << "only the game's game state refuses a join after the end";
}
