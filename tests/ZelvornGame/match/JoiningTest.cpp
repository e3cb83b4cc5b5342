/*
 * Follows players from login through team assignment and first spawn to later respawns. Local
 * players are added before play, during the warm-up or in the round, and the tests then read the
 * pawns, player states, input locks and recorded events. Game mode defaults and event answers are
 * set before StartGame, because the game mode is created from its class there.
 */
#include "MatchFixture.h"

using namespace MatchTest;

using FJoiningTest = FMatchGame;

namespace
{
const FString MatchEnded = TEXT("Can't join a match that has ended.");
} // namespace

TEST_F(FJoiningTest, LoginIsRefusedOnceTheMatchHasEnded)
{
    StartGame(1);
    struct FCase
    {
        FName State;
        bool bRefused;
    };
    // Only the two states after the end of play refuse a login; Aborted still lets the player in.
    const FCase Cases[] = {{MatchState::EnteringMap, false}, {MatchState::WaitingToStart, false},
                           {MatchState::InProgress, false},  {MatchState::WaitingPostMatch, true},
                           {MatchState::LeavingMap, true},   {MatchState::Aborted, false}};
    for (const FCase& Case : Cases)
    {
        // The pre-check asks the game state only.
        PropertyOf<FName>(GameState(), "MatchState") = Case.State;
        // Fresh for each case: the Aborted login follows a refused one and must find no text left
        // over.
        FString Error;
        APlayerController* Joined = Harness->AddLocalPlayer(&Error);
        EXPECT_EQ(Joined == nullptr, Case.bRefused) << *Case.State.ToString();
        EXPECT_EQ(Error, Case.bRefused ? MatchEnded : FString()) << *Case.State.ToString();
    }
}

TEST_F(FJoiningTest, PlayerWhoJoinsBeforePlayIsSpawnedAndLockedByTheWarmup)
{
    // Play is held back to show that the team is already set at login while the pawn is still
    // missing.
    StartGame(1, false);
    EXPECT_EQ(Harness->GetPawn(0), nullptr);
    EXPECT_EQ(PlayerState(0)->GetTeamNum(), 0);
    BeginPlay();
    ASSERT_NE(Character(0), nullptr);
    EXPECT_EQ(LockCount(Controller(0)), 1);
    EXPECT_EQ(EventNames(0), (TArray<FName>{"OnAcknowledgePossession", "OnWarmupStarted"}));
}

TEST_F(FJoiningTest, PlayerWhoJoinsDuringTheWarmupMovesFreely)
{
    StartGame(1);
    Harness->AddLocalPlayer();
    ASSERT_NE(Character(1), nullptr) << "spawned at once, unlike the engine's start of a new player";
    EXPECT_EQ(PlayerState(1)->GetTeamNum(), 1);
    EXPECT_EQ(LockCount(Controller(1)), 0);
    EXPECT_EQ(EventNames(1), (TArray<FName>{"OnAcknowledgePossession"}));
}

TEST_F(FJoiningTest, PlayerWhoJoinsDuringTheRoundIsToldTwiceThatTheGameHasStarted)
{
    SetGameModeDefault("WarmupTime", 1.f);
    StartGame(1);
    // Two seconds of frames leave room for the one-second warm-up; -1 would mean that the round
    // never began.
    ASSERT_NE(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), -1);
    Harness->AddLocalPlayer();
    ASSERT_NE(Character(1), nullptr);
    EXPECT_EQ(PlayerState(1)->GetTeamNum(), 1);
    EXPECT_EQ(EventNames(1), (TArray<FName>{"OnAcknowledgePossession", "OnGameStarted", "OnGameStarted"}));
    EXPECT_EQ(LockCount(Controller(1)), 0);
}

TEST_F(FJoiningTest, TeamIsTheControllerIndexOfTheLocalPlayerWhateverMaxNumTeams)
{
    // With a limit of 1, wrapping or clamping would put all four players in team 0; they get teams
    // 0 to 3 instead.
    SetGameModeDefault("MaxNumTeams", 1);
    StartGame(4);
    for (int32 Player = 0; Player < 4; ++Player)
    {
        EXPECT_EQ(PlayerState(Player)->GetTeamNum(), Player);
    }
}

TEST_F(FJoiningTest, AssignTeamLeavesAPlayerWithoutALocalPlayerAsItIs)
{
    StartGame(1);
    AZVPlayerState* Orphan = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    Orphan->SetTeamNum(5);
    GameMode()->AssignTeam(Orphan);
    EXPECT_EQ(Orphan->GetTeamNum(), 5) << "no owning controller";
    // There is no result to compare: the call passes by returning.
    GameMode()->AssignTeam(nullptr);

    // A remote player: a controller of the game's class without a local player.
    auto* Remote = World()->SpawnActor<AZVPlayerController>(ControllerClass);
    // This controller is spawned directly and has not gone through a login, so its player state is
    // made by hand.
    Remote->InitPlayerState();
    auto* RemoteState = Cast<AZVPlayerState>(Remote->PlayerState.Get());
    ASSERT_NE(RemoteState, nullptr);
    RemoteState->SetTeamNum(4);
    GameMode()->AssignTeam(RemoteState);
    EXPECT_EQ(RemoteState->GetTeamNum(), 4);
}

