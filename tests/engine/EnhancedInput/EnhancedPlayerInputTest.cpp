/*
 * Checks how the player input turns raw keys and axes into action values and trigger events. For
 * an update, the mappings of the applied contexts are read, their modifiers run, the results are
 * summed per action, the action's own modifiers follow, and the triggers then decide the event.
 * The event depends on the previous update too, so the tests step through Ticks in a fixed order,
 * and tables whose cases must not affect each other call MakePlayer for a fresh player. The last
 * tests change, share or drop contexts and triggers while a key is held, to show what a player may
 * remember between updates.
 */
#include "EnhancedInputTestFixture.h"

#include <vector>

using EnhancedPlayerInputTest = FEnhancedInputFixture;

namespace
{
/** The usual 2-D move: D on X, A negated, W swizzled onto Y, S swizzled then negated. */
class EnhancedPlayerInputMoveTest : public FEnhancedInputFixture
{
protected:
    void SetUp() override
    {
        FEnhancedInputFixture::SetUp();
        Move = MakeAction(EInputActionValueType::Axis2D);
        UInputMappingContext* Context = MakeContext();
        Context->MapKey(Move, EKeys::D);
        // A pressed key gives 1 on X, which the negation turns into -1.
        Context->MapKey(Move, EKeys::A).Modifiers.Add(NewObject<UInputModifierNegate>());
        Context->MapKey(Move, EKeys::W).Modifiers.Add(NewObject<UInputModifierSwizzleAxis>());
        // Modifiers run in the order they were added: S goes from (1, 0) to (0, 1) by the swizzle,
        // then to (0, -1) by the negation. The reference is used up before the context is changed
        // again.
        FEnhancedActionKeyMapping& Back = Context->MapKey(Move, EKeys::S);
        Back.Modifiers.Add(NewObject<UInputModifierSwizzleAxis>());
        Back.Modifiers.Add(NewObject<UInputModifierNegate>());
        Subsystem->AddMappingContext(Context, 0);
    }

    UInputAction* Move = nullptr;
};

struct FMoveCase
{
    // May be empty, for the case where no key is held and the value must be zero.
    std::vector<FKey> Held;
    FVector2D Expected;
};
} // namespace

TEST_F(EnhancedPlayerInputMoveTest, SumsTheMappedKeysIntoOneValue)
{
    const FMoveCase Cases[] = {
        {{EKeys::D}, FVector2D(1.0, 0.0)},           {{EKeys::A, EKeys::W}, FVector2D(-1.0, 1.0)},
        {{EKeys::S, EKeys::D}, FVector2D(1.0, -1.0)}, {{EKeys::A, EKeys::D}, FVector2D(0.0, 0.0)},
        {{EKeys::W, EKeys::S}, FVector2D(0.0, 0.0)},  {{}, FVector2D(0.0, 0.0)},
    };
    for (const FMoveCase& Case : Cases)
    {
        // The cases share one player, so keys held by the previous case have to be let go or they
        // would add to this sum.
        PlayerInput->FlushPressedKeys();
        for (const FKey& Key : Case.Held)
        {
            PlayerInput->InputKey(Key, true);
        }
        Tick();
        const FInputActionValue Value = PlayerInput->GetActionValue(Move);
        EXPECT_EQ(Value.GetValueType(), EInputActionValueType::Axis2D);
        EXPECT_EQ(Value.Get<FVector2D>(), Case.Expected) << Case.Held.size() << " keys held";
        // With no trigger, a zero sum (opposite keys) does not trigger.
        EXPECT_EQ(EnumHasAnyFlags(EventOf(Move), ETriggerEvent::Triggered), Value.IsNonZero());
    }
}

