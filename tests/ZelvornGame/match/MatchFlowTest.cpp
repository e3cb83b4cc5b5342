/*
 * Plays the game mode through warm-up, round and end, frame by frame, and checks the state, the
 * remaining time and how many frames a phase takes. Class defaults are written before StartGame,
 * because the warm-up takes its length from them when play begins. StepUntilState advances until
 * the wanted state and returns the frames used, or -1 if the limit passes first. Meanwhile the
 * fixture logs clock changes in TimeUpdates and state changes in MatchStates, so a test can check
 * the path as well as the end. Two parameterised suites cover clocks at or below 0 and time
 * dilation.
 */
#include "MatchFixture.h"

using namespace MatchTest;

using FMatchFlowTest = FMatchGame;

namespace
{
constexpr int32 WarmupFrames = 15 * 60; // the default warm-up at 60 frames a second
constexpr int32 RoundFrames = 600 * 60;
} // namespace

TEST_F(FMatchFlowTest, GameModeCarriesTheMatchDefaults)
{
    // No players and no begin play: the state is still EnteringMap below, yet the score table
    // already has its two zeros.
    StartGame(0, false);
    const AZVGameModeBase* Mode = GameMode();
    EXPECT_EQ(PropertyOf<int32>(Mode, "MaxNumTeams"), 2);
    EXPECT_EQ(PropertyOf<int32>(Mode, "ScoreLimit"), 25);
    EXPECT_EQ(PropertyOf<float>(Mode, "TimeBetweenRounds"), 20.f);
    EXPECT_EQ(PropertyOf<float>(Mode, "RoundTime"), 600.f);
    EXPECT_EQ(PropertyOf<float>(Mode, "WarmupTime"), 15.f);
    EXPECT_TRUE(Mode->bDelayedStart);
    EXPECT_EQ(Mode->MinRespawnDelay, 5.f);
    EXPECT_TRUE(Mode->bUseSeamlessTravel) << "game initialisation turns it on";
    const auto* Native = GetDefault<AZVGameModeBase>();
    EXPECT_EQ(Native->PlayerControllerClass.Get(), AZVPlayerController::StaticClass());
    EXPECT_EQ(Native->PlayerStateClass.Get(), AZVPlayerState::StaticClass());
    EXPECT_EQ(Native->GameStateClass.Get(), AZVGameState::StaticClass());
    EXPECT_EQ(Scores(), (TArray<int32>{0, 0})) << "the table is sized when the game state is set up";
    EXPECT_EQ(MatchState(), MatchState::EnteringMap);
}

TEST_F(FMatchFlowTest, DefaultWarmupLasts15TicksAndTheRound600)
{
    StartGame(2);
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
    EXPECT_EQ(RemainingTime(), 15.f);

    // The limit has 120 spare frames, so a slightly late start shows as a wrong count and not as
    // -1.
    EXPECT_EQ(StepUntilState(MatchState::InProgress, WarmupFrames + 120), WarmupFrames);
    EXPECT_EQ(RemainingTime(), 600.f);
    // Entry 0 is the warm-up's 15, entries 1 to 15 are the ticks from 14 to 0, and entry 16 is the
    // round's 600. All 17 must exist before they are indexed.
    ASSERT_GE(TimeUpdates.Num(), 17);
    EXPECT_EQ(TimeUpdates[14].Seconds, 1.f);
    EXPECT_EQ(TimeUpdates[15].Seconds, 0.f) << "the tick that takes the clock from 1 to 0 starts the match";
    // The 600 is set in the same frame as the 0, so no time is lost between the phases and the
    // round takes exactly RoundFrames.
    EXPECT_EQ(TimeUpdates[15].Frame, TimeUpdates[16].Frame);

    EXPECT_EQ(StepUntilState(MatchState::WaitingPostMatch, RoundFrames + 120), RoundFrames);
    EXPECT_EQ(RemainingTime(), 0.f);
    // 16 warm-up values from 15 to 0, the round's opening 600, then 600 ticks from 599 to 0: 617
    // in all.
    EXPECT_EQ(TimeUpdates.Num(), 16 + 1 + 600);
}

TEST_F(FMatchFlowTest, WarmupOfTwoAndAHalfSecondsStartsTheMatchOnTheThirdTick)
{
    // A tick takes off a whole second and the match starts once the clock is no longer above 0.
    // After two ticks 0.5 is left, so a third is needed, which gives -0.5.
    SetGameModeDefault("WarmupTime", 2.5f);
    StartGame(1);
    EXPECT_EQ(StepUntilState(MatchState::InProgress, 10 * FramesPerSecond), 3 * FramesPerSecond);
    TArray<float> Clock;
    for (const FTimeUpdate& Update : TimeUpdates)
    {
        Clock.Add(Update.Seconds);
    }
    EXPECT_EQ(Clock, (TArray<float>{2.5f, 1.5f, 0.5f, -0.5f, 600.f})) << "the match start replaces -0.5";
}

namespace
{
struct FStandingClockCase
{
    float WarmupTime;
    float RoundTime;
};

class FStandingClockTest : public FMatchGame, public ::testing::WithParamInterface<FStandingClockCase>
{
};
} // namespace

