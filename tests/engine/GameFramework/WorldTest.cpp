/*
 * Checks what a world does over its life: starting play, ticking actors, components and timers in
 * order, scaling time, choosing its settings class, dropping destroyed actors and logging players
 * in. Most tests build a bare world, spawn into it, begin play and then step frames by hand with a
 * fixed real time. Order is read from a shared log that content classes write to through their
 * events, and component ticks from a counter on each component. The player tests go through the
 * harness instead, which supplies the local players.
 */
#include "Camera/CameraActor.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PhysicsVolume.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Harness/GameHarness.h"
#include "TickCounterComponent.h"
#include "TimerManager.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace
{
/** A content class of Parent whose begin play and tick are recorded under Label. */
UClass* RecordingClass(UClass* Parent, const char* Label, TArray<FString>& Log)
{
    // Label is kept as a bare pointer and Log by reference, so both must outlive the class's
    // events. String literals and a log declared before the world meet that here.
    UBlueprintGeneratedClass* Class = UBlueprintGeneratedClass::Create(FName(FString("BP_") + Label), Parent);
    Class->ImplementEvent("ReceiveBeginPlay", [&Log, Label](UObject*, void*) { Log.Add(FString("begin ") + Label); });
    Class->ImplementEvent("ReceiveTick", [&Log, Label](UObject*, void*) { Log.Add(FString("tick ") + Label); });
    return Class;
}

AActor* SpawnTicking(UWorld* World, UClass* Class)
{
    AActor* Actor = World->SpawnActor<AActor>(Class);
    // Spawning alone does not turn ticking on for these classes. The callers use this before the
    // world begins play, so the flag is already set when play starts.
    Actor->PrimaryActorTick.bCanEverTick = true;
    return Actor;
}
} // namespace

TEST(World, FramesTickControllersThenPawnsThenOtherActorsThenCamerasThenTimers)
{
    TArray<FString> Log;
    UWorld* World = UWorld::CreateWorld();
    // Spawned in the reverse of the tick order, so that spawn order alone cannot pass the test.
    SpawnTicking(World, RecordingClass(ACameraActor::StaticClass(), "camera", Log));
    SpawnTicking(World, RecordingClass(AActor::StaticClass(), "other", Log));
    SpawnTicking(World, RecordingClass(APawn::StaticClass(), "pawn", Log));
    SpawnTicking(World, RecordingClass(APlayerController::StaticClass(), "controller", Log));
    FTimerHandle Handle;
    // The delay equals the one frame stepped below, so the timer falls due in that same frame and
    // its place after the cameras can be seen.
    World->GetTimerManager().SetTimer(Handle, [&Log] { Log.Add("timer"); }, 1.f / 60.f, false);
    World->BeginPlay();
    // Beginning play has logged a "begin" line for the four actors. They are dropped so that the
    // comparison sees the frame alone.
    Log.Empty();

    World->Tick(1.f / 60.f);
    EXPECT_EQ(Log, (TArray<FString>{"tick controller", "tick pawn", "tick other", "tick camera", "timer"}));
}

TEST(World, ActorsBeginPlayOnceWhenPlayStartsOrAtSpawnAfterIt)
{
    TArray<FString> Log;
    UWorld* World = UWorld::CreateWorld();
    World->SpawnActor<AActor>(RecordingClass(AActor::StaticClass(), "early", Log));
    EXPECT_TRUE(Log.IsEmpty());
    World->BeginPlay();
    // The second call must do nothing; otherwise "begin early" would stand in the log twice.
    World->BeginPlay();
    World->SpawnActor<AActor>(RecordingClass(AActor::StaticClass(), "late", Log));
    EXPECT_EQ(Log, (TArray<FString>{"begin early", "begin late"}));
}