TEST_F(EnhancedPlayerInputMoveTest, ActionModifiersApplyToTheSum)
{
    UInputModifierScalar* Double = NewObject<UInputModifierScalar>();
    // D and W sum to (1, 1), which scales to (2, 3). Scaling W's raw value on X before its swizzle
    // would give 2 on Y, so the 3 shows that the action's modifiers run after those of the
    // mapping.
    Double->Scalar = FVector(2.0, 3.0, 1.0);
    Move->Modifiers.Add(Double);
    PlayerInput->InputKey(EKeys::D, true);
    PlayerInput->InputKey(EKeys::W, true);
    Tick();
    EXPECT_EQ(PlayerInput->GetActionValue(Move).Get<FVector2D>(), FVector2D(2.0, 3.0));
}

TEST_F(EnhancedPlayerInputTest, ActionWithoutTriggersFiresOnEveryUpdateWhileHeld)
{
    UInputAction* Jump = MakeAction();
    ApplyContext(Jump, {EKeys::SpaceBar});
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    // Started belongs to the first update of a press only; as long as the key stays down, the
    // later ones report Triggered alone.
    for (int32 Update = 0; Update < 3; ++Update)
    {
        Tick();
        EXPECT_EQ(EventOf(Jump), ETriggerEvent::Triggered);
    }
    PlayerInput->InputKey(EKeys::SpaceBar, false);
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
    // Completed lasts for a single update, after which the idle action reports None.
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::None);
    EXPECT_FALSE(PlayerInput->GetActionValue(Jump).Get<bool>());
}

namespace
{
// Lets the case table name a trigger without creating it, so that a new object is made when its
// case runs.
enum class ETestTrigger
{
    Down,
    Pressed,
    Released,
};

struct FTriggerCase
{
    ETestTrigger Trigger;
    bool bOnMapping; // on the key mapping, else on the action
    // Runs in step with Expected, which is indexed by the same update number without a check, so
    // both lists need the same length.
    std::vector<float> AxisValues; // one per update
    std::vector<ETriggerEvent> Expected;
};

UInputTrigger* MakeTrigger(ETestTrigger Kind)
{
    switch (Kind)
    {
    case ETestTrigger::Down:
        return NewObject<UInputTriggerDown>();
    case ETestTrigger::Pressed:
        return NewObject<UInputTriggerPressed>();
    case ETestTrigger::Released:
        // Leaves the switch for the return at the end, so that the function returns an object on
        // any path.
        break;
    }
    return NewObject<UInputTriggerReleased>();
}
} // namespace

TEST_F(EnhancedPlayerInputTest, TriggersMoveThroughTheirStatesAcrossUpdates)
{
    using enum ETriggerEvent;
    // Pressed fires once and completes while the key is still held. Released is Ongoing during the
    // hold, fires on the update of the release and completes one later. In {1, 0, 1} the new press
    // follows straight on the Triggered update, so it reports Ongoing without Started. Down
    // compares the magnitude: -0.7 counts as held, 0.5 just reaches the threshold and 0.49 does
    // not.
    const FTriggerCase Cases[] = {
        {ETestTrigger::Pressed, true, {1, 1, 0, 0}, {StartedTriggered, Completed, None, None}},
        {ETestTrigger::Pressed, false, {1, 0, 1}, {StartedTriggered, Completed, StartedTriggered}},
        {ETestTrigger::Released, true, {1, 1, 0, 0}, {StartedOngoing, Ongoing, Triggered, Completed}},
        {ETestTrigger::Released, false, {1, 0, 1}, {StartedOngoing, Triggered, Ongoing}},
        // Down against its 0.5 threshold, fed from an analog axis.
        {ETestTrigger::Down, true, {0.3f, 0.6f, -0.7f, 0.2f}, {None, StartedTriggered, Triggered, Completed}},
        {ETestTrigger::Down, false, {0.5f, 0.49f}, {StartedTriggered, Completed}},
    };
    for (const FTriggerCase& Case : Cases)
    {
        // Without a new player, the axis value and action states of the last case would leak into
        // the first update of this one.
        MakePlayer();
        UInputAction* Action = MakeAction(EInputActionValueType::Axis1D);
        UInputMappingContext* Context = MakeContext();
        // Taken by reference, so that a trigger added for bOnMapping lands in the context and not
        // in a copy.
        FEnhancedActionKeyMapping& Mapping = Context->MapKey(Action, EKeys::Gamepad_LeftX);
        (Case.bOnMapping ? Mapping.Triggers : Action->Triggers).Add(MakeTrigger(Case.Trigger));
        Subsystem->AddMappingContext(Context, 0);
        for (SIZE_T Update = 0; Update < Case.AxisValues.size(); ++Update)
        {
            PlayerInput->InputAxis(EKeys::Gamepad_LeftX, Case.AxisValues[Update]);
            Tick();
            EXPECT_EQ(EventOf(Action), Case.Expected[Update])
                << "trigger " << static_cast<int>(Case.Trigger) << (Case.bOnMapping ? " on mapping" : " on action")
                << ", update " << Update;
        }
    }
}

