/*
 * Checks how the subsystem keeps its list of applied mapping contexts and what that list does to
 * actions. The first tests look at the list itself: its order, adding again, removing and
 * clearing, and a subsystem whose player input is absent or destroyed. The rest feed keys and
 * updates around AddMappingContext, where the order of press, add and Tick decides whether a key
 * that is already down acts at once or has to be released first.
 */
#include "EnhancedInputTestFixture.h"

#include "UObject/UObjectArray.h"

using EnhancedInputSubsystemTest = FEnhancedInputFixture;

TEST_F(EnhancedInputSubsystemTest, ContextsStandByPriorityThenOrderAdded)
{
    UInputMappingContext* Low = MakeContext();
    UInputMappingContext* High = MakeContext();
    UInputMappingContext* AlsoLow = MakeContext();
    Subsystem->AddMappingContext(Low, 0);
    Subsystem->AddMappingContext(High, 5);
    Subsystem->AddMappingContext(AlsoLow, 0);
    // A null context is ignored; if it were taken, priority 9 would put it ahead of High.
    Subsystem->AddMappingContext(nullptr, 9);

    // This is a reference to the live list, not a copy, so the checks after the second add see the
    // changed order through it.
    const TArray<FAppliedInputContext>& Applied = Subsystem->GetAppliedContexts();
    ASSERT_EQ(Applied.Num(), 3);
    EXPECT_EQ(Applied[0].Context.Get(), High);
    EXPECT_EQ(Applied[1].Context.Get(), Low);
    EXPECT_EQ(Applied[2].Context.Get(), AlsoLow);

    // Adding again moves the context to its new priority.
    Subsystem->AddMappingContext(Low, 7);
    int32 Priority = -1;
    ASSERT_TRUE(Subsystem->HasMappingContext(Low, Priority));
    EXPECT_EQ(Priority, 7);
    // Still three entries: adding again moved Low from priority 0 to 7, ahead of High at 5, and
    // left no second entry at the old priority.
    ASSERT_EQ(Applied.Num(), 3);
    EXPECT_EQ(Applied[0].Context.Get(), Low);
}

TEST_F(EnhancedInputSubsystemTest, RemoveAndClearTakeContextsOff)
{
    UInputMappingContext* Kept = MakeContext();
    UInputMappingContext* Removed = MakeContext();
    Subsystem->AddMappingContext(Kept, 1);
    Subsystem->AddMappingContext(Removed, 2);
    Subsystem->RemoveMappingContext(Removed);
    Subsystem->RemoveMappingContext(nullptr);

    int32 Priority = -1;
    EXPECT_FALSE(Subsystem->HasMappingContext(Removed, Priority));
    // A failed lookup leaves the out parameter as it was, so callers have to go by the returned
    // bool.
    EXPECT_EQ(Priority, -1);
    EXPECT_TRUE(Subsystem->HasMappingContext(Kept, Priority));
    EXPECT_EQ(Priority, 1);
    EXPECT_FALSE(Subsystem->HasMappingContext(nullptr));

    Subsystem->ClearAllMappings();
    EXPECT_FALSE(Subsystem->HasMappingContext(Kept));
    EXPECT_TRUE(Subsystem->GetAppliedContexts().IsEmpty());
}

TEST_F(EnhancedInputSubsystemTest, ClearedContextsNoLongerDriveActions)
{
    UInputAction* Jump = MakeAction();
    ApplyContext(Jump, {EKeys::SpaceBar});
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    Subsystem->ClearAllMappings();
    // Space is still held. The first update after the clear ends the action; the second is needed
    // to see that nothing is reported any more and that the action's state has been dropped.
    Tick();
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::None);
    EXPECT_EQ(PlayerInput->FindActionInstanceData(Jump), nullptr);
}

