/*
 * Checks when timers fire, how often and in what order, against a clock that the test keeps for
 * itself. Step moves that clock on and then ticks the manager, so a callable from Counter sees the
 * time at the end of the Tick that called it. The table-driven test covers rate, looping and first
 * delay. The others change timers between Ticks or from inside a running callback, and look at the
 * handles and queries afterwards.
 */
#include "TimerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace
{
/** A manager with a clock of the test's own, to note in which Tick each call came. */
class TimerManagerTest : public ::testing::Test
{
protected:
    void Step(float DeltaTime, int32 Steps = 1)
    {
        for (int32 Index = 0; Index < Steps; ++Index)
        {
            // The clock moves before the Tick, so callbacks read the time that the Tick reaches.
            // Advanced afterwards, each first call would be noted one step too early.
            Clock += DeltaTime;
            Manager.Tick(DeltaTime);
        }
    }

    /** A callable that counts its calls and notes the clock of the first. */
    TFunction<void()> Counter()
    {
        return [this] {
            // The post-increment compares the count before this call, so the clock is stored once
            // and later calls leave it alone. The callable holds this, so it must not outlive the
            // fixture.
            if (Calls++ == 0)
            {
                FirstCallClock = Clock;
            }
        };
    }

    FTimerManager Manager;
    FTimerHandle Handle;
    double Clock = 0.0;
    int32 Calls = 0;
    // Stays at -1 when nothing was called, which no clock reading here can equal.
    double FirstCallClock = -1.0;
};

struct FScheduleCase
{
    const char* Name;
    float Rate;
    bool bLoop;
    // A negative value means that the first call waits for Rate; zero or more replaces that first
    // wait.
    float FirstDelay;
    float Step;
    int32 Steps;
    int32 ExpectedCalls;
    // The clock at the end of the firing Tick, not the due time.
    double ExpectedFirstCallClock;
};

class TimerScheduleTest : public TimerManagerTest, public ::testing::WithParamInterface<FScheduleCase>
{
};
} // namespace

// Calls are counted per due period, not per Tick, while the noted time depends on the length of
// the steps.
TEST_P(TimerScheduleTest, CallsAndFirstCall)
{
    const FScheduleCase& Case = GetParam();
    Manager.SetTimer(Handle, Counter(), Case.Rate, Case.bLoop, Case.FirstDelay);
    ASSERT_TRUE(Handle.IsValid());
    Step(Case.Step, Case.Steps);
    EXPECT_EQ(Calls, Case.ExpectedCalls);
    EXPECT_DOUBLE_EQ(FirstCallClock, Case.ExpectedFirstCallClock);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerScheduleTest,
    ::testing::Values(
        // Due exactly at the end of a Tick counts as due.
        FScheduleCase{"LoopEverySecond", 1.f, true, -1.f, 1.f, 3, 3, 1.0},
        FScheduleCase{"OnceFiresOnce", 1.f, false, -1.f, 1.f, 3, 1, 1.0},
        FScheduleCase{"FirstDelayThenRate", 1.f, true, 0.25f, 0.25f, 8, 2, 0.25},
        FScheduleCase{"FirstDelayLongerThanRate", 1.f, true, 2.5f, 1.f, 4, 2, 3.0},
        FScheduleCase{"ZeroFirstDelayFiresOnFirstTick", 1.f, false, 0.f, 0.5f, 2, 1, 0.5},
        FScheduleCase{"SeveralPeriodsInOneTick", 0.25f, true, -1.f, 1.f, 1, 4, 1.0},
        FScheduleCase{"NotYetDue", 1.f, false, -1.f, 0.5f, 1, 0, -1.0},
        // A rate that is not exact in binary still meets a clock advanced by the same steps.
        FScheduleCase{"InexactRate", 0.1f, true, -1.f, 0.1f, 10, 10, 0.1f}),
    [](const ::testing::TestParamInfo<FScheduleCase>& Info) { return std::string(Info.param.Name); });

TEST_F(TimerManagerTest, RateNotAboveZeroSetsNothingAndClearsTheOldTimer)
{
    // NaN is in the list because it fails every ordered comparison: a test for a rate at or below
    // zero would let it through.
    for (const float Rate : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()})
    {
        Manager.SetTimer(Handle, Counter(), 1.f, true);
        // A copy, since SetTimer resets Handle itself; without it the old timer could no longer be
        // asked about.
        const FTimerHandle Old = Handle;
        Manager.SetTimer(Handle, Counter(), Rate, true);
        EXPECT_FALSE(Handle.IsValid()) << Rate;
        EXPECT_FALSE(Manager.TimerExists(Old)) << Rate;
    }
    Step(1.f, 3);
    EXPECT_EQ(Calls, 0);
}