TEST_F(EnhancedPlayerInputTest, TapBetweenTwoUpdatesStillPresses)
{
    UInputAction* Jump = MakeAction();
    ApplyContext(Jump, {EKeys::SpaceBar});
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    // The key is already up again when the update runs. The press must be kept for that one
    // update, so the action starts, and the next update completes it as if the key had just been
    // released.
    PlayerInput->InputKey(EKeys::SpaceBar, false);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
}

TEST_F(EnhancedPlayerInputTest, PlayersSharingAnActionKeepTheirOwnTriggerState)
{
    UInputAction* Jump = MakeAction();
    Jump->Triggers.Add(NewObject<UInputTriggerPressed>());
    const UInputMappingContext* Shared = ApplyContext(Jump, {EKeys::SpaceBar});
    UEnhancedPlayerInput* Other = NewObject<UEnhancedPlayerInput>();
    // The second player applies the very same context, and through it the same action and trigger
    // object.
    Other->AddMappingContext(Shared, 0, true);

    PlayerInput->InputKey(EKeys::SpaceBar, true);
    TArray<ETriggerEvent> Seen;
    for (int32 Update = 0; Update < 3; ++Update)
    {
        Tick();
        Seen.Add(EventOf(Jump));
        // Updating the other player, whose Space is up, between two updates of the first is what
        // tests the separation. If the trigger object itself remembered the key, this call would
        // reset it and Jump would fire again on the next Tick instead of completing.
        Other->ProcessInputStack(Stack, 1.0f / 60.0f, false);
        EXPECT_EQ(Other->GetActionTriggerEvent(Jump), ETriggerEvent::None);
    }
    EXPECT_EQ(Seen, (TArray<ETriggerEvent>{StartedTriggered, ETriggerEvent::Completed, ETriggerEvent::None}));
}

TEST_F(EnhancedPlayerInputTest, MappingWithoutTriggersActsBesideOneWithTriggers)
{
    // Space has no trigger: it fires every update; the gamepad button fires once per press.
    UInputAction* Jump = MakeAction();
    UInputMappingContext* Context = MakeContext();
    Context->MapKey(Jump, EKeys::SpaceBar);
    Context->MapKey(Jump, EKeys::Gamepad_FaceButton_Bottom).Triggers.Add(NewObject<UInputTriggerPressed>());
    Subsystem->AddMappingContext(Context, 0);

    PlayerInput->InputKey(EKeys::Gamepad_FaceButton_Bottom, true);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    // The button is still down, but its trigger fires once per press, so with Space up nothing
    // keeps the action going.
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    // The first update with Space starts the action again, and this second one shows it
    // continuing. The button, still held with its trigger spent, does not stop the mapping without
    // triggers from firing.
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Triggered);
}

namespace
{
struct FConsumeCase
{
    int32 JumpPriority;
    int32 ConfirmPriority;
    // Applied to both actions, not just Confirm, so that the rows where Jump's context wins can
    // show Confirm losing the key.
    bool bConfirmConsumes;
    bool bJumpFires;
    bool bConfirmFires;
};
} // namespace