TEST(World, TicksOnlyWhatHasTickingEnabled)
{
    TArray<FString> Log;
    UWorld* World = UWorld::CreateWorld();
    // Spawned without the helper, so bCanEverTick is left as the class has it. Enabling the tick
    // later must not get round that flag.
    AActor* Never = World->SpawnActor<AActor>(RecordingClass(AActor::StaticClass(), "never", Log));
    AActor* Switched = SpawnTicking(World, RecordingClass(AActor::StaticClass(), "switched", Log));
    World->BeginPlay();
    Log.Empty();
    Never->SetActorTickEnabled(true); // an actor that can never tick stays off
    Switched->SetActorTickEnabled(false);
    World->Tick(0.1f);
    EXPECT_TRUE(Log.IsEmpty());
    Switched->SetActorTickEnabled(true);
    World->Tick(0.1f);
    EXPECT_EQ(Log, (TArray<FString>{"tick switched"}));
}

TEST(World, ComponentsTickOnceAFrameWhileTheyCanRegisteredAndEnabled)
{
    UWorld* World = UWorld::CreateWorld();
    AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass());
    // The flag is set before registering, so a counter made with false is registered as one that
    // cannot tick. AllowedLater relies on this to show that the permission can still be given
    // afterwards.
    const auto AddCounter = [Actor](bool bCanEverTick) {
        UTickCounterComponent* Counter = NewObject<UTickCounterComponent>(Actor);
        Counter->PrimaryComponentTick.bCanEverTick = bCanEverTick;
        Counter->RegisterComponent();
        return Counter;
    };
    UTickCounterComponent* Ticking = AddCounter(true);
    UTickCounterComponent* AllowedLater = AddCounter(false);
    UTickCounterComponent* Reregistered = AddCounter(true);
    UTickCounterComponent* Never = AddCounter(false);
    AActor* Quiet = World->SpawnActor<AActor>(AActor::StaticClass()); // nothing that can tick when play begins
    World->BeginPlay();
    World->Tick(0.1f);
    // Joins after the first frame, on an actor that had nothing to tick until then, so it can
    // count frames two and three only.
    UTickCounterComponent* JoinedInPlay = NewObject<UTickCounterComponent>(Quiet);
    JoinedInPlay->PrimaryComponentTick.bCanEverTick = true;
    JoinedInPlay->RegisterComponent();

    AllowedLater->PrimaryComponentTick.bCanEverTick = true;
    // The flag has changed since registration, and this call is what makes the world take notice.
    // It misses the first frame and gets the next two.
    AllowedLater->SetComponentTickEnabled(true);
    // Out for the second frame only: one tick before, none while away, one after, which makes 2.
    Reregistered->UnregisterComponent();
    World->Tick(0.1f);
    Reregistered->RegisterComponent();
    World->Tick(0.1f);

    EXPECT_EQ(Ticking->NumTicks, 3);
    EXPECT_EQ(AllowedLater->NumTicks, 2);
    EXPECT_EQ(Reregistered->NumTicks, 2); // not while unregistered, and once a frame after it came back
    EXPECT_EQ(Never->NumTicks, 0);
    EXPECT_EQ(JoinedInPlay->NumTicks, 2);
}

TEST(World, EveryTickingComponentOfAnActorWithManyTicksOnceAFrameThoughRegisteredAgain)
{
    // More than an actor keeps in itself: the rest are listed apart, and none may be listed twice.
    constexpr int32 NumCounters = 5;
    UWorld* World = UWorld::CreateWorld();
    AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass());
    TArray<UTickCounterComponent*> Counters;
    for (int32 Index = 0; Index < NumCounters; ++Index)
    {
        Counters.Add(NewObject<UTickCounterComponent>(Actor));
        Counters.Last()->PrimaryComponentTick.bCanEverTick = true;
        Counters.Last()->RegisterComponent();
    }
    World->BeginPlay();
    World->Tick(0.1f);
    for (UTickCounterComponent* Counter : Counters)
    {
        // Going out and back in between frames must leave one listing. The count is then 1 + 2 =
        // 3; a component listed twice would reach 1 + 2 x 2 = 5, and one lost on the way would
        // stay at 1.
        Counter->UnregisterComponent();
        Counter->RegisterComponent();
    }
    World->Tick(0.1f);
    World->Tick(0.1f);

    for (int32 Index = 0; Index < NumCounters; ++Index)
    {
        EXPECT_EQ(Counters[Index]->NumTicks, 3) << "component " << Index;
    }
}

