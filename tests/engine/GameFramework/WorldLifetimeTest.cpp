/*
 * Checks how long actors live when memory is collected or a world is torn down. One test frees an
 * actor under a running iterator. The other lets a harness go out of scope and asks weak pointers
 * what is left, with a second world beside it that must stay whole.
 */
#include "Components/SceneComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Harness/GameHarness.h"
#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

TEST(WorldLifetime, ActorIteratorSkipsActorsCollectedWhileItRuns)
{
    UWorld* World = UWorld::CreateWorld();
    APawn* First = World->SpawnActor<APawn>(APawn::StaticClass());
    APawn* Second = World->SpawnActor<APawn>(APawn::StaticClass());
    APawn* Third = World->SpawnActor<APawn>(APawn::StaticClass());

    TArray<APawn*> Visited;
    for (TActorIterator<APawn> It(World); It; ++It)
    {
        Visited.Add(*It);
        // Second is the actor the iterator would step to next, so a raw pointer to it fetched
        // ahead would now lead to freed memory.
        if (*It == First)
        {
            // The next actor goes and its memory with it before the iterator moves on.
            Second->Destroy();
            FUObjectArray::Get().CollectGarbage();
        }
    }
    EXPECT_EQ(Visited, (TArray<APawn*>{First, Third}));
}

TEST(WorldLifetime, DestroyingAWorldTakesEverythingInsideItAndNothingElse)
{
    TWeakObjectPtr<UWorld> World;
    TWeakObjectPtr<APlayerController> Controller;
    TWeakObjectPtr<ULocalPlayer> Player;
    TWeakObjectPtr<APawn> Pawn;
    TWeakObjectPtr<USceneComponent> Root;
    TWeakObjectPtr<APawn> Elsewhere;
    UWorld* Other = UWorld::CreateWorld();
    Elsewhere = Other->SpawnActor<APawn>(APawn::StaticClass());
    {
        // Leaving this block destroys the harness and its world with it. The weak pointers are
        // declared outside so that they can still be asked afterwards.
        FGameHarness Harness;
        Controller = Harness.AddLocalPlayer();
        ASSERT_TRUE(Controller.IsValid());
        World = Harness.GetWorld();
        Player = Harness.GetLocalPlayer(0);
        Pawn = World->SpawnActor<ACharacter>(ACharacter::StaticClass());
        Root = Pawn->GetRootComponent();
        ASSERT_TRUE(Root.IsValid());
    }
    EXPECT_FALSE(World.IsValid());
    EXPECT_FALSE(Controller.IsValid());
    EXPECT_FALSE(Player.IsValid());
    EXPECT_FALSE(Pawn.IsValid());
    EXPECT_FALSE(Root.IsValid());
    EXPECT_TRUE(Elsewhere.IsValid()) << "another world keeps its actors";
    EXPECT_EQ(Other->GetActors().Num(), 2) << "its settings and the pawn";
}
