/*
 * Checks timers that call methods of UObjects, and what becomes of them once the object is
 * destroyed, marked as garbage or null. The probe classes are registered at run time so that
 * NewObject can create them. Their methods add a letter to one shared static log, so a test
 * compares a short string to learn which calls came and in what order. The fixture empties that
 * log before each test.
 */
#include "TimerManager.h"
#include "UObject/CodeGen.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/** Registers a test class as the reflection tool's generated code would, so that NewObject can make it. */
template <typename T, typename SuperType>
UClass* ConstructTestClass(UClass*& Slot, const char* Name)
{
    // Size and alignment are those of T, the class that ConstructObject<T> builds; those of the
    // parent could be too small for a child with fields of its own.
    const UE::CodeGen::FClassParams Params = {&GetTransientPackage,
                                              Name,
                                              nullptr,
                                              &UE::CodeGen::ConstructObject<T>,
                                              &SuperType::StaticClass,
                                              nullptr,
                                              int32(sizeof(T)),
                                              int32(alignof(T)),
                                              CLASS_None,
                                              nullptr,
                                              0,
                                              nullptr,
                                              0};
    // Slot is a reference to the caller's static, so the class made here is what the return below
    // reads.
    UE::CodeGen::ConstructUClass(Slot, Params);
    return Slot;
}

/** Notes which override a timer reached; can destroy itself from its own call. */
class UTimerProbe : public UObject
{
public:
    using UObject::UObject;
    static UClass* StaticClass()
    {
        // Each probe class needs a slot of its own. With a shared one, the child would be handed
        // the parent's class.
        static UClass* Class = nullptr;
        return ConstructTestClass<UTimerProbe, UObject>(Class, "TimerProbe");
    }

    virtual void Ping()
    {
        Log += 'P';
        if (bDestroyOnPing)
        {
            // Has to stay the last statement: after it the object is gone and no member may be
            // touched.
            FUObjectArray::Get().DestroyObject(this);
        }
    }
    // Const and not virtual, so it covers the binding of const methods, and a child logs the same
    // letter as its parent.
    void Peek() const { Log += 'K'; }

    // Outlives the probes: a destroyed probe must leave no mark here.
    static inline std::string Log;
    bool bDestroyOnPing = false;
};

class UTimerProbeChild : public UTimerProbe
{
public:
    using UTimerProbe::UTimerProbe;
    // Hides the inherited function, which would name the parent's class and leave the child
    // without one of its own.
    static UClass* StaticClass()
    {
        static UClass* Class = nullptr;
        return ConstructTestClass<UTimerProbeChild, UTimerProbe>(Class, "TimerProbeChild");
    }

    void Ping() override { Log += 'C'; }
};

class TimerObjectTest : public ::testing::Test
{
protected:
    // The log is static and outlives the fixture, so letters from an earlier test would otherwise
    // show up in this one.
    void SetUp() override { UTimerProbe::Log.clear(); }

    FTimerManager Manager;
    FTimerHandle Handle;
};
} // namespace

// The method pointer names UTimerProbe::Ping, yet the log shows the child's C. Both timers are due
// at 1, so K follows in set order.
TEST_F(TimerObjectTest, MemberCallDispatchesVirtually)
{
    UTimerProbe* Child = NewObject<UTimerProbeChild>();
    ASSERT_NE(Child, nullptr);
    Manager.SetTimer(Handle, Child, &UTimerProbe::Ping, 1.f);
    FTimerHandle ConstHandle;
    Manager.SetTimer(ConstHandle, Child, &UTimerProbe::Peek, 1.f);
    Manager.Tick(1.f);
    EXPECT_EQ(UTimerProbe::Log, "CK");
}

