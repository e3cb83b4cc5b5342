/*
 * Follows one player's controller through possession, warm-up, respawn and match end, and checks
 * its move-input lock, its pawn and the events content receives. The fixture stores the lock count
 * and other controller state with an event at the moment it is raised. That is how the tests prove
 * order: whether a lock changed before or after content was told. The lock is a count, so two
 * notices can stack, while a pawn restart clears it to 0.
 */
#include "TeamFixture.h"

using namespace MatchTest;

using FPlayerControllerTest = FMatchGame;

TEST_F(FPlayerControllerTest, MoveInputLockOverAWholeMatch)
{
    SetGameModeDefault("WarmupTime", 1.f);
    StartGame(1);
    // Possession comes before the warm-up notice, so the count goes from 0 here to 1 in
    // OnWarmupStarted.
    const FEvent* Possessed = LastEvent("OnAcknowledgePossession", 0);
    ASSERT_NE(Possessed, nullptr);
    EXPECT_EQ(Possessed->Locks, 0) << "the pawn restart clears the lock";
    EXPECT_EQ(LastEvent("OnWarmupStarted", 0)->Locks, 1) << "raised before content hears";
    Character(0)->AddMovementInput(FVector(0.0, 1.0, 0.0));
    EXPECT_TRUE(Character(0)->GetPendingMovementInputVector().IsZero()) << "locked during the warm-up";

    ASSERT_NE(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), -1);
    EXPECT_EQ(LastEvent("OnGameStarted", 0)->Locks, 0) << "released before content hears";

    // A respawn during the round: its own notice leaves the lock at 0.
    Character(0)->Destroy();
    // Longer than the default respawn delay of 5 seconds, so the new pawn is there when the wait
    // ends.
    StepSeconds(5.5f);
    ASSERT_NE(Character(0), nullptr);
    // One notice from the match start and one from the respawn.
    EXPECT_EQ(CountEvents("OnGameStarted", 0), 2);
    EXPECT_EQ(LockCount(Controller(0)), 0);

    GameMode()->EndRound();
    EXPECT_EQ(LastEvent("OnGameEnded", 0)->Locks, 1);
    EXPECT_EQ(LockCount(Controller(0)), 1);
}

TEST_F(FPlayerControllerTest, RespawnDuringTheWarmupFreesThePlayerForTheRestOfIt)
{
    StartGame(1);
    Character(0)->Destroy();
    // 5.5 seconds cover the respawn delay but stay well inside the 15-second warm-up.
    StepSeconds(5.5f);
    ASSERT_NE(Character(0), nullptr);
    EXPECT_EQ(MatchState(), MatchState::WaitingToStart);
    EXPECT_EQ(LockCount(Controller(0)), 0) << "the pawn restart cleared the warm-up's lock";
    EXPECT_EQ(CountEvents("OnWarmupStarted", 0), 1) << "and no second warm-up notice raises it again";
    EXPECT_EQ(CountEvents("OnGameStarted", 0), 0);
}

TEST_F(FPlayerControllerTest, GameEndedWithoutAPawnStillLocksAndTellsContent)
{
    StartGame(1);
    Character(0)->Destroy();
    // Called directly, with no focus actor and no pawn. The warm-up lock is still held because no
    // new pawn has restarted, so the count goes from 1 to 2.
    Controller(0)->ClientGameEnded(nullptr, true);
    const FEvent* Ended = LastEvent("OnGameEnded", 0);
    ASSERT_NE(Ended, nullptr);
    EXPECT_TRUE(Ended->bFlag);
    EXPECT_EQ(LockCount(Controller(0)), 2) << "the warm-up's lock and the end's";
}

TEST_F(FPlayerControllerTest, GameHasEndedKeepsTheViewTargetAndIgnoresTheFocus)
{
    StartGame(1);
    AActor* StageCamera = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector(-1000.0, 0.0, 0.0));
    AActor* Focus = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector(0.0, 500.0, 0.0));
    // The view target is neither the pawn nor the focus, so a switch to either would show.
    Controller(0)->SetViewTarget(StageCamera);
    Controller(0)->GameHasEnded(Focus, false);
    EXPECT_EQ(Controller(0)->GetViewTarget(), StageCamera);
    ASSERT_NE(LastEvent("OnGameEnded", 0), nullptr);
    EXPECT_FALSE(LastEvent("OnGameEnded", 0)->bFlag);
    EXPECT_TRUE(LastEvent("OnGameEnded", 0)->bPawnOff);
}

TEST_F(FPlayerControllerTest, PossessionIsAnnouncedBeforeTheEngineRecordsIt)
{
    StartGame(1);
    const FEvent* Possessed = LastEvent("OnAcknowledgePossession", 0);
    ASSERT_NE(Possessed, nullptr);
    EXPECT_FALSE(Possessed->bAcknowledged);
    EXPECT_EQ(Controller(0)->GetAcknowledgedPawn(), Character(0));
}

TEST_F(FPlayerControllerTest, PossessionWithoutTheGamesPlayerStateStillAnnouncesAndRecords)
{
    StartGame(1);
    // A plain engine player state in place of the game's own. The log is emptied next, so that
    // only the second possession is checked.
    Controller(0)->PlayerState = World()->SpawnActor<APlayerState>(APlayerState::StaticClass());
    Events.Empty();
    Controller(0)->AcknowledgePossession(Character(0));
    EXPECT_EQ(EventNames(0), (TArray<FName>{"OnAcknowledgePossession"}));
    EXPECT_EQ(Controller(0)->GetAcknowledgedPawn(), Character(0));
}

TEST_F(FPlayerControllerTest, RespawnHookAsksForANewPawnOnlyWhenThePawnIsGone)
{
    SetGameModeDefault("WarmupTime", 1.f);
    StartGame(1);
    ASSERT_NE(StepUntilState(MatchState::InProgress, 2 * FramesPerSecond), -1);
    APawn* Kept = Character(0);
    Controller(0)->UnFreeze();
    EXPECT_EQ(Character(0), Kept) << "a controller with its pawn takes the same pawn again";

    Character(0)->Destroy();
    // One frame is far less than the respawn delay, so the pawn that appears below can only come
    // from UnFreeze.
    Step();
    EXPECT_EQ(Character(0), nullptr);
    Controller(0)->UnFreeze();
    EXPECT_NE(Character(0), nullptr) << "an inactive controller is restarted at once";
}

using FPossessionMaterialsTest = FTeamGame;

TEST_F(FPossessionMaterialsTest, PossessionRefreshesTheTeamColoursOfThePlayerStatesPawn)
{
    // Written straight into the property, because SetTeamNum would dress the character itself and
    // hide whether possession does.
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 1;
    Controller(0)->AcknowledgePossession(Character(0));
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{Materials[2], Materials[3]}));
}
