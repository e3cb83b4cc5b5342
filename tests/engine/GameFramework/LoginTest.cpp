/*
 * Checks what a join produces: a refusal, or a controller with its player state, its local player
 * and, when the match allows it, a pawn. A test prepares the game mode class first, since the
 * harness takes it through its options and has a world with that game mode as soon as it is
 * constructed. Players then join directly or at a scheduled frame, and the results are read from
 * the controller, the world and the harness's list of joins.
 */
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFrameworkTestSupport.h"
#include "Harness/GameHarness.h"
#include "MatchFixtures.h"

#include <gtest/gtest.h>

using namespace GameFrameworkTest;

namespace
{
const FString Refusal = TEXT("Can't join a match that has ended.");

FGameHarness::FOptions Options(UClass* GameModeClass)
{
    FGameHarness::FOptions Result;
    Result.GameModeClass = GameModeClass;
    return Result;
}

/** Clears the shared refusal whatever the test's outcome. */
struct FRefusalScope
{
    explicit FRefusalScope(const FString& Text) { ARefusingGameMode::RefusalText = Text; }
    // The text is static and outlives the harness, so leaving it set would refuse the players of
    // later tests in the same process.
    ~FRefusalScope() { ARefusingGameMode::RefusalText = FString(); }
};
} // namespace

TEST(Login, ARefusalReachesWhoeverAskedAndAdmitsNothing)
{
    FGameHarness Harness(Options(ARefusingGameMode::StaticClass()));
    {
        FRefusalScope Scope(Refusal);
        FString Error;
        // This join comes before any step and is recorded under frame 1. The reason comes back
        // through the out parameter.
        EXPECT_EQ(Harness.AddLocalPlayer(&Error), nullptr);
        EXPECT_EQ(Error, Refusal);
        // Both steps run inside the scope, so the refusal still holds when frame 2 begins. A
        // scheduled join has no caller waiting for the error, so the test finds it in the join's
        // record.
        Harness.AddLocalPlayerAtFrame(2);
        Harness.Step(2);
    }
    // The scope has ended and the text is empty, so this join goes on to the parent's PreLogin and
    // is admitted.
    Harness.AddLocalPlayerAtFrame(3);
    Harness.Step();

    EXPECT_EQ(Harness.GetWorld()->GetNumPlayerControllers(), 1) << "only the last join was admitted";
    EXPECT_EQ(Harness.GetWorld()->GetGameState()->PlayerArray.Num(), 1);
    const TArray<FGameHarness::FJoin>& Joins = Harness.GetJoins();
    // Refused joins are recorded too, which makes three. The assertion stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(Joins.Num(), 3);
    EXPECT_EQ(Joins[0].Frame, 1u);
    EXPECT_EQ(Joins[1].Frame, 2u) << "a scheduled join happens at the start of its frame";
    EXPECT_EQ(Joins[1].Error, Refusal);
    EXPECT_EQ(Joins[1].Controller, nullptr);
    EXPECT_EQ(Joins[2].Frame, 3u);
    EXPECT_TRUE(Joins[2].Error.IsEmpty());
    EXPECT_NE(Joins[2].Controller, nullptr);
}

TEST(Login, AJoinerGetsAControllerAPlayerStateItOwnsAndItsLocalPlayersIndex)
{
    UBlueprintGeneratedClass* ControllerClass = MakeContentClass("BP_Controller", APlayerController::StaticClass());
    UBlueprintGeneratedClass* StateClass = MakeContentClass("BP_PlayerState", APlayerState::StaticClass());
    UBlueprintGeneratedClass* GameModeClass = MakeContentClass("BP_Match", AGameMode::StaticClass());
    // SetDefault writes through a pointer to its template type, so the class is wrapped in
    // TSubclassOf to match the property instead of being passed as a plain class pointer.
    SetDefault(GameModeClass, "PlayerControllerClass", TSubclassOf<APlayerController>(ControllerClass));
    SetDefault(GameModeClass, "PlayerStateClass", TSubclassOf<APlayerState>(StateClass));
    FGameHarness Harness(Options(GameModeClass));

    // Players join one after another, so the loop index serves as the expected controller id and
    // as the position in PlayerArray.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        APlayerController* Controller = Harness.AddLocalPlayer();
        ASSERT_NE(Controller, nullptr);
        EXPECT_EQ(Controller->GetClass(), ControllerClass);
        EXPECT_EQ(Controller->GetLocalPlayer()->GetControllerId(), Index);
        EXPECT_EQ(Controller->GetLocalPlayer()->PlayerController, Controller);
        APlayerState* PlayerState = Controller->PlayerState;
        ASSERT_NE(PlayerState, nullptr);
        EXPECT_EQ(PlayerState->GetClass(), StateClass);
        // The link is checked from both ends: the controller holds the player state, and the
        // player state leads back to the same controller.
        EXPECT_EQ(PlayerState->GetOwningController(), Controller);
        EXPECT_EQ(PlayerState->GetPlayerController(), Controller);
        EXPECT_EQ(Harness.GetWorld()->GetGameState()->PlayerArray[Index], PlayerState);
        EXPECT_EQ(PlayerState->GetPawn(), Controller->GetPawn()) << "the record knows the pawn";
    }
    const APlayerState* First = Harness.GetPlayerController(0)->PlayerState;
    const APlayerState* Second = Harness.GetPlayerController(1)->PlayerState;
    // Only the difference between the ids matters; no particular value is expected.
    EXPECT_NE(First->GetPlayerId(), Second->GetPlayerId());
}