TEST(World, AFrameOfACrowdTicksEachLiveActorOnceAndSkipsOneDestroyedAhead)
{
    // Enough actors in one group for the frame to fetch the next ones ahead while one ticks.
    constexpr int32 NumActors = 300;
    constexpr int32 KillerIndex = 10;
    constexpr int32 VictimIndex = KillerIndex + 2; // being fetched ahead when it goes
    UWorld* World = UWorld::CreateWorld();
    // The event is handed only the object, so this map leads back to its place in Ticks. It is
    // filled for all the actors before the first frame, as looking up an unknown object would
    // quietly count for actor 0.
    std::map<const UObject*, int32> IndexOf;
    TArray<int32> Ticks;
    Ticks.SetNum(NumActors);
    AActor* Victim = nullptr;
    const UObject* Killer = nullptr;
    UBlueprintGeneratedClass* Class = UBlueprintGeneratedClass::Create("BP_CrowdMember", AActor::StaticClass());
    // Killer and Victim are captured by reference because they are still null here. The spawn loop
    // below sets them before a tick can run the event.
    Class->ImplementEvent("ReceiveTick", [&](UObject* Self, void*) {
        ++Ticks[IndexOf[Self]];
        if (Self == Killer && Victim)
        {
            Victim->Destroy();
            // Cleared so that the killer's tick in the second frame does not use the destroyed
            // actor again.
            Victim = nullptr;
        }
    });
    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        AActor* Actor = SpawnTicking(World, Class);
        NewObject<UTickCounterComponent>(Actor)->RegisterComponent();
        IndexOf[Actor] = Index;
        // Takes the actor at the chosen index and otherwise keeps what it held, so the pointer
        // survives the rest of the loop.
        Killer = Index == KillerIndex ? Actor : Killer;
        Victim = Index == VictimIndex ? Actor : Victim;
    }
    World->BeginPlay();
    World->Tick(0.1f);
    World->Tick(0.1f);

    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        // Actor 10 destroys actor 12 before its turn in the first frame, so that one stays at 0.
        // The others tick once in each of the two frames, also those right behind the gap.
        EXPECT_EQ(Ticks[Index], Index == VictimIndex ? 0 : 2) << "actor " << Index;
    }
}

TEST(World, TimeDilationScalesTheFrameForActorsAndTimers)
{
    UWorld* World = UWorld::CreateWorld();
    World->GetWorldSettings()->TimeDilation = 0.5f;
    // The two dilations multiply: 0.5 x 4 = 2, so a real frame of 0.25 s becomes 0.5 s for the
    // world.
    World->GetWorldSettings()->CinematicTimeDilation = 4.f;
    int32 Fired = 0;
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(Handle, [&Fired] { ++Fired; }, 1.f, true);
    World->BeginPlay();
    World->Tick(0.25f);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.5f);
    World->Tick(0.25f);
    EXPECT_EQ(Fired, 1) << "half a real second at double speed is one world second";
    EXPECT_FLOAT_EQ(World->GetRealTimeSeconds(), 0.5f);
}

TEST(World, ADilationAtOrBelowZeroHoldsTheWorldStill)
{
    // NaN needs its own case because comparing it with zero is false either way, so a plain "at or
    // below zero" check would let it through into the world's time.
    for (const float Dilation : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()})
    {
        UWorld* World = UWorld::CreateWorld();
        World->GetWorldSettings()->CinematicTimeDilation = Dilation;
        World->BeginPlay();
        World->Tick(0.25f);
        EXPECT_EQ(World->GetDeltaSeconds(), 0.f) << Dilation;
        EXPECT_EQ(World->GetTimeSeconds(), 0.0) << Dilation;
        EXPECT_FLOAT_EQ(World->GetRealTimeSeconds(), 0.25f) << "real time still passes";
        World->DestroyWorld();
    }
}

TEST(World, GravityAndTheDefaultPhysicsVolumeComeFromTheWorldSettings)
{
    UWorld* World = UWorld::CreateWorld();
    EXPECT_EQ(World->GetGravityZ(), -980.f);
    APhysicsVolume* Volume = World->GetDefaultPhysicsVolume();
    ASSERT_NE(Volume, nullptr);
    // Asking again must return the same volume, not make another one.
    EXPECT_EQ(Volume, World->GetDefaultPhysicsVolume());
    EXPECT_EQ(Volume->TerminalVelocity, 4000.f);
    EXPECT_FALSE(Volume->bWaterVolume);
    EXPECT_FALSE(World->IsPlayInEditor());
}

