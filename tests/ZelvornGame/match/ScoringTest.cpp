/*
 * Reports kills to the game mode and checks kill and death counts, team scores, notices and the
 * score limit. StartRound must come first where a kill is to count, since kills outside the round
 * are ignored; it also empties the logs, so they hold only what the test causes. A valid kill
 * updates both players, notifies them, scores for the killer's team if the table has it, and then
 * compares with the limit. The table has two teams, so players 2 and 3 count kills without
 * scoring.
 */
#include "MatchFixture.h"

using namespace MatchTest;

namespace
{
/** Four players (teams 0 to 3) in a round that starts after a one-second warm-up. */
class FScoringTest : public FMatchGame
{
protected:
    void StartRound(int32 NumPlayers = 4)
    {
        SetGameModeDefault("WarmupTime", 1.f);
        StartGame(NumPlayers);
        // One second of warm-up is one clock tick. The exact count shows that the round began by
        // time.
        ASSERT_EQ(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), FramesPerSecond);
        Events.Empty();
        ScoreBroadcasts.Empty();
    }

    TArray<int32> Kills() const
    {
        TArray<int32> Counts;
        for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
        {
            Counts.Add(PlayerState(Player)->GetNumKills());
        }
        return Counts;
    }
    TArray<int32> Deaths() const
    {
        TArray<int32> Counts;
        for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
        {
            Counts.Add(PlayerState(Player)->GetNumDeaths());
        }
        return Counts;
    }
};
} // namespace

TEST_F(FScoringTest, KillCountsNotifiesEveryPlayerAndScoresForTheKillersTeam)
{
    StartRound();
    // Killer first, then victim: player 1 gains the kill and its team 1 the point, player 0 the
    // death.
    ReportKill(1, 0);
    EXPECT_EQ(Kills(), (TArray<int32>{0, 1, 0, 0}));
    EXPECT_EQ(Deaths(), (TArray<int32>{1, 0, 0, 0}));
    EXPECT_EQ(Scores(), (TArray<int32>{0, 1}));
    // One OnKill for the killer, four OnDeath for the four players, then one score update.
    EXPECT_EQ(EventNames(), (TArray<FName>{"OnKill", "OnDeath", "OnDeath", "OnDeath", "OnDeath",
                                           "OnTeamScoresUpdated"}));
    for (const FEvent& Event : Events)
    {
        if (Event.Name != "OnTeamScoresUpdated")
        {
            EXPECT_EQ(Event.Killer, PlayerState(1)) << "killer first";
            EXPECT_EQ(Event.Victim, PlayerState(0));
        }
    }
    EXPECT_EQ(Events[0].Player, 1) << "only the killer hears of its kill";
    for (int32 Player = 0; Player < 4; ++Player)
    {
        EXPECT_EQ(Events[1 + Player].Player, Player) << "deaths go to every player in list order";
    }
}

TEST_F(FScoringTest, KillsByTeamsOutsideTheTableCountButScoreNothing)
{
    StartRound();
    // 30 kills for each killer would pass the default limit of 25 if either team could score.
    for (int32 Kill = 0; Kill < 30; ++Kill)
    {
        ReportKill(2, 0);
        ReportKill(3, 1);
    }
    EXPECT_EQ(Kills(), (TArray<int32>{0, 0, 30, 30}));
    EXPECT_EQ(Deaths(), (TArray<int32>{30, 30, 0, 0}));
    EXPECT_EQ(Scores(), (TArray<int32>{0, 0}));
    EXPECT_TRUE(ScoreBroadcasts.IsEmpty());
    EXPECT_EQ(CountEvents("OnKill"), 60);
    EXPECT_EQ(MatchState(), MatchState::InProgress) << "the default limit is never reached";
}

TEST_F(FScoringTest, KillerEqualToVictimCountsLikeAnyKill)
{
    StartRound(2);
    // No exception is made for a player's own death: the kill, the death and the team point are
    // all counted.
    ReportKill(1, 1);
    EXPECT_EQ(Kills(), (TArray<int32>{0, 1}));
    EXPECT_EQ(Deaths(), (TArray<int32>{0, 1}));
    EXPECT_EQ(Scores(), (TArray<int32>{0, 1}));
}