TEST(Login, ContentsBodyOfTheStartOfANewPlayerReplacesTheNativeOne)
{
    int32 ContentStarts = 0;
    UBlueprintGeneratedClass* GameModeClass = MakeContentClass("BP_OwnStart", AGameMode::StaticClass());
    // The body holds a reference to the counter, which is declared before the harness and
    // therefore outlives it.
    GameModeClass->ImplementEvent("HandleStartingNewPlayer", [&ContentStarts](UObject*, void*) { ++ContentStarts; });
    FGameHarness Harness(Options(GameModeClass));
    // The match is started first, so that a missing pawn can be put down to the replaced body and
    // not to a match that has yet to begin.
    Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode())->StartMatch();

    APlayerController* Controller = Harness.AddLocalPlayer();
    EXPECT_EQ(ContentStarts, 1);
    EXPECT_EQ(Controller->GetPawn(), nullptr) << "the native body, which would restart the player, did not run";
    // With no restart, the new player is left spectating and waiting.
    EXPECT_TRUE(Controller->IsInState(NAME_Spectating));
    EXPECT_TRUE(Controller->bPlayerIsWaiting);
}

TEST(Login, PlayersJoiningAtEachStateAreStartedOnlyInTheWarmUpAndTheMatch)
{
    struct FCase
    {
        const char* Name;
        bool bBeginPlay;
        bool bStartMatch;
        bool bEndMatch;
        bool bSpectators;
        bool bExpectPawn;
    };
    // Only a player who joins during the match, and not as a spectator, expects a pawn. The same
    // flag gives the expected Playing state.
    const FCase Cases[] = {
        {"entering the map", false, false, false, false, false},
        {"in the warm-up of a delayed match", true, false, false, false, false},
        {"in the match", true, true, false, false, true},
        {"after the match", true, true, true, false, false},
        {"as spectators, in the match", true, true, false, true, false},
    };
    for (const FCase& Case : Cases)
    {
        UBlueprintGeneratedClass* GameModeClass = MakeContentClass(Case.Name, AGameMode::StaticClass());
        // Without the delay, a join in the warm-up could start the match by itself and the case
        // would no longer test the warm-up.
        SetDefault(GameModeClass, "bDelayedStart", true);
        SetDefault(GameModeClass, "bStartPlayersAsSpectators", Case.bSpectators);
        FGameHarness::FOptions HarnessOptions = Options(GameModeClass);
        HarnessOptions.bBeginPlay = Case.bBeginPlay;
        FGameHarness Harness(HarnessOptions);
        AGameMode* GameMode = Cast<AGameMode>(Harness.GetWorld()->GetAuthGameMode());
        // The order matters: EndMatch changes nothing unless the match is in progress, so the
        // start has to come first.
        if (Case.bStartMatch)
        {
            GameMode->StartMatch();
        }
        if (Case.bEndMatch)
        {
            GameMode->EndMatch();
        }
        const APlayerController* Controller = Harness.AddLocalPlayer();
        ASSERT_NE(Controller, nullptr) << Case.Name;
        EXPECT_EQ(Controller->GetPawn() != nullptr, Case.bExpectPawn) << Case.Name;
        EXPECT_EQ(Controller->IsInState(NAME_Playing), Case.bExpectPawn) << Case.Name;
    }
}