TEST(World, WorldSettingsClassIsTheConfiguredOneWhenItIsWorldSettings)
{
    // The name is static and read when a world is created, so it has to be set before each
    // CreateWorld. This one names a real class of the wrong kind, the next one no class at all.
    UWorld::WorldSettingsClassName = "PhysicsVolume"; // not world settings: the engine's class stands in
    EXPECT_EQ(UWorld::CreateWorld()->GetWorldSettings()->GetClass(), AWorldSettings::StaticClass());
    UWorld::WorldSettingsClassName = "NoSuchClass";
    EXPECT_EQ(UWorld::CreateWorld()->GetWorldSettings()->GetClass(), AWorldSettings::StaticClass());
}

TEST(World, DestroyedActorsLeaveIterationAtOnceAndMemoryAtTheEndOfTheFrame)
{
    UWorld* World = UWorld::CreateWorld();
    World->BeginPlay();
    APawn* Kept = World->SpawnActor<APawn>(APawn::StaticClass());
    APawn* Gone = World->SpawnActor<APawn>(APawn::StaticClass());
    const TWeakObjectPtr<APawn> WeakGone(Gone);
    EXPECT_TRUE(Gone->Destroy());
    // The object may still be called because no frame has ended since, and its memory goes only
    // then.
    EXPECT_FALSE(Gone->Destroy()) << "destroying twice reports the second as not done";
    int32 Count = 0;
    for (TActorIterator<APawn> It(World); It; ++It)
    {
        EXPECT_EQ(*It, Kept);
        ++Count;
    }
    EXPECT_EQ(Count, 1);
    // The weak pointer already gives up here, before the frame that frees the memory.
    EXPECT_FALSE(WeakGone.IsValid());
    World->Tick(0.1f);
    EXPECT_FALSE(WeakGone.IsValid());
}

TEST(World, LoginSpawnsAControllerWithAPlayerStateAndAPossessedPawn)
{
    FGameHarness Harness;
    APlayerController* First = Harness.AddLocalPlayer();
    APlayerController* Second = Harness.AddLocalPlayer();
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Harness.GetWorld()->GetNumPlayerControllers(), 2);
    EXPECT_EQ(Harness.GetWorld()->GetFirstPlayerController(), First);
    EXPECT_EQ(Harness.GetLocalPlayer(1)->ControllerId, 1);
    EXPECT_EQ(First->GetLocalPlayer(), Harness.GetLocalPlayer(0));
    EXPECT_NE(First->PlayerState.Get(), nullptr);
    // Asserted, not expected, since the next lines call through the pawn.
    ASSERT_NE(First->GetPawn(), nullptr);
    EXPECT_EQ(First->GetPawn()->GetController(), First);
    EXPECT_EQ(First->GetPawn()->GetPlayerState(), First->PlayerState.Get());
    EXPECT_EQ(First->GetAcknowledgedPawn(), First->GetPawn()) << "the client restart acknowledged the pawn";
}

TEST(World, ClientRestartClearsTheMoveInputLockBeforeAcknowledgingThePawn)
{
    FGameHarness Harness;
    APlayerController* Controller = Harness.AddLocalPlayer();
    Controller->SetIgnoreMoveInput(true);
    // Locked twice on purpose: the restart has to clear the whole count, where taking one off
    // would leave the input locked.
    Controller->SetIgnoreMoveInput(true);
    EXPECT_TRUE(Controller->GetPawn()->IsMoveInputIgnored());
    Controller->ClientRestart(Controller->GetPawn());
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
    Controller->SetIgnoreMoveInput(false);
    EXPECT_FALSE(Controller->IsMoveInputIgnored()) << "the counting lock never goes below zero";
    // One lock must be enough again. Had the release above taken the count to -1, this would only
    // bring it back to 0 and the input would stay free.
    Controller->SetIgnoreMoveInput(true);
    EXPECT_TRUE(Controller->IsMoveInputIgnored());
}