TEST_F(EnhancedPlayerInputTest, HigherPriorityContextConsumesItsKeys)
{
    const FConsumeCase Cases[] = {
        {0, 1, true, false, true},
        {1, 0, true, true, false},
        {0, 1, false, true, true},
        {0, 0, true, true, false}, // a tie goes to the context added first: Jump's
    };
    for (const FConsumeCase& Case : Cases)
    {
        MakePlayer();
        UInputAction* Jump = MakeAction();
        UInputAction* Confirm = MakeAction();
        Confirm->bConsumeInput = Case.bConfirmConsumes;
        Jump->bConsumeInput = Case.bConfirmConsumes;
        // Jump's context is added first on purpose: with equal priorities, the order of these two
        // calls decides who gets the key.
        ApplyContext(Jump, {EKeys::SpaceBar}, Case.JumpPriority);
        ApplyContext(Confirm, {EKeys::SpaceBar}, Case.ConfirmPriority);
        PlayerInput->InputKey(EKeys::SpaceBar, true);
        Tick();
        // Compares with None and not with an exact event, because only whether the action reacted
        // at all matters here.
        EXPECT_EQ(EventOf(Jump) != ETriggerEvent::None, Case.bJumpFires) << Case.JumpPriority << " vs " << Case.ConfirmPriority;
        EXPECT_EQ(EventOf(Confirm) != ETriggerEvent::None, Case.bConfirmFires) << Case.JumpPriority << " vs " << Case.ConfirmPriority;
    }
}

TEST_F(EnhancedPlayerInputTest, OneContextMayMapAKeyToTwoActions)
{
    UInputAction* Jump = MakeAction();
    UInputAction* Dash = MakeAction();
    UInputMappingContext* Context = MakeContext();
    Context->MapKey(Jump, EKeys::SpaceBar);
    Context->MapKey(Dash, EKeys::SpaceBar);
    // Both actions keep their default consuming, which takes a key from lower contexts. It must
    // not work between mappings of the same context, or Dash would lose Space to Jump.
    Subsystem->AddMappingContext(Context, 0);
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    EXPECT_EQ(EventOf(Dash), StartedTriggered);
}

TEST_F(EnhancedPlayerInputTest, ActionThatStopsBeingMappedEndsOnce)
{
    using enum ETriggerEvent;
    for (const bool bReleasedTrigger : {false, true})
    {
        MakePlayer();
        UInputAction* Charge = MakeAction();
        if (bReleasedTrigger)
        {
            Charge->Triggers.Add(NewObject<UInputTriggerReleased>());
        }
        const UInputMappingContext* Context = ApplyContext(Charge, {EKeys::E});
        PlayerInput->InputKey(EKeys::E, true);
        Tick();
        // The key stays down, so the end reported by the next update comes from the lost mapping
        // and not from a release.
        Subsystem->RemoveMappingContext(Context);
        Tick();
        // A held Down-like action completes; one still working towards its trigger cancels.
        EXPECT_EQ(EventOf(Charge), bReleasedTrigger ? Canceled : Completed);
        EXPECT_FALSE(PlayerInput->GetActionValue(Charge).IsNonZero());
        // The ending event is reported once; a further update must not repeat it.
        Tick();
        EXPECT_EQ(EventOf(Charge), None);
    }
}

TEST_F(EnhancedPlayerInputTest, PausedGameTriggersOnlyActionsThatAskForIt)
{
    for (const bool bTriggerWhenPaused : {false, true})
    {
        MakePlayer();
        UInputAction* Menu = MakeAction();
        Menu->bTriggerWhenPaused = bTriggerWhenPaused;
        ApplyContext(Menu, {EKeys::Escape});
        PlayerInput->InputKey(EKeys::Escape, true);
        // An unpaused update starts the action first. In the paused one that follows, with Escape
        // still held, an action that does not ask for pause is treated as released and completes.
        Tick();
        Tick(true);
        EXPECT_EQ(EventOf(Menu), bTriggerWhenPaused ? ETriggerEvent::Triggered : ETriggerEvent::Completed);
    }
}