// A warm-up at or below 0 never starts the match by itself; a round at or below 0 never ends by time.
TEST_P(FStandingClockTest, ClockAtOrBelowZeroStandsStill)
{
    const FStandingClockCase Case = GetParam();
    SetGameModeDefault("WarmupTime", Case.WarmupTime);
    SetGameModeDefault("RoundTime", Case.RoundTime);
    StartGame(1);
    const bool bWarmupStands = Case.WarmupTime <= 0.f;
    if (!bWarmupStands)
    {
        ASSERT_EQ(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), FramesPerSecond);
    }
    // Counted once the phase has begun, so that the value set on entry is not taken for a tick. A
    // running clock would add about five entries in the next five seconds.
    const int32 UpdatesBefore = TimeUpdates.Num();
    StepSeconds(5.f);
    EXPECT_EQ(MatchState(), bWarmupStands ? MatchState::WaitingToStart : MatchState::InProgress);
    EXPECT_EQ(RemainingTime(), bWarmupStands ? Case.WarmupTime : Case.RoundTime);
    EXPECT_EQ(TimeUpdates.Num(), UpdatesBefore) << "the timer step never acts";
}

// The first two cases stand still in the warm-up at 0 and -3; the last two pass a warm-up of 1 and
// stand still in the round at 0 and -1.
INSTANTIATE_TEST_SUITE_P(MatchFlow, FStandingClockTest,
                         ::testing::Values(FStandingClockCase{0.f, 600.f}, FStandingClockCase{-3.f, 600.f},
                                           FStandingClockCase{1.f, 0.f}, FStandingClockCase{1.f, -1.f}));

TEST_F(FMatchFlowTest, RestartRequestDuringTheWarmupIsIgnored)
{
    StartGame(1);
    CallReflected(GameMode(), "OnMatchRestartRequest");
    EXPECT_EQ(CountEvents("OnGameRestarted"), 0);
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
}

TEST_F(FMatchFlowTest, MatchStateDelegateFiresOncePerChange)
{
    StartGame(1);
    GameMode()->StartMatch();
    // The second call finds the match in progress and must not broadcast InProgress again.
    GameMode()->StartMatch();
    EXPECT_EQ(MatchStates, (TArray<FName>{MatchState::WaitingToStart, MatchState::InProgress}));
}

TEST_F(FMatchFlowTest, DilationChangedAfterArmingKeepsThePeriod)
{
    StartGame(1);
    // The timer was armed with a period of 1. At dilation 2 game time runs twice as fast, so the
    // 15 periods take 450 frames instead of 900.
    World()->GetWorldSettings()->TimeDilation = 2.f;
    EXPECT_EQ(StepUntilState(MatchState::InProgress, WarmupFrames), WarmupFrames / 2)
        << "a period of one game second now passes in half a real second";
}

TEST_F(FMatchFlowTest, TimerCallsNothingOnceTheGameModeIsGone)
{
    StartGame(1);
    // Fetched while the mode exists, so the clock can still be read after the mode is destroyed.
    AZVGameState* State = GameState();
    GameMode()->Destroy();
    StepSeconds(3.f);
    EXPECT_EQ(State->GetRemainingTime(), 15.f);
}

TEST_F(FMatchFlowTest, ClockAlreadyRunningIsKeptByTheWarmupAndTheMatchStart)
{
    // Play has not begun, so 7 is on the clock before the warm-up can write its 15. Both the
    // warm-up and the match start leave a clock that is above 0 as it is.
    StartGame(1, false);
    GameState()->SetRemainingTime(7.f);
    BeginPlay();
    EXPECT_EQ(RemainingTime(), 7.f);
    GameState()->SetRemainingTime(4.f);
    GameMode()->StartMatch();
    EXPECT_EQ(MatchState(), MatchState::InProgress);
    EXPECT_EQ(RemainingTime(), 4.f);
}

namespace
{
struct FDilationCase
{
    float TimeDilation;
    float CinematicTimeDilation;
    float DemoPlayTimeDilation;
};

class FDilationTest : public FMatchGame, public ::testing::WithParamInterface<FDilationCase>
{
};
} // namespace

// The timer runs on dilated time with a period of the dilation product: one real second whatever the product.
// A product at or below 0 sets no timer, and the warm-up never ends.
TEST_P(FDilationTest, MatchTimerFiresOncePerRealSecondOrNotAtAll)
{
    const FDilationCase Case = GetParam();
    // The dilations go into class defaults because they must be in place when the timer is armed;
    // a change after that keeps the old period.
    auto* SettingsClass = UBlueprintGeneratedClass::Create("BP_DilatedSettings", AWorldSettings::StaticClass());
    SettingsClass->SetPropertyDefault("TimeDilation", Value<float>(Case.TimeDilation));
    SettingsClass->SetPropertyDefault("CinematicTimeDilation", Value<float>(Case.CinematicTimeDilation));
    SettingsClass->SetPropertyDefault("DemoPlayTimeDilation", Value<float>(Case.DemoPlayTimeDilation));
    StartHarness(SettingsClass);
    Harness->AddLocalPlayer();
    BeginPlay();

    // With a product of 2 the period is 2 dilated seconds, and with 0.5 it is half of one; either
    // passes in one real second.
    const float Product = Case.TimeDilation * Case.CinematicTimeDilation * Case.DemoPlayTimeDilation;
    const int32 Frames = StepUntilState(MatchState::InProgress, WarmupFrames + 120);
    if (Product > 0.f)
    {
        EXPECT_EQ(Frames, WarmupFrames);
    }
    else
    {
        EXPECT_EQ(Frames, -1);
        EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
        EXPECT_EQ(RemainingTime(), 15.f);
    }
}

// The products are 1, 2, 0.5, 0, -1 and 0, so the last three cases must never leave the warm-up.
INSTANTIATE_TEST_SUITE_P(MatchFlow, FDilationTest,
                         ::testing::Values(FDilationCase{1.f, 1.f, 1.f}, FDilationCase{2.f, 1.f, 1.f},
                                           FDilationCase{1.f, 0.5f, 1.f}, FDilationCase{0.f, 1.f, 1.f},
                                           FDilationCase{1.f, -1.f, 1.f}, FDilationCase{1.f, 1.f, 0.f}));
