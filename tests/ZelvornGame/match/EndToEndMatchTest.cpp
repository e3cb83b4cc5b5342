#include "MatchFixture.h"

#include <map>

using namespace MatchTest;

namespace
{
constexpr int32 WarmupFrames = 15 * 60;
constexpr int32 RoundFrames = 600 * 60;
constexpr int32 RespawnFrames = 5 * 60; // the game mode's respawn delay at 60 frames a second

/** Whole matches played frame by frame, with every player logged in through the login path and the characters
 *  free to walk. */
class FEndToEndMatch : public FMatchGame
{
protected:
    void SetUp() override
    {
        FMatchGame::SetUp();
        bCharactersMove = true;
    }

    /** Content destroys a pawn as it does: through the reflected call. */
    void DestroyFromContent(APawn* Pawn) { CallReflected(Pawn, "K2_DestroyActor"); }

    bool CanMove(int32 Player) const
    {
        AZVCharacter* Pawn = Character(Player);
        Pawn->AddMovementInput(FVector(0.0, 1.0, 0.0));
        return !Pawn->ConsumeMovementInputVector().IsZero();
    }

    /** Whether the player's character has walked along the stage since the last call (or since it appeared). */
    bool Walked(int32 Player)
    {
        const AZVCharacter* Pawn = Character(Player);
        if (!Pawn)
        {
            return false;
        }
        const double Y = Pawn->GetActorLocation().Y;
        const auto Last = LastY.find(Pawn);
        const bool bWalked = Last != LastY.end() && FMath::Abs(Y - Last->second) > WalkedAtLeast;
        LastY[Pawn] = Y;
        return bWalked;
    }

    static constexpr double WalkedAtLeast = 0.1; // world units; a standing character does not drift sideways
    std::map<const AZVCharacter*, double> LastY;
};
} // namespace

TEST_F(FEndToEndMatch, TwoPlayersWithTheDefaultsPlayByTimeAndRestart)
{
    StartGame(2);
    AZVPlayerController* const Controllers[] = {Controller(0), Controller(1)};
    AZVGameModeBase* const FirstMode = GameMode();

    // Warm-up: both spawned and locked, their move keys held throughout.
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
    EXPECT_EQ(CountEvents("OnWarmupStarted"), 2);
    Harness->PressKey(0, EKeys::D);
    Harness->PressKey(1, EKeys::A);
    Walked(0);
    Walked(1);
    Step(WarmupFrames - 1);
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
    EXPECT_EQ(RemainingTime(), 1.f);
    EXPECT_FALSE(Walked(0));
    EXPECT_FALSE(Walked(1));

    // The round starts at frame 900 and frees both from the next frame.
    Step();
    EXPECT_EQ(MatchState(), MatchState::InProgress);
    EXPECT_EQ(LastEvent("OnGameStarted", 0)->Frame, static_cast<uint64>(WarmupFrames));
    EXPECT_FALSE(Walked(0)) << "this frame's input ran before the timer";
    Step(2);
    EXPECT_TRUE(Walked(0));
    EXPECT_TRUE(Walked(1));
    EXPECT_GT(Character(0)->GetVelocity().Y, 0.0) << "D walks along +Y";
    EXPECT_LT(Character(1)->GetVelocity().Y, 0.0);

    // It ends by time at frame 900 + 36000, team 0 the winner with no score.
    Step(RoundFrames - 3);
    EXPECT_EQ(MatchState(), MatchState::InProgress);
    Step();
    EXPECT_EQ(MatchState(), MatchState::WaitingPostMatch);
    EXPECT_TRUE(LastEvent("OnGameEnded", 0)->bFlag);
    EXPECT_FALSE(LastEvent("OnGameEnded", 1)->bFlag);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, 0);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Frame, static_cast<uint64>(WarmupFrames + RoundFrames));
    Walked(0);
    Step();
    EXPECT_FALSE(Walked(0)) << "turned off and locked at the end";

    // The restart: a new level with a new game mode and game state, the same controllers with new player
    // states.
    CallReflected(GameMode(), "OnMatchRestartRequest");
    EXPECT_EQ(CountEvents("OnGameRestarted"), 2);
    Step();
    ASSERT_NE(GameMode(), FirstMode);
    WatchGameState();
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
    EXPECT_EQ(RemainingTime(), 15.f);
    EXPECT_EQ(Scores(), (TArray<int32>{0, 0}));
    for (int32 Player = 0; Player < 2; ++Player)
    {
        EXPECT_EQ(Controller(Player), Controllers[Player]);
        ASSERT_NE(PlayerState(Player), nullptr);
        EXPECT_EQ(PlayerState(Player)->GetTeamNum(), Player) << "the team is given again by the login's rule";
        EXPECT_EQ(PlayerState(Player)->GetNumKills() + PlayerState(Player)->GetNumDeaths(), 0);
        ASSERT_NE(Character(Player), nullptr);
    }
    // Keys held before a pawn takes its input are ignored until released: press them afresh.
    for (int32 Player = 0; Player < 2; ++Player)
    {
        Harness->ReleaseKey(Player, Player == 0 ? EKeys::D : EKeys::A);
        Harness->PressKey(Player, Player == 0 ? EKeys::D : EKeys::A);
    }
    Walked(0);
    Walked(1);
    Step(60);
    EXPECT_FALSE(Walked(0)) << "the new warm-up locks again";
    EXPECT_FALSE(Walked(1));
    EXPECT_EQ(CountEvents("OnWarmupStarted"), 4);
    EXPECT_EQ(StepUntilState(MatchState::InProgress, WarmupFrames), WarmupFrames - 60);
    Step(2);
    EXPECT_TRUE(Walked(0)) << "and the new round frees them";
    EXPECT_TRUE(Walked(1));
    EXPECT_EQ(CountEvents("OnPawnInitialized"), 0) << "declared for content, never raised";
}

