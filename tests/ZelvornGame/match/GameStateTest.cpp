/*
 * Exercises the team scores, team count, clock and replication list of AZVGameState without
 * playing a match. Each test writes reflected properties or calls the methods on a freshly spawned
 * actor, then compares the stored values with the broadcasts that its delegates raised. The
 * recording arrays only grow, so a test that runs several cases on one actor either empties them
 * in between or counts the calls together.
 */
#include "MatchFixture.h"

using namespace MatchTest;

namespace
{
/** A game state in a world of its own, with every broadcast of its three delegates recorded. */
class FGameStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World = UWorld::CreateWorld();
        GameState = World->SpawnActor<AZVGameState>(AZVGameState::StaticClass());
        // The parameter block starts with the delegate's single argument, so the cast must name
        // exactly that argument's type. A copy is kept, so later changes to the table do not alter
        // what was recorded.
        DelegateOf(GameState, "OnTeamScoresUpdated").AddNative([this](void* Parms) {
            ScoreBroadcasts.Add(*static_cast<const TArray<int32>*>(Parms));
        });
        DelegateOf(GameState, "OnRemainingTimeUpdated").AddNative([this](void* Parms) {
            TimeBroadcasts.Add(*static_cast<const float*>(Parms));
        });
        DelegateOf(GameState, "OnMatchStateUpdated").AddNative([this](void* Parms) {
            StateBroadcasts.Add(*static_cast<const FName*>(Parms));
        });
    }

    // A reference into the actor: assigning through it sets the table without any broadcast.
    TArray<int32>& Scores() const { return PropertyOf<TArray<int32>>(GameState, "TeamScores"); }
    int32 NumTeams() const { return PropertyOf<int32>(GameState, "NumTeams"); }

    UWorld* World = nullptr;
    AZVGameState* GameState = nullptr;
    TArray<TArray<int32>> ScoreBroadcasts;
    TArray<float> TimeBroadcasts;
    TArray<FName> StateBroadcasts;
};
} // namespace

TEST_F(FGameStateTest, NewGameStateHoldsNoTeamsAndNoTime)
{
    EXPECT_EQ(NumTeams(), 0);
    EXPECT_TRUE(Scores().IsEmpty());
    EXPECT_EQ(GameState->GetRemainingTime(), 0.f);
}

TEST_F(FGameStateTest, WinningTeamIsTheFirstWithTheHighestPositiveScore)
{
    struct FCase
    {
        TArray<int32> Scores;
        int32 Winner;
    };
    // In {3, 5, 5} the tie at 5 goes to index 1. {-1, -3} has no score above zero and gives 0, as
    // does an empty table, so an answer of 0 does not prove that team 0 scored.
    const FCase Cases[] = {{{3, 5, 5}, 1}, {{2, 2}, 0}, {{0, 0}, 0}, {{-1, -3}, 0}, {{}, 0}, {{-2, 0, 1}, 2}};
    for (const FCase& Case : Cases)
    {
        Scores() = Case.Scores;
        EXPECT_EQ(GameState->GetWinningTeam(), Case.Winner) << ::testing::PrintToString(Case.Scores);
    }
}

TEST_F(FGameStateTest, AddTeamScoreScoresOnlyInsideTheTable)
{
    struct FCase
    {
        int32 Team;
        int32 Result;
        TArray<int32> After;
    };
    // Team 1 goes from 3 to 4 and the new score is returned. Indices -1 and 2 lie just outside the
    // two entries.
    const FCase Cases[] = {{1, 4, {2, 4}}, {0, 3, {3, 3}}, {-1, -1, {2, 3}}, {2, -1, {2, 3}}};
    for (const FCase& Case : Cases)
    {
        Scores() = {2, 3};
        // Without this the second scoring case would count two broadcasts.
        ScoreBroadcasts.Empty();
        EXPECT_EQ(GameState->AddTeamScore(Case.Team), Case.Result) << Case.Team;
        EXPECT_EQ(Scores(), Case.After) << Case.Team;
        if (Case.Result < 0)
        {
            EXPECT_TRUE(ScoreBroadcasts.IsEmpty()) << Case.Team;
        }
        else
        {
            ASSERT_EQ(ScoreBroadcasts.Num(), 1) << Case.Team;
            EXPECT_EQ(ScoreBroadcasts[0], Case.After) << "content sees the new table";
        }
    }
}

