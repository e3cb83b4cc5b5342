/*
 * Drives a mapped Space key through the component stack and checks which bound handlers run, with
 * what arguments and how often. A key event only takes effect at the next Tick, which turns it
 * into a trigger event for the action and then runs the bindings of the components on the stack
 * from its first element on. Handlers record their calls in a UTestInputHandler or in counters
 * captured by reference, so a component must be off the stack before such counters go out of
 * scope. The later tests change bindings, components or bound objects between updates and even
 * during one.
 */
#include "EnhancedInputTestFixture.h"

#include "Templates/Casts.h"
#include "UObject/UObjectArray.h"

namespace
{
/** A component stack of one enhanced component and a jump action mapped from Space. */
class EnhancedInputComponentTest : public FEnhancedInputFixture
{
protected:
    // The base SetUp has to run first: it creates the subsystem that ApplyContext adds the context
    // to.
    void SetUp() override
    {
        FEnhancedInputFixture::SetUp();
        Jump = MakeAction();
        ApplyContext(Jump, {EKeys::SpaceBar});
        Component = NewObject<UEnhancedInputComponent>();
        Stack.Add(Component);
        Handler = NewObject<UTestInputHandler>();
    }

    /** Holds Space for the updates, then releases it for one more. */
    void HoldThenRelease(int32 HeldUpdates)
    {
        PlayerInput->InputKey(EKeys::SpaceBar, true);
        for (int32 Update = 0; Update < HeldUpdates; ++Update)
        {
            Tick();
        }
        // The release needs an update of its own to be noticed; without the Tick below, Completed
        // would not be reported and the key would still act as held for the next press.
        PlayerInput->InputKey(EKeys::SpaceBar, false);
        Tick();
    }

    UInputAction* Jump = nullptr;
    UEnhancedInputComponent* Component = nullptr;
    UTestInputHandler* Handler = nullptr;
};
} // namespace

TEST_F(EnhancedInputComponentTest, BindingsRunForTheEventsTheyBind)
{
    int32 Started = 0;
    int32 Completed = 0;
    Component->BindAction(Jump, ETriggerEvent::Triggered, Handler, &UTestInputHandler::OnValue);
    Component->BindActionValueLambda(Jump, ETriggerEvent::Started, [&Started](const FInputActionValue&) { ++Started; });
    Component->BindActionValueLambda(Jump, ETriggerEvent::Completed, [&Completed](const FInputActionValue&) { ++Completed; });
    // An action without triggers fires as soon as its key is down, so it is not left half-way to a
    // trigger and has nothing to cancel.
    Component->BindAction(Jump, ETriggerEvent::Canceled, Handler, &UTestInputHandler::OnNothing);

    HoldThenRelease(3);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Completed, 1);
    EXPECT_EQ(Handler->Calls, 0);
    // The three held updates report Started with Triggered, then Triggered twice, so the Triggered
    // binding runs 3 times; the release reports Completed and adds no value.
    ASSERT_EQ(Handler->Values.Num(), 3);
    EXPECT_EQ(Handler->Values[0], FInputActionValue(true));
}

TEST_F(EnhancedInputComponentTest, HandlersMayTakeTheWholeStateNothingOrAPayload)
{
    Component->BindAction(Jump, ETriggerEvent::Triggered, Handler, &UTestInputHandler::OnInstance);
    Component->BindAction(Jump, ETriggerEvent::Started, Handler, &UTestInputHandler::OnNothing);
    // The 7 is stored with the binding and passed after the value. A held boolean key reads as 1.0
    // as a float, so the handler records 7 * 1.0 = 7.
    Component->BindAction(Jump, ETriggerEvent::Started, Handler, &UTestInputHandler::OnValueWithPayload, int32(7));
    HoldThenRelease(2);
    // The first event carries both bits and still reaches the binding for Triggered alone: a
    // binding matches by its bit, not by equality with the whole event.
    EXPECT_EQ(Handler->Events, (TArray<ETriggerEvent>{StartedTriggered, ETriggerEvent::Triggered}));
    EXPECT_EQ(Handler->Calls, 1);
    EXPECT_EQ(Handler->Payloads, TArray<float>{7.0f});
}

TEST_F(EnhancedInputComponentTest, BindingOfAGoneObjectRunsNothing)
{
    UTestInputHandler* Garbage = NewObject<UTestInputHandler>();
    UTestInputHandler* Destroyed = NewObject<UTestInputHandler>();
    // An object can be gone in two ways. One marked as garbage still has its memory, so its
    // counters can be read afterwards; the destroyed one must not be touched again, not even to
    // check it. Each gets a plain and a payload binding, as both kinds have to notice.
    for (UTestInputHandler* Gone : {Garbage, Destroyed})
    {
        Component->BindAction(Jump, ETriggerEvent::Triggered, Gone, &UTestInputHandler::OnNothing);
        Component->BindAction(Jump, ETriggerEvent::Triggered, Gone, &UTestInputHandler::OnValueWithPayload, int32(1));
    }
    // Bound last, so its single call shows that the bindings of gone objects are passed over and
    // do not end the run.
    Component->BindAction(Jump, ETriggerEvent::Triggered, Handler, &UTestInputHandler::OnNothing);
    Garbage->MarkAsGarbage();
    FUObjectArray::Get().DestroyObject(Destroyed);

    HoldThenRelease(1); // reaching the destroyed object would touch freed memory
    EXPECT_EQ(Garbage->Calls, 0);
    EXPECT_TRUE(Garbage->Payloads.IsEmpty());
    EXPECT_EQ(Handler->Calls, 1);
}

namespace
{
struct FBlockCase
{
    bool bTopBlocks;
    bool bTopIsPlain; // a base input component, with no bindings of its own
    bool bLowerRuns;
};
} // namespace