TEST_F(TimerObjectTest, DelegateBindsAnInheritedMethodThroughTheDerivedObject)
{
    // Declared as the child, unlike above, so the object's type and the class of the bound method
    // differ.
    UTimerProbeChild* Child = NewObject<UTimerProbeChild>();
    FTimerDelegate Delegate;
    Delegate.BindUObject(Child, &UTimerProbe::Peek);
    EXPECT_EQ(Delegate.GetUObject(), Child);
    Manager.SetTimer(Handle, Delegate, 0.5f, true);
    Manager.Tick(1.f);
    EXPECT_EQ(UTimerProbe::Log, "KK");
}

// One object is destroyed and the other merely marked, and both must count as gone. Each loop
// would have been called four times in this Tick. The timers are looked at when they come due, so
// they still exist before it.
TEST_F(TimerObjectTest, TimerOfAGoneObjectCallsNothingAndIsDropped)
{
    UTimerProbe* Destroyed = NewObject<UTimerProbe>();
    UTimerProbe* Garbage = NewObject<UTimerProbe>();
    FTimerHandle GarbageHandle;
    Manager.SetTimer(Handle, Destroyed, &UTimerProbe::Ping, 0.25f, true);
    Manager.SetTimer(GarbageHandle, Garbage, &UTimerProbe::Ping, 0.25f, true);
    FUObjectArray::Get().DestroyObject(Destroyed);
    Garbage->MarkAsGarbage();

    EXPECT_TRUE(Manager.TimerExists(Handle)); // until it would fire
    Manager.Tick(1.f);
    EXPECT_EQ(UTimerProbe::Log, "");
    EXPECT_FALSE(Manager.TimerExists(Handle));
    EXPECT_FALSE(Manager.TimerExists(GarbageHandle));
}

// Four calls are due in the Tick, and the first destroys the probe. The manager has to check the
// object again before the next call, or it would run a method on a destroyed object.
TEST_F(TimerObjectTest, LoopStopsWhenItsObjectIsDestroyedByItsOwnCall)
{
    UTimerProbe* Probe = NewObject<UTimerProbe>();
    Probe->bDestroyOnPing = true;
    Manager.SetTimer(Handle, Probe, &UTimerProbe::Ping, 0.25f, true);
    Manager.Tick(1.f);
    EXPECT_EQ(UTimerProbe::Log, "P");
    EXPECT_FALSE(Manager.TimerExists(Handle));
}

TEST_F(TimerObjectTest, ClearAllTimersForObjectLeavesOthers)
{
    UTimerProbe* Cleared = NewObject<UTimerProbe>();
    UTimerProbe* Kept = NewObject<UTimerProbe>();
    FTimerHandle Second;
    FTimerHandle KeptHandle;
    FTimerHandle LambdaHandle;
    Manager.SetTimer(Handle, Cleared, &UTimerProbe::Ping, 1.f);
    Manager.SetTimer(Second, Cleared, &UTimerProbe::Peek, 1.f, true);
    Manager.SetTimer(KeptHandle, Kept, &UTimerProbe::Peek, 1.f);
    Manager.SetTimer(LambdaHandle, [] { UTimerProbe::Log += 'L'; }, 1.f);

    Manager.ClearAllTimersForObject(Cleared);
    // The lambda's timer has no object either, so a null argument must not be taken as a match for
    // it; the L in the log shows that it survived.
    Manager.ClearAllTimersForObject(nullptr);
    EXPECT_FALSE(Manager.TimerExists(Handle));
    EXPECT_FALSE(Manager.TimerExists(Second));
    Manager.Tick(1.f);
    EXPECT_EQ(UTimerProbe::Log, "KL");
}

TEST_F(TimerObjectTest, NullObjectSetsACountdownThatCallsNothing)
{
    UTimerProbe* Null = nullptr;
    Manager.SetTimer(Handle, Null, &UTimerProbe::Ping, 1.f, true);
    EXPECT_TRUE(Manager.IsTimerActive(Handle));
    // Two periods pass without a call, and the loop is still running afterwards: having no object
    // from the start is not treated like having lost one.
    Manager.Tick(2.f);
    EXPECT_TRUE(Manager.IsTimerActive(Handle));
}