TEST_F(FScoringTest, KillOutsideTheRoundDoesNothing)
{
    SetGameModeDefault("WarmupTime", 1.f);
    StartGame(2);
    ReportKill(0, 1); // warm-up
    ASSERT_NE(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), -1);
    GameMode()->EndRound();
    Events.Empty();
    ReportKill(0, 1); // after the end
    EXPECT_EQ(Kills(), (TArray<int32>{0, 0}));
    EXPECT_EQ(Deaths(), (TArray<int32>{0, 0}));
    EXPECT_TRUE(Events.IsEmpty());
}

TEST_F(FScoringTest, KillWithAPlayerOutsideTheGameDoesNothing)
{
    StartRound(2);
    // Player 1 now has an engine player state, not the game's. It is tried as victim and as
    // killer, and neither report may change player 0.
    Controller(1)->PlayerState = World()->SpawnActor<APlayerState>(APlayerState::StaticClass());
    ReportKill(0, 1);
    ReportKill(1, 0);
    // The members stand in the order of the reflected function's parameters, killer then victim,
    // because the call reads its arguments from this memory.
    struct
    {
        AZVPlayerController* Killer;
        AZVPlayerController* Victim;
    } NoKiller{nullptr, Controller(0)};
    CallReflected(GameMode(), "OnPlayerKilled", &NoKiller);
    EXPECT_EQ(PlayerState(0)->GetNumKills() + PlayerState(0)->GetNumDeaths(), 0);
    EXPECT_TRUE(Events.IsEmpty());
}

TEST_F(FScoringTest, KillThatReachesTheLimitSendsItsNoticesBeforeTheEnd)
{
    SetGameModeDefault("ScoreLimit", 2);
    StartRound(2);
    // Brings team 0 to 1 of 2. The log is then emptied so that the list below belongs to the
    // deciding kill alone.
    ReportKill(0, 1);
    Events.Empty();
    ReportKill(0, 1);
    // The first four are the kill's own notices; the end of the match follows with the state
    // change, one OnGameEnded per player, a second score update and the result.
    EXPECT_EQ(EventNames(), (TArray<FName>{"OnKill", "OnDeath", "OnDeath", "OnTeamScoresUpdated",
                                           "OnMatchStateUpdated", "OnGameEnded", "OnGameEnded",
                                           "OnTeamScoresUpdated", "OnMatchFinished"}));
    EXPECT_TRUE(LastEvent("OnGameEnded", 0)->bFlag);
    EXPECT_FALSE(LastEvent("OnGameEnded", 1)->bFlag);
    // Team 0 scored both points and is reported as the winner.
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, 0);
    EXPECT_EQ(MatchState(), MatchState::WaitingPostMatch);
}

namespace
{
struct FLimitCase
{
    int32 ScoreLimit;
    int32 Killer; // 2: a team outside the table of two
    bool bEnds;
};

class FScoreLimitTest : public FScoringTest, public ::testing::WithParamInterface<FLimitCase>
{
};
} // namespace

// The limit compares with the new score, or -1 for a kill that scores for no team.
TEST_P(FScoreLimitTest, FirstKillEndsTheMatchWhenItsScoreReachesTheLimit)
{
    SetGameModeDefault("ScoreLimit", GetParam().ScoreLimit);
    StartRound(3);
    // Player 0 is the victim unless it is the killer; then player 1 is, so the two always differ.
    ReportKill(GetParam().Killer, GetParam().Killer == 0 ? 1 : 0);
    EXPECT_EQ(MatchState(), GetParam().bEnds ? MatchState::WaitingPostMatch : MatchState::InProgress);
}

// Killers 0 and 1 reach a score of 1, which meets limits 1 and 0 but not 2. Killer 2 gives -1,
// which is below 0 but meets -1 and -5.
INSTANTIATE_TEST_SUITE_P(Scoring, FScoreLimitTest,
                         ::testing::Values(FLimitCase{1, 0, true}, FLimitCase{2, 0, false}, FLimitCase{0, 1, true},
                                           FLimitCase{0, 2, false}, FLimitCase{-1, 2, true},
                                           FLimitCase{-5, 2, true}));