TEST_F(FEndToEndMatch, KillsReportedByContentEndTheMatchAtTheLimit)
{
    SetGameModeDefault("ScoreLimit", 3);
    StartGame(2);
    ASSERT_EQ(StepUntilState(MatchState::InProgress, WarmupFrames + 60), WarmupFrames);

    // First kill: player 0 kills player 1, whose pawn content then destroys.
    Events.Empty();
    ReportKill(0, 1);
    APawn* Victim = Character(1);
    DestroyFromContent(Victim);
    const uint64 DestroyedAt = World()->GetFrameNumber();
    EXPECT_EQ(EventNames(), (TArray<FName>{"OnKill", "OnDeath", "OnDeath", "OnTeamScoresUpdated"}));
    EXPECT_EQ(Character(1), nullptr);

    // The victim comes back 5 seconds later, at the start that the game mode chooses.
    Step(RespawnFrames - 1);
    EXPECT_EQ(Character(1), nullptr);
    AActor* Chosen = GameMode()->ChoosePlayerStart(Controller(1));
    Step();
    ASSERT_NE(Character(1), nullptr);
    EXPECT_EQ(World()->GetFrameNumber() - DestroyedAt, static_cast<uint64>(RespawnFrames));
    EXPECT_EQ(Character(1)->GetActorLocation().Y, Chosen->GetActorLocation().Y);
    EXPECT_EQ(CountEvents("OnGameStarted", 1), 1) << "the respawn during the round sends the started notice";
    EXPECT_EQ(LockCount(Controller(1)), 0);

    // Two more kills reach the limit; the third kill's notices go out before the end's.
    ReportKill(0, 1);
    EXPECT_EQ(Scores(), (TArray<int32>{2, 0}));
    Events.Empty();
    ReportKill(0, 1);
    EXPECT_EQ(EventNames(), (TArray<FName>{"OnKill", "OnDeath", "OnDeath", "OnTeamScoresUpdated",
                                           "OnMatchStateUpdated", "OnGameEnded", "OnGameEnded",
                                           "OnTeamScoresUpdated", "OnMatchFinished"}));
    EXPECT_EQ(PlayerState(0)->GetNumKills(), 3);
    EXPECT_EQ(PlayerState(1)->GetNumDeaths(), 3);
    EXPECT_EQ(MatchState(), MatchState::WaitingPostMatch);
    EXPECT_EQ(LastEvent("OnMatchFinished")->Int, 0);
    EXPECT_EQ(Scores(), (TArray<int32>{0, 0}));
    EXPECT_EQ(RemainingTime(), 600.f - 5.f) << "the clock keeps its value";
}

TEST_F(FEndToEndMatch, PlayersWhoJoinLateAreStartedDuringTheRoundAndRefusedAfterTheEnd)
{
    StartGame(2);
    ASSERT_EQ(StepUntilState(MatchState::InProgress, WarmupFrames + 60), WarmupFrames);
    Step(60);

    // A third player during the round: a pawn, a team and the started notice twice.
    FString Error;
    ASSERT_NE(Harness->AddLocalPlayer(&Error), nullptr);
    EXPECT_TRUE(Error.IsEmpty());
    ASSERT_NE(Character(2), nullptr);
    EXPECT_EQ(PlayerState(2)->GetTeamNum(), 2);
    EXPECT_EQ(CountEvents("OnGameStarted", 2), 2);
    EXPECT_TRUE(CanMove(2));

    ASSERT_NE(StepUntilState(MatchState::WaitingPostMatch, RoundFrames), -1);
    EXPECT_EQ(CountEvents("OnGameEnded"), 3);

    // A fourth player after the end: refused with the message, and nothing of it is left behind.
    const int32 ControllersBefore = World()->GetNumPlayerControllers();
    EXPECT_EQ(Harness->AddLocalPlayer(&Error), nullptr);
    EXPECT_EQ(Error, FString(TEXT("Can't join a match that has ended.")));
    EXPECT_EQ(World()->GetNumPlayerControllers(), ControllersBefore);
}