TEST_F(EnhancedInputSubsystemTest, WithoutPlayerInputTheSubsystemDoesNothing)
{
    UInputMappingContext* Context = MakeContext();
    // Covers an input that was not set and one that was destroyed after being set. In both cases
    // GetPlayerInput gives null, and adding, removing and clearing must do nothing without
    // failing.
    for (const bool bDestroyInput : {false, true})
    {
        UEnhancedInputLocalPlayerSubsystem* Lone = NewObject<UEnhancedInputLocalPlayerSubsystem>();
        if (bDestroyInput)
        {
            UEnhancedPlayerInput* Input = NewObject<UEnhancedPlayerInput>();
            Lone->SetPlayerInput(Input);
            FUObjectArray::Get().DestroyObject(Input);
        }
        Lone->AddMappingContext(Context, 0);
        EXPECT_EQ(Lone->GetPlayerInput(), nullptr);
        EXPECT_FALSE(Lone->HasMappingContext(Context));
        EXPECT_TRUE(Lone->GetAppliedContexts().IsEmpty());
        Lone->RemoveMappingContext(Context);
        Lone->ClearAllMappings();
    }
}

TEST_F(EnhancedInputSubsystemTest, KeyHeldWhenAContextIsAddedWaitsForItsRelease)
{
    UInputAction* Fire = MakeAction();
    UInputMappingContext* Context = MakeContext();
    Context->MapKey(Fire, EKeys::LeftMouseButton);
    PlayerInput->InputKey(EKeys::LeftMouseButton, true);
    // The update before the add makes the key an established hold, not a fresh press that happens
    // to share an update with the new context.
    Tick();
    Subsystem->AddMappingContext(Context, 0);
    Tick();
    Tick();
    EXPECT_EQ(EventOf(Fire), ETriggerEvent::None);
    EXPECT_FALSE(PlayerInput->GetActionValue(Fire).IsNonZero());

    PlayerInput->InputKey(EKeys::LeftMouseButton, false);
    Tick();
    // The release only ends the wait. The action had not started, so there is no Completed to
    // report; the next press is the first that counts.
    EXPECT_EQ(EventOf(Fire), ETriggerEvent::None);
    PlayerInput->InputKey(EKeys::LeftMouseButton, true);
    Tick();
    EXPECT_EQ(EventOf(Fire), StartedTriggered);
}

TEST_F(EnhancedInputSubsystemTest, ReleaseAndPressBetweenUpdatesEndsTheWait)
{
    UInputAction* Fire = MakeAction();
    UInputMappingContext* Context = MakeContext();
    Context->MapKey(Fire, EKeys::LeftMouseButton);
    PlayerInput->InputKey(EKeys::LeftMouseButton, true);
    Subsystem->AddMappingContext(Context, 0);
    Tick();
    // The key is down at both updates, so comparing its state from one to the next would miss the
    // release. The wait has to be ended by the key event itself.
    PlayerInput->InputKey(EKeys::LeftMouseButton, false);
    PlayerInput->InputKey(EKeys::LeftMouseButton, true);
    Tick();
    EXPECT_EQ(EventOf(Fire), StartedTriggered);
}

TEST_F(EnhancedInputSubsystemTest, HeldKeyActsAtOnceWhenTheContextDoesNotWait)
{
    UInputAction* Fire = MakeAction();
    UInputMappingContext* Context = MakeContext();
    Context->MapKey(Fire, EKeys::LeftMouseButton);
    PlayerInput->InputKey(EKeys::LeftMouseButton, true);
    FModifyContextOptions Options;
    Options.bIgnoreAllPressedKeysUntilRelease = false;
    Subsystem->AddMappingContext(Context, 0, Options);
    Tick();
    EXPECT_EQ(EventOf(Fire), StartedTriggered);

    // A context already applied keeps acting on a held key when its priority changes.
    Subsystem->AddMappingContext(Context, 3);
    Tick();
    EXPECT_EQ(EventOf(Fire), ETriggerEvent::Triggered);
}

TEST_F(EnhancedInputSubsystemTest, WaitingKeyStillKeepsLowerContextsOff)
{
    // Space is held for Jump; a menu mapping Space comes in above: Space does nothing until pressed again.
    UInputAction* Jump = MakeAction();
    UInputAction* Confirm = MakeAction();
    ApplyContext(Jump, {EKeys::SpaceBar}, 0);
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    ApplyContext(Confirm, {EKeys::SpaceBar}, 1);
    Tick();
    // Confirm's mapping takes Space away even while it waits itself, so Jump ends although the key
    // is still down. Handing the key back to Jump during the wait would keep it triggering under
    // the menu.
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
    EXPECT_EQ(EventOf(Confirm), ETriggerEvent::None);
}