TEST_F(TimerManagerTest, SettingIntoALiveHandleReplacesTheTimer)
{
    int32 OldCalls = 0;
    Manager.SetTimer(Handle, [&OldCalls] { ++OldCalls; }, 0.5f, true);
    const FTimerHandle Old = Handle;
    Manager.SetTimer(Handle, Counter(), 1.f, false);

    EXPECT_NE(Handle, Old);
    EXPECT_FALSE(Manager.TimerExists(Old));
    // Two seconds would have given the replaced 0.5 second loop four calls, so zero shows that it
    // is really gone and not merely hidden behind a new handle.
    Step(1.f, 2);
    EXPECT_EQ(OldCalls, 0);
    EXPECT_EQ(Calls, 1);
}

TEST_F(TimerManagerTest, StaleHandleNeverNamesALaterTimerInTheSameSlot)
{
    Manager.SetTimer(Handle, Counter(), 1.f);
    // ClearTimer resets the handle it is given and cannot reach copies, so Stale goes on holding
    // the old value.
    FTimerHandle Stale = Handle;
    Manager.ClearTimer(Handle);
    EXPECT_FALSE(Handle.IsValid());

    FTimerHandle Fresh;
    Manager.SetTimer(Fresh, Counter(), 1.f);
    EXPECT_NE(Fresh, Stale);
    EXPECT_FALSE(Manager.TimerExists(Stale));
    EXPECT_EQ(Manager.GetTimerRate(Stale), -1.f);
    // Clearing through the old copy must do nothing; if it matched by slot alone, it would remove
    // Fresh.
    Manager.ClearTimer(Stale);
    EXPECT_TRUE(Manager.TimerExists(Fresh));

    FTimerManager Other;
    EXPECT_FALSE(Other.TimerExists(Fresh));
}

// One Tick of a second covers the whole sequence, so the order comes from the manager and not from
// separate Ticks. Late is set first but due last, which shows that the set order decides ties
// alone. Its rate of 0.6 plays no part in the first call, which waits 0.9.
TEST_F(TimerManagerTest, CallsComeInDueOrderWithTiesInSetOrder)
{
    std::string Log;
    FTimerHandle Once;
    FTimerHandle Loop;
    FTimerHandle Late;
    Manager.SetTimer(Late, [&Log] { Log += 'L'; }, 0.6f, false, 0.9f);
    Manager.SetTimer(Once, [&Log] { Log += 'O'; }, 0.5f);
    Manager.SetTimer(Loop, [&Log] { Log += 'R'; }, 0.25f, true);
    Step(1.f);
    // R at 0.25, O and R tie at 0.5 (O set first), R at 0.75, L at 0.9, R at 1.
    EXPECT_EQ(Log, "RORRLR");
}

// Four calls are due within the first Tick. The second one clears the timer while it is running,
// so the manager must notice this before it arms the loop again.
TEST_F(TimerManagerTest, LoopClearingItselfStopsWithinTheTick)
{
    Manager.SetTimer(
        Handle,
        [this] {
            if (++Calls == 2)
            {
                Manager.ClearTimer(Handle);
            }
        },
        0.25f, true);
    Step(1.f, 2);
    EXPECT_EQ(Calls, 2);
    EXPECT_FALSE(Handle.IsValid());
}

// Both timers are due within the same Tick, at 0.5 and 0.75. The manager therefore has to look at
// what is still set before each call, rather than collect the due timers beforehand.
TEST_F(TimerManagerTest, TimerClearedByAnEarlierCallIsNotCalledLaterInTheTick)
{
    FTimerHandle Victim;
    Manager.SetTimer(Handle, [this, &Victim] { Manager.ClearTimer(Victim); }, 0.5f);
    Manager.SetTimer(Victim, Counter(), 0.75f);
    Step(1.f);
    EXPECT_EQ(Calls, 0);
    EXPECT_FALSE(Manager.TimerExists(Victim));
}

