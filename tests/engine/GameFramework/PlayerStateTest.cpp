/*
 * Checks the player state in a bare world: its reset, the hand-over to a successor in seamless
 * travel, and the lookup through a controller. Generated classes stand for content; their events
 * are bound to lambdas that write to locals of the test, which is how the first two tests see that
 * the native call also raised the event.
 */
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFrameworkTestSupport.h"

#include <gtest/gtest.h>

using namespace GameFrameworkTest;

TEST(PlayerState, ResetClearsTheScoreAndTellsContent)
{
    int32 ContentResets = 0;
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_ResetState", APlayerState::StaticClass());
    Class->ImplementEvent("K2_OnReset", [&ContentResets](UObject*, void*) { ++ContentResets; });
    UWorld* World = UWorld::CreateWorld();
    APlayerState* PlayerState = World->SpawnActor<APlayerState>(Class);
    PlayerState->SetScore(4.f);
    // The id is set beside the score to show that Reset clears the one and leaves the player's
    // identity alone.
    PlayerState->SetPlayerId(300);

    PlayerState->Reset();
    EXPECT_EQ(PlayerState->GetScore(), 0.f);
    EXPECT_EQ(PlayerState->GetPlayerId(), 300);
    EXPECT_EQ(ContentResets, 1);
}

TEST(PlayerState, ASeamlessTravelHandsTheScoreIdNameAndSpectatingOnAndTellsContent)
{
    APlayerState* Copied = nullptr;
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_TravellingState", APlayerState::StaticClass());
    // The event's parameter block begins with the pointer to the new player state, so Parms is
    // read as a pointer to that pointer.
    Class->ImplementEvent("ReceiveCopyProperties",
                          [&Copied](UObject*, void* Parms) { Copied = *static_cast<APlayerState**>(Parms); });
    UWorld* World = UWorld::CreateWorld();
    APlayerState* Old = World->SpawnActor<APlayerState>(Class);
    // The successor is of the plain class: the event is raised on the old record, so only Old
    // needs the class that implements it.
    APlayerState* New = World->SpawnActor<APlayerState>(APlayerState::StaticClass());
    Old->SetScore(2.f);
    Old->SetPlayerId(257);
    Old->SetPlayerName("Player257");
    Old->SetIsOnlyASpectator(true);

    Old->SeamlessTravelTo(New);
    EXPECT_EQ(New->GetScore(), 2.f);
    EXPECT_EQ(New->GetPlayerId(), 257);
    EXPECT_EQ(New->GetPlayerName(), FString("Player257"));
    EXPECT_TRUE(New->IsOnlyASpectator());
    EXPECT_EQ(Copied, New) << "content hears of the copy with its successor";
    Old->SeamlessTravelTo(nullptr); // nothing to hand on to: nothing happens
}

TEST(PlayerState, TheControllerGivesItsRecordAsTheClassAskedFor)
{
    UWorld* World = UWorld::CreateWorld();
    APlayerController* Controller = World->SpawnActor<APlayerController>(APlayerController::StaticClass());
    EXPECT_EQ(Controller->GetPlayerState<APlayerState>(), nullptr) << "no record yet";
    APlayerState* Record = World->SpawnActor<APlayerState>(APlayerState::StaticClass());
    Controller->PlayerState = Record;

    // The lookup has to work through a const pointer to the base controller class. Asking for
    // AActor succeeds too, as the record is one.
    const AController* AsController = Controller;
    EXPECT_EQ(AsController->GetPlayerState<APlayerState>(), Record);
    EXPECT_EQ(AsController->GetPlayerState<AActor>(), Record);
}