TEST_F(FGameStateTest, SetNumTeamsGrowsTheTableSilentlyAndNeverShrinksIt)
{
    Scores() = {4, 7};
    GameState->SetNumTeams(3);
    EXPECT_EQ(Scores(), (TArray<int32>{4, 7, 0}));
    EXPECT_EQ(NumTeams(), 3);

    // Only NumTeams drops; the third entry survives, which the last check of this test needs.
    GameState->SetNumTeams(1);
    EXPECT_EQ(Scores(), (TArray<int32>{4, 7, 0}));
    EXPECT_EQ(NumTeams(), 1);
    GameState->SetNumTeams(-2);
    EXPECT_EQ(NumTeams(), -2) << "any number is stored";
    EXPECT_TRUE(ScoreBroadcasts.IsEmpty());

    EXPECT_EQ(GameState->AddTeamScore(2), 1) << "the table's length bounds scoring, not NumTeams";
}

TEST_F(FGameStateTest, ResetTeamScoresClearsEveryScoreAndAlwaysBroadcasts)
{
    Scores() = {4, 7, 0};
    GameState->ResetTeamScores();
    EXPECT_EQ(Scores(), (TArray<int32>{0, 0, 0}));
    Scores().Empty();
    GameState->ResetTeamScores();
    ASSERT_EQ(ScoreBroadcasts.Num(), 2);
    EXPECT_EQ(ScoreBroadcasts[0], (TArray<int32>{0, 0, 0}));
    EXPECT_TRUE(ScoreBroadcasts[1].IsEmpty());
}

TEST_F(FGameStateTest, SetRemainingTimeStoresAnyValueAndBroadcastsEveryCall)
{
    // The repeated 15 shows that an unchanged value is still broadcast, and -0.5 that nothing is
    // clamped at zero.
    const float Values[] = {15.f, 15.f, -0.5f, 0.f};
    for (float Value : Values)
    {
        GameState->SetRemainingTime(Value);
        EXPECT_EQ(GameState->GetRemainingTime(), Value);
    }
    EXPECT_EQ(TimeBroadcasts, (TArray<float>{15.f, 15.f, -0.5f, 0.f}));
}

TEST_F(FGameStateTest, ReplicationNotificationsBroadcastTheCurrentValues)
{
    // Both values bypass the setters, so the notification functions are the sole source of the
    // broadcasts counted below.
    Scores() = {1, 2};
    PropertyOf<float>(GameState, "RemainingTime") = 42.f;
    CallReflected(GameState, "OnRep_TeamScores");
    CallReflected(GameState, "OnRep_RemainingTime");
    ASSERT_EQ(ScoreBroadcasts.Num(), 1);
    EXPECT_EQ(ScoreBroadcasts[0], (TArray<int32>{1, 2}));
    EXPECT_EQ(TimeBroadcasts, (TArray<float>{42.f}));
}

TEST_F(FGameStateTest, ReplicatedPropertiesFollowTheEnginesOwn)
{
    TArray<FLifetimeProperty> Properties;
    GameState->GetLifetimeReplicatedProps(Properties);
    ExpectModuleReplication(AZVGameState::StaticClass(), Properties, {"NumTeams", "TeamScores", "RemainingTime"});
    // MatchState belongs to the engine's class and is listed only if the parent's properties are
    // gathered too.
    EXPECT_TRUE(ContainsReplicated(AGameState::StaticClass(), Properties, "MatchState"));
}