TEST_F(TimerManagerTest, TimerSetWithinATickWaitsForTheNextEvenWhenDue)
{
    FTimerHandle Inner;
    FTimerHandle NextTick;
    Manager.SetTimer(
        Handle,
        [&] {
            // A first delay of 0 makes Inner due at once, in the middle of the running Tick.
            // Calling it there would let callbacks that set timers keep a Tick going without end.
            Manager.SetTimer(Inner, Counter(), 0.5f, false, 0.f);
            NextTick = Manager.SetTimerForNextTick(Counter());
        },
        0.5f);
    Step(1.f);
    EXPECT_EQ(Calls, 0);
    EXPECT_TRUE(Manager.IsTimerActive(Inner));
    EXPECT_TRUE(Manager.IsTimerActive(NextTick));
    // A Tick of no length is enough, as both timers are already due and were only waiting for a
    // new Tick.
    Step(0.f);
    EXPECT_EQ(Calls, 2);
}

TEST_F(TimerManagerTest, OneShotReArmingItsOwnHandleRunsOncePerPeriod)
{
    // The lambda captures ReArm by reference to pass itself on, so this local has to stay alive
    // for as long as the Ticks below may call it.
    TFunction<void()> ReArm = [this, &ReArm] {
        ++Calls;
        Manager.SetTimer(Handle, ReArm, 1.f);
    };
    Manager.SetTimer(Handle, ReArm, 1.f);
    Step(1.f, 3);
    EXPECT_EQ(Calls, 3);
    EXPECT_TRUE(Manager.TimerExists(Handle));
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 1.f);
}

TEST_F(TimerManagerTest, NextTickTimerFiresOnceOnTheNextTick)
{
    const FTimerHandle NextTick = Manager.SetTimerForNextTick(Counter());
    EXPECT_EQ(Manager.GetTimerRate(NextTick), 0.f);
    // The zero step fires the timer while the clock still reads 0, which FirstCallClock confirms;
    // the two longer steps must add no call.
    Step(0.f);
    Step(1.f, 2);
    EXPECT_EQ(Calls, 1);
    EXPECT_DOUBLE_EQ(FirstCallClock, 0.0);
    EXPECT_FALSE(Manager.TimerExists(NextTick));
}

// Half a second of the 2 is used before the pause, leaving 1.5. The 10 paused seconds do not
// count, so the timer resumes at 10.5 and is due at 10.5 + 1.5 = 12, in the second of the last two
// steps.
TEST_F(TimerManagerTest, PausedTimerKeepsItsRemainingTime)
{
    Manager.SetTimer(Handle, Counter(), 2.f);
    Step(0.5f);
    Manager.PauseTimer(Handle);
    EXPECT_TRUE(Manager.IsTimerPaused(Handle));
    EXPECT_FALSE(Manager.IsTimerActive(Handle));
    Step(10.f);
    EXPECT_EQ(Calls, 0);
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 1.5f);
    EXPECT_FLOAT_EQ(Manager.GetTimerElapsed(Handle), 0.5f);

    Manager.UnPauseTimer(Handle);
    EXPECT_TRUE(Manager.IsTimerActive(Handle));
    Step(1.25f);
    EXPECT_EQ(Calls, 0);
    Step(0.25f);
    EXPECT_EQ(Calls, 1);
    EXPECT_DOUBLE_EQ(FirstCallClock, 12.0);
}

// The loop pauses itself in its call at 0.25, with the next one due at 0.5. That is already past
// when the Tick ends at 1, so the remaining time is 0 and not negative, and a Tick of no length
// after unpausing makes the call.
TEST_F(TimerManagerTest, PausedByItsOwnCallALoopKeepsItsNextPeriodAndAOneShotEnds)
{
    FTimerHandle OneShot;
    Manager.SetTimer(
        Handle,
        [this] {
            ++Calls;
            Manager.PauseTimer(Handle);
        },
        0.25f, true);
    Manager.SetTimer(OneShot, [this, &OneShot] { Manager.PauseTimer(OneShot); }, 0.5f);
    Step(1.f);
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Manager.IsTimerPaused(Handle));
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 0.f); // its next period was already over
    EXPECT_FALSE(Manager.TimerExists(OneShot));              // it had made its only call

    Manager.UnPauseTimer(Handle);
    Step(0.f);
    EXPECT_EQ(Calls, 2);
}