TEST_F(EnhancedInputComponentTest, BlockingComponentStopsLowerOnes)
{
    // Only bTopBlocks decides whether the lower component runs. A plain component blocks just as
    // an enhanced one does, although it has no bindings to run itself.
    const FBlockCase Cases[] = {{true, false, false}, {false, false, true}, {true, true, false}, {false, true, true}};
    for (const FBlockCase& Case : Cases)
    {
        // Takes off the component from SetUp and those of the previous case, whose lambdas refer
        // to counters that no longer exist.
        Stack.Reset();
        UInputComponent* Top = Case.bTopIsPlain ? NewObject<UInputComponent>() : NewObject<UEnhancedInputComponent>();
        Top->bBlockInput = Case.bTopBlocks;
        int32 TopRuns = 0;
        if (UEnhancedInputComponent* EnhancedTop = Cast<UEnhancedInputComponent>(Top))
        {
            EnhancedTop->BindActionValueLambda(Jump, ETriggerEvent::Started, [&TopRuns](const FInputActionValue&) { ++TopRuns; });
        }
        UEnhancedInputComponent* Lower = NewObject<UEnhancedInputComponent>();
        int32 LowerRuns = 0;
        Lower->BindActionValueLambda(Jump, ETriggerEvent::Started, [&LowerRuns](const FInputActionValue&) { ++LowerRuns; });
        Stack.Add(Top);
        // A null entry between the two must be skipped: Lower is reached only if the walk goes on
        // past it.
        Stack.Add(nullptr);
        Stack.Add(Lower);

        // Ending with a release leaves the key up, so the next case sees a new press and gets its
        // own Started event.
        HoldThenRelease(1);
        EXPECT_EQ(TopRuns, Case.bTopIsPlain ? 0 : 1);
        EXPECT_EQ(LowerRuns, Case.bLowerRuns ? 1 : 0) << Case.bTopBlocks << Case.bTopIsPlain;
    }
}

TEST_F(EnhancedInputComponentTest, RemovedBindingsStopRunning)
{
    FEnhancedInputActionEventBinding& First = Component->BindAction(Jump, ETriggerEvent::Started, Handler, &UTestInputHandler::OnNothing);
    // The handle is a plain number copied out of the binding, so it can still be passed in after
    // the binding is gone, as the second removal below does.
    const uint32 FirstHandle = First.GetHandle();
    const uint32 SecondHandle = Component->BindAction(Jump, ETriggerEvent::Started, Handler, &UTestInputHandler::OnValue).GetHandle();
    EXPECT_NE(FirstHandle, SecondHandle);

    EXPECT_TRUE(Component->RemoveBindingByHandle(FirstHandle));
    EXPECT_FALSE(Component->RemoveBindingByHandle(FirstHandle));
    ASSERT_EQ(Component->GetActionEventBindings().Num(), 1);
    EXPECT_EQ(Component->GetActionEventBindings()[0]->GetHandle(), SecondHandle);
    HoldThenRelease(1);
    EXPECT_EQ(Handler->Calls, 0);
    EXPECT_EQ(Handler->Values.Num(), 1);

    Component->ClearActionBindings();
    EXPECT_TRUE(Component->GetActionEventBindings().IsEmpty());
    HoldThenRelease(1);
    // The count stays at the one value recorded before the clear, although the key went through
    // another full press.
    EXPECT_EQ(Handler->Values.Num(), 1);
}

TEST_F(EnhancedInputComponentTest, HandlerMayClearBindingsOrDestroyItsComponentWhileRunning)
{
    // The ways a handler can pull the bindings out from under the loop that is running it. In all
    // three the second binding must not run, even though it was bound to the same event when the
    // update began.
    enum class EHandlerEnd
    {
        ClearsBindings,
        RemovesBothBindings,
        DestroysComponent,
    };
    for (const EHandlerEnd End : {EHandlerEnd::ClearsBindings, EHandlerEnd::RemovesBothBindings, EHandlerEnd::DestroysComponent})
    {
        UEnhancedInputComponent* Doomed = NewObject<UEnhancedInputComponent>();
        Stack = {Doomed};
        int32 LaterRuns = 0;
        // Captured by reference because both handles are filled in only after the first lambda
        // exists; by the time a key press runs it, they are set.
        uint32 Handles[2] = {};
        Handles[0] = Doomed->BindActionValueLambda(Jump, ETriggerEvent::Started, [Doomed, End, &Handles](const FInputActionValue&) {
            switch (End)
            {
            case EHandlerEnd::ClearsBindings:
                Doomed->ClearActionBindings();
                break;
            case EHandlerEnd::RemovesBothBindings:
                // The lambda still reads its captures for the next call, so the running handler
                // has to outlive its own removal.
                Doomed->RemoveBindingByHandle(Handles[0]); // the running handler itself
                Doomed->RemoveBindingByHandle(Handles[1]);
                break;
            case EHandlerEnd::DestroysComponent:
                // Nothing captured is read after this call, since the bindings may go together
                // with their component.
                FUObjectArray::Get().DestroyObject(Doomed);
                break;
            }
        }).GetHandle();
        Handles[1] = Doomed->BindActionValueLambda(Jump, ETriggerEvent::Started, [&LaterRuns](const FInputActionValue&) { ++LaterRuns; }).GetHandle();
        PlayerInput->InputKey(EKeys::SpaceBar, true);
        Tick();
        EXPECT_EQ(LaterRuns, 0);
        // Must come before the next Tick, or the stack would hand a destroyed component to the
        // player input. The release then readies the key for the next round.
        Stack.Reset();
        PlayerInput->InputKey(EKeys::SpaceBar, false);
        Tick();
    }
}
