/*
 * Exercises the process-wide module manager and the project name buffer through three modules
 * registered before any test runs. The tests share that manager and the counters below, so they
 * rely on running in the order written: the first needs the modules still pending, the second
 * starts them and checks exact counts, and the fourth shuts them down. The two project name tests
 * depend on order as well, since the second overwrites the name that the first reads.
 */
#include "Misc/CoreGlobals.h"
#include "Modules/ModuleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace
{
// These run for the whole process and no test resets them, so an expected 1 means once since
// start-up, not once in that test.
int32 GCountingCreated = 0;
int32 GCountingStarted = 0;
int32 GCountingDestroyed = 0;
// Only the counting and the other module write here; the game module leaves no entry when it shuts
// down.
TArray<std::string> GShutdownOrder;

class FCountingTestModule : public FDefaultModuleImpl
{
public:
    FCountingTestModule() { ++GCountingCreated; }
    ~FCountingTestModule() override { ++GCountingDestroyed; }
    void StartupModule() override { ++GCountingStarted; }
    void ShutdownModule() override { GShutdownOrder.Add("Counting"); }
};

class FOtherTestModule : public FDefaultModuleImpl
{
public:
    void ShutdownModule() override { GShutdownOrder.Add("Other"); }
};

int32 IndexOf(const TArray<FName>& Names, const TCHAR* Name)
{
    return Names.Find(FName(Name));
}
} // namespace

// The order of these three lines is the registration order, and the first test checks it as
// positions n, n + 1 and n + 2. A module put between them breaks that test.
IMPLEMENT_MODULE(FCountingTestModule, CountingTestModule);
IMPLEMENT_MODULE(FOtherTestModule, OtherTestModule);
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, ModuleManagerTestGame, "ModuleManagerTestGame");

TEST(ModuleManager, RegistrantsWaitInRegistrationOrderUntilInitialised)
{
    const TArray<FName> Pending = FModuleManager::Get().GetPendingStaticallyLinkedModules();
    // Only positions relative to this one are checked, so modules registered elsewhere may stand
    // ahead of it.
    const int32 Counting = IndexOf(Pending, TEXT("CountingTestModule"));
    ASSERT_GE(Counting, 0);
    EXPECT_EQ(IndexOf(Pending, TEXT("OtherTestModule")), Counting + 1);
    EXPECT_EQ(IndexOf(Pending, TEXT("ModuleManagerTestGame")), Counting + 2);
    // Registering stores an initialiser and makes no object, so the constructor must not have run
    // yet.
    EXPECT_EQ(GCountingCreated, 0);
    EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CountingTestModule")));
}

TEST(ModuleManager, InitialisesEachModuleOnceAndOwnsIt)
{
    FModuleManager& Manager = FModuleManager::Get();
    Manager.InitializeStaticallyLinkedModules();
    // The second call must find nothing pending; if it ran the initialisers again, the counts
    // below would be 2.
    Manager.InitializeStaticallyLinkedModules();

    EXPECT_EQ(GCountingCreated, 1);
    EXPECT_EQ(GCountingStarted, 1);
    EXPECT_TRUE(Manager.GetPendingStaticallyLinkedModules().IsEmpty());
    // The lower-case spelling shows that lookup ignores case. The cast gives null for a missing
    // module and for one of the wrong class, so this one check covers both.
    EXPECT_NE(dynamic_cast<FCountingTestModule*>(Manager.GetModule(TEXT("countingtestmodule"))), nullptr);
    EXPECT_EQ(Manager.GetModule(TEXT("NeverRegisteredModule")), nullptr);
}

TEST(ModuleManager, GameModulesSayTheyAre)
{
    FModuleManager& Manager = FModuleManager::Get();
    Manager.InitializeStaticallyLinkedModules();
    ASSERT_TRUE(Manager.IsModuleLoaded(TEXT("ModuleManagerTestGame")));
    EXPECT_TRUE(Manager.GetModule(TEXT("ModuleManagerTestGame"))->IsGameModule());
    EXPECT_FALSE(Manager.GetModule(TEXT("CountingTestModule"))->IsGameModule());
}

TEST(ModuleManager, ShutsDownInReverseOrderThenFrees)
{
    FModuleManager& Manager = FModuleManager::Get();
    Manager.InitializeStaticallyLinkedModules();
    Manager.ShutdownModules();

    // Registration went Counting, Other, game; the reverse is game, Other, Counting, and the game
    // module adds nothing to the list.
    EXPECT_THAT(GShutdownOrder, testing::ElementsAre("Other", "Counting"));
    EXPECT_EQ(GCountingDestroyed, 1);
    EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("CountingTestModule")));
    EXPECT_EQ(Manager.GetModule(TEXT("ModuleManagerTestGame")), nullptr);
}

TEST(ModuleManager, LateRegistrationKeepsTheFirstInitialiserAndSkipsEmptyModules)
{
    FModuleManager& Manager = FModuleManager::Get();
    int32 FirstCalls = 0;
    int32 SecondCalls = 0;
    // Whatever is printed about the repeated and the empty module is captured and dropped, to keep
    // it out of the test output.
    testing::internal::CaptureStderr();
    Manager.RegisterStaticallyLinkedModule(TEXT("LateModule"), [&FirstCalls]() -> IModuleInterface* {
        ++FirstCalls;
        return new FDefaultModuleImpl();
    });
    // The same name but for case, so it counts as a repeat: the first initialiser stays and this
    // one is never called.
    Manager.RegisterStaticallyLinkedModule(TEXT("latemodule"), [&SecondCalls]() -> IModuleInterface* {
        ++SecondCalls;
        return new FDefaultModuleImpl();
    });
    // An initialiser may return null; the module then does not count as loaded.
    Manager.RegisterStaticallyLinkedModule(TEXT("EmptyModule"), []() -> IModuleInterface* { return nullptr; });
    Manager.InitializeStaticallyLinkedModules();
    Manager.InitializeStaticallyLinkedModules();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(FirstCalls, 1);
    EXPECT_EQ(SecondCalls, 0);
    EXPECT_TRUE(Manager.IsModuleLoaded(TEXT("LateModule")));
    EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("EmptyModule")));
    Manager.ShutdownModules();
}

TEST(ProjectName, PrimaryGameModuleWritesItsNameAtStartUp)
{
    EXPECT_STREQ(GInternalProjectName, TEXT("ModuleManagerTestGame"));
}

TEST(ProjectName, LongNamesAreCutToFitAndTerminated)
{
    // One element of the buffer is kept for the terminator. The lengths cover an empty name, an
    // exact fit, one character too many and far more.
    const SIZE_T Longest = GInternalProjectNameCapacity - 1;
    for (const SIZE_T Length : {SIZE_T(0), Longest, Longest + 1, SIZE_T(300)})
    {
        const std::wstring Name(Length, L'n');
        SetInternalProjectName(Name.c_str());
        // substr stops at the end of a short name, so one expression gives the expected text for
        // both whole and cut names.
        EXPECT_EQ(std::wstring(GInternalProjectName), Name.substr(0, Longest)) << Length;
    }
    // Null leaves the buffer as it was: the name cut in the last pass is still there, where a
    // cleared buffer would have length 0.
    SetInternalProjectName(nullptr);
    EXPECT_EQ(std::wcslen(GInternalProjectName), Longest);
}