TEST_F(TimerManagerTest, ClearsDeepInTheQueueKeepTheDueOrder)
{
    // Set in this order the queue keeps them as listed; the clears move its last (small) entry far from home.
    const int32 Seconds[] = {1, 10, 2, 11, 12, 3, 4, 13, 14, 15, 16, 5, 6, 7, 8};
    FTimerHandle Handles[std::size(Seconds)];
    std::string Log;
    for (SIZE_T Index = 0; Index < std::size(Seconds); ++Index)
    {
        const int32 Second = Seconds[Index];
        Manager.SetTimer(Handles[Index], [&Log, Second] { Log += std::to_string(Second) + ' '; }, float(Second));
    }
    // Read as a binary heap, 11 sits below 10. The last entry, 8, takes its place and is smaller
    // than that parent, so it has to move up.
    Manager.ClearTimer(Handles[3]); // 11
    // Now the last entry is 7. Put in the place of 2, it is larger than the 3 and 4 below and has
    // to move down instead, so the two clears cover both directions.
    Manager.ClearTimer(Handles[2]); // 2
    Step(1.f, 16);
    EXPECT_EQ(Log, "1 3 4 5 6 7 8 10 12 13 14 15 16 ");
}

TEST_F(TimerManagerTest, RemainingAndElapsedFollowTheClock)
{
    Manager.SetTimer(Handle, Counter(), 0.25f, true);
    // Four periods end by 1.0 and the next call is due at 1.25, so 0.15 remains and 0.25 - 0.15 =
    // 0.1 has elapsed.
    Step(1.1f);
    EXPECT_EQ(Calls, 4);
    EXPECT_NEAR(Manager.GetTimerRemaining(Handle), 0.15f, 1e-6f);
    EXPECT_NEAR(Manager.GetTimerElapsed(Handle), 0.1f, 1e-6f);

    FTimerHandle Delayed;
    Manager.SetTimer(Delayed, Counter(), 1.f, false, 0.25f);
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Delayed), 0.25f);
    EXPECT_FLOAT_EQ(Manager.GetTimerElapsed(Delayed), 0.75f); // rate minus remaining, even during a first delay

    // A handle that was never set gives -1, which can be told apart from a real timer with 0 left.
    FTimerHandle None;
    EXPECT_EQ(Manager.GetTimerRemaining(None), -1.f);
    EXPECT_EQ(Manager.GetTimerElapsed(None), -1.f);
    EXPECT_EQ(Manager.GetTimerRate(None), -1.f);
    EXPECT_FALSE(Manager.IsTimerActive(None));
}

TEST_F(TimerManagerTest, CountdownWithoutADelegateRunsOut)
{
    // Sets a timer with nothing to call; it can still be queried and ends like any one-shot when
    // its time is up.
    Manager.SetTimer(Handle, 2.f, false);
    Step(1.5f);
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 0.5f);
    Step(0.5f);
    EXPECT_FALSE(Manager.TimerExists(Handle));
}

TEST_F(TimerManagerTest, NegativeDeltaTimeDoesNotRewindTheClock)
{
    Manager.SetTimer(Handle, Counter(), 1.f);
    // Ticked directly so that the test's own clock is not moved back. If the manager's clock went
    // to -5, the step of 1 below would not reach the due time.
    Manager.Tick(-5.f);
    Step(1.f);
    EXPECT_EQ(Calls, 1);
}

// Going through such a loop period by period would hang or take far too long: 5 + 1e-30 is still 5
// in a double, and 0.01 / 1e-30 is 10^28 calls. The manager has to give up catching up and settle
// for one call in each Tick.
TEST_F(TimerManagerTest, ALoopOfAPeriodFarBelowTheTickEndsTheTickAndCallsOnceATick)
{
    // Set when the clock reads 5 s, so 1e-30 s does not even move the due time on; and set at 0, owing 10^28
    // periods in the first Tick.
    for (const double SetAt : {5.0, 0.0})
    {
        FTimerManager Fresh;
        Fresh.Tick(float(SetAt));
        int32 LoopCalls = 0;
        Fresh.SetTimer(Handle, [&LoopCalls] { ++LoopCalls; }, 1e-30f, true);
        for (int32 Tick = 0; Tick < 3; ++Tick)
        {
            Fresh.Tick(0.01f);
        }
        EXPECT_EQ(LoopCalls, 3) << SetAt;
        EXPECT_TRUE(Fresh.IsTimerActive(Handle)) << "the loop goes on";
    }
}