TEST_F(FJoiningTest, AreOnDifferentTeamsNeedsTwoPlayersOfTheGame)
{
    StartGame(3);
    // Login gave player 2 team 2; moving it to team 0 makes a pair of different players on the
    // same team.
    PlayerState(2)->SetTeamNum(0);
    AController* Stranger = World()->SpawnActor<APlayerController>(APlayerController::StaticClass());
    struct FCase
    {
        AController* A;
        AController* B;
        bool bDifferent;
    };
    // False covers both a shared team and a side that is null or a plain engine controller, so it
    // does not prove that two controllers are teammates.
    const FCase Cases[] = {{Controller(0), Controller(1), true},  {Controller(0), Controller(2), false},
                           {Controller(0), Controller(0), false}, {Controller(0), nullptr, false},
                           {nullptr, Controller(1), false},       {Controller(1), Stranger, false}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(GameMode()->AreOnDifferentTeams(Case.A, Case.B), Case.bDifferent);
    }
}

namespace
{
// The first three fields are the conditions of the join, the last two its expected outcome. The
// rows below are filled by position, so the field order matters.
struct FStartCase
{
    bool bStartPlayersAsSpectators;
    bool bMustSpectate;
    bool bPlayerCanRestart;
    bool bSpawned;
    bool bMatchStarts;
};

// FMatchGame is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FStartingNewPlayerTest : public FMatchGame, public ::testing::WithParamInterface<FStartCase>
{
};
} // namespace

// A player who joins the warm-up while content's ReadyToStartMatch answers true.
TEST_P(FStartingNewPlayerTest, SpectatorsAreNotStartedAndAPlayerWhoCannotRestartStartsTheMatch)
{
    // The event answers keep pointers to Case and bReady, so both locals must outlive every call
    // into the game.
    const FStartCase Case = GetParam();
    SetGameModeDefault("bStartPlayersAsSpectators", Case.bStartPlayersAsSpectators);
    bool bReady = false; // false while play begins, which would otherwise start the match at once
    AnswerEvent(GameModeClass, "MustSpectate", &Case.bMustSpectate);
    AnswerEvent(GameModeClass, "PlayerCanRestart", &Case.bPlayerCanRestart);
    AnswerEvent(GameModeClass, "ReadyToStartMatch", &bReady);
    StartGame(0);
    ASSERT_EQ(MatchState(), MatchState::WaitingToStart);
    // The answer is read through the pointer at each call, so this changes it without implementing
    // the event again.
    bReady = true;
    Harness->AddLocalPlayer();
    EXPECT_EQ(Harness->GetPawn(0) != nullptr, Case.bSpawned);
    EXPECT_EQ(MatchState(), Case.bMatchStarts ? MatchState::InProgress : MatchState::WaitingToStart);
}

// In the third row the refused restart leaves the player without a pawn, yet the match goes to
// InProgress. In the fourth the player is spawned and the match keeps waiting, although
// ReadyToStartMatch answers true in both.
INSTANTIATE_TEST_SUITE_P(Joining, FStartingNewPlayerTest,
                         ::testing::Values(FStartCase{true, false, true, false, false},
                                           FStartCase{false, true, true, false, false},
                                           FStartCase{false, false, false, false, true},
                                           FStartCase{false, false, true, true, false}));

TEST_F(FJoiningTest, EveryRespawnTakesTheStartThatChoosePlayerStartPicks)
{
    StartGame(2);
    for (int32 Player = 0; Player < 2; ++Player)
    {
        AController* PC = Controller(Player);
        EXPECT_FALSE(GameMode()->ShouldSpawnAtStartSpot(PC));
        // The pawn goes first, so that the start is chosen in the situation the respawn will meet.
        Harness->GetPawn(Player)->Destroy();
        AActor* Chosen = GameMode()->ChoosePlayerStart(PC);
        ASSERT_NE(Chosen, nullptr);
        // A start kept from an earlier spawn is not reused.
        PC->StartSpot = Chosen == Starts[3] ? Starts[2] : Starts[3];
        StepSeconds(5.5f);
        ASSERT_NE(Harness->GetPawn(Player), nullptr);
        // The starts differ only in Y, at -600, -200, 200 and 600, so Y alone tells which one was
        // used.
        EXPECT_EQ(Harness->GetPawn(Player)->GetActorLocation().Y, Chosen->GetActorLocation().Y);
    }
}