TEST_F(EnhancedPlayerInputTest, MappingsChangedAfterTheyApplyReadTheirNewKeysAndActions)
{
    // What a player remembers of a mapping from one update to the next must follow the context's changes.
    UInputAction* Jump = MakeAction();
    UInputAction* Dash = MakeAction();
    UInputMappingContext* Context = ApplyContext(Jump, {EKeys::SpaceBar});
    // Lets the player process the mapping while Space has no state yet, so anything it remembers
    // from this update has to be renewed once the key appears.
    Tick();
    PlayerInput->InputKey(EKeys::SpaceBar, true); // first press of a key that had no state in the last update
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);

    Context->UnmapAll();
    // The reference stays usable for the edits below because nothing more is added to the context
    // or removed from it.
    FEnhancedActionKeyMapping& Mapping = Context->MapKey(Jump, EKeys::E);
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed) << "Space is no longer mapped";
    // Space has been down all along and the context was not added anew, so there is no wait for a
    // release and Jump starts on the next update.
    Mapping.Key = EKeys::SpaceBar; // edited in place
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    // One update has to do both halves of the switch: end Jump, which no mapping names any more,
    // and start Dash from the key already held.
    Mapping.Action = Dash;
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
    EXPECT_EQ(EventOf(Dash), StartedTriggered);
}

TEST_F(EnhancedPlayerInputTest, TriggerPutInAMappingsPlaceStartsFromItsOwnMemory)
{
    // What a player remembers of a mapping's trigger belongs to the trigger, not to its place in the mapping.
    UInputAction* Jump = MakeAction();
    UInputMappingContext* Context = MakeContext();
    FEnhancedActionKeyMapping& Mapping = Context->MapKey(Jump, EKeys::SpaceBar);
    Mapping.Triggers.Add(NewObject<UInputTriggerPressed>());
    Subsystem->AddMappingContext(Context, 0);
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    // Same class and same position as the old trigger, so only the object's identity tells them
    // apart. Having no memory of Space, the new one takes the held key for a press and fires once;
    // Jump had been triggering in the update before, so the event has no Started.
    Mapping.Triggers[0] = NewObject<UInputTriggerPressed>();
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Triggered) << "the new trigger has not seen the key held";
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
}

TEST_F(EnhancedPlayerInputTest, ContextThatIsGoneStopsActingAndIsLetGo)
{
    // From the next update on, a gone context neither drives its actions nor keeps its keys from lower ones.
    UInputAction* Jump = MakeAction();
    UInputAction* Dash = MakeAction();
    UInputMappingContext* High = ApplyContext(Jump, {EKeys::SpaceBar}, 1);
    // Applied before Space is pressed, so this context is not waiting for a release and can act on
    // the held key as soon as the one above is gone.
    ApplyContext(Dash, {EKeys::SpaceBar}, 0);
    PlayerInput->InputKey(EKeys::SpaceBar, true);
    Tick();
    EXPECT_EQ(EventOf(Jump), StartedTriggered);
    EXPECT_EQ(EventOf(Dash), ETriggerEvent::None);
    // The context is not removed through the subsystem; the player input has to notice on its next
    // update that it is gone.
    High->MarkAsGarbage();
    Tick();
    EXPECT_EQ(EventOf(Jump), ETriggerEvent::Completed);
    EXPECT_EQ(EventOf(Dash), StartedTriggered);
    // The entry of the gone context has been dropped from the list, not just skipped, which leaves
    // Dash's context alone.
    EXPECT_EQ(PlayerInput->GetAppliedInputContexts().Num(), 1);
}
