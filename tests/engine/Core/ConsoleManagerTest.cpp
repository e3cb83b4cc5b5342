/*
 * Tests the console variable registry by binding globals to names, feeding it console lines, and
 * checking both the reply text and the global behind the name. The registry is one process-wide
 * singleton, so a name registered in one test stays visible to later tests until it is
 * unregistered. Tests that count on the starting values of the shared variables run in a fixture
 * that restores them first. The later tests cover lifetime: unregistering with and without kept
 * state, scoped holders, duplicate names and the order of visiting.
 */
#include "GameFramework/CharacterMovementConsoleVariables.h"
#include "HAL/IConsoleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Constant initialisers give these their values before the holders below are constructed, whatever
// the order of dynamic initialisation. SetUp repeats the same numbers, so change both together.
int32 GTestInt = 1;
bool GTestBool = false;
float GTestFloat = 0.5f;
int32 GTestReadOnly = 3;

// Constructing a holder registers its name and destroying it can take the name away again, so
// these live at namespace scope to keep the names for the whole run.
FAutoConsoleVariableRef CVarTestInt(TEXT("test.Int"), GTestInt, TEXT("An int32 for tests."));
FAutoConsoleVariableRef CVarTestBool(TEXT("test.Bool"), GTestBool, TEXT("A bool for tests."));
FAutoConsoleVariableRef CVarTestFloat(TEXT("test.Float"), GTestFloat, TEXT("A float for tests."));
// The flag refuses changes that come from a console line; Set called from code still gets through.
FAutoConsoleVariableRef CVarTestReadOnly(TEXT("test.ReadOnly"), GTestReadOnly, TEXT("Read-only."), ECVF_ReadOnly);

// Returns null for an unknown name, so callers that dereference the result must check it first.
IConsoleVariable* Find(const TCHAR* Name)
{
    return IConsoleManager::Get().FindConsoleVariable(Name);
}

struct FLineResult
{
    bool bAccepted;
    std::string Message;
};

// The reply is filled for refusals as well as for accepted lines. A TCHAR pointer ends at its
// first zero character, so lines with embedded zeros can't be tested through this helper and must
// be built as an FString from a std::string.
FLineResult RunLine(const TCHAR* Line)
{
    FString Message;
    const bool bAccepted = IConsoleManager::Get().ProcessConsoleLine(Line, Message);
    return {bAccepted, Message.ToStd()};
}

class ConsoleLineTest : public testing::Test
{
protected:
    // Writes the globals directly instead of sending console lines, so the reset doesn't depend on
    // the parser under test. This works because each variable reads its global anew rather than
    // keeping a copy.
    void SetUp() override
    {
        GTestInt = 1;
        GTestBool = false;
        GTestFloat = 0.5f;
        GTestReadOnly = 3;
    }
};
} // namespace

TEST(ConsoleManager, EngineMovementVariablesStartWithTheirValuesAndHelp)
{
    struct FCase
    {
        const TCHAR* Name;
        const char* Value;
        const TCHAR* Help;
    };
    // Values are compared as text, which also pins down the type: an int32 of one prints "1",
    // while a bool prints "true".
    const FCase Cases[] = {
        {TEXT("p.ForceJumpPeakSubstep"), "1",
         TEXT("If 1, force a jump substep to always reach the peak position of a jump, which can often be cut off "
              "as framerate lowers.")},
        {TEXT("p.AddFormerBaseVelocityToRootMotionOverrideWhenFalling"), "true",
         TEXT("To avoid sudden velocity changes when a root motion source moves the pawn from a moving base to free "
              "fall, this CVar will enable the FormerBaseVelocityDecayHalfLife property on "
              "CharacterMovementComponent.")},
        {TEXT("p.UseTargetVelocityOnImpact"), "1",
         TEXT("When disabled, the velocity after an impact is the distance moved over the time. When enabled, an "
              "impact with a moving simulated base takes the contact's target velocity instead.")},
    };
    for (const FCase& Case : Cases)
    {
        const IConsoleVariable* Variable = Find(Case.Name);
        // Has to be an ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(Variable, nullptr) << FString(Case.Name).ToStd();
        EXPECT_EQ(Variable->GetString().ToStd(), Case.Value);
        EXPECT_STREQ(Variable->GetHelp(), Case.Help);
        EXPECT_EQ(Variable->GetFlags(), static_cast<uint32>(ECVF_Default));
    }
    // The globals themselves must agree with what the registry printed.
    EXPECT_EQ(CharacterMovementCVars::ForceJumpPeakSubstep, 1);
    EXPECT_TRUE(CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling);
    EXPECT_EQ(CharacterMovementCVars::UseTargetVelocityOnImpact, 1);
}

TEST(ConsoleManager, FindsNamesWithoutRegardToCase)
{
    // Rules out null first; otherwise the comparison below would pass with two failed lookups.
    // Equal pointers then show that both spellings reach one object.
    ASSERT_NE(Find(TEXT("p.ForceJumpPeakSubstep")), nullptr);
    EXPECT_EQ(Find(TEXT("P.FORCEJUMPPEAKSUBSTEP")), Find(TEXT("p.ForceJumpPeakSubstep")));
    // A leading part of a registered name is not a match.
    EXPECT_EQ(Find(TEXT("p.ForceJumpPeak")), nullptr);
    EXPECT_EQ(Find(TEXT("")), nullptr);
}

TEST_F(ConsoleLineTest, SetsEachTypeAndReportsTheNewValue)
{
    // Applied in order; every step changes the value it names.
    struct FStep
    {
        const TCHAR* Line;
        const char* Message;
    };
    // The padded TEST.INT line shows that spaces and tabs around name and value are dropped and
    // that the reply uses the registered spelling. Quotes around a value are stripped, and bools
    // read 0, 1 and the words in either case but are reported as words.
    const FStep Steps[] = {
        {TEXT("test.Int 2"), "test.Int = \"2\""},
        {TEXT("test.Int 0"), "test.Int = \"0\""},
        {TEXT("test.Int -7"), "test.Int = \"-7\""},
        {TEXT("  TEST.INT \t 6  "), "test.Int = \"6\""},
        {TEXT("test.Int \"4\""), "test.Int = \"4\""},
        {TEXT("test.Bool true"), "test.Bool = \"true\""},
        {TEXT("test.Bool 0"), "test.Bool = \"false\""},
        {TEXT("test.Bool 1"), "test.Bool = \"true\""},
        {TEXT("test.Bool FALSE"), "test.Bool = \"false\""},
        {TEXT("test.Float 0.25"), "test.Float = \"0.25\""},
        {TEXT("test.Float -3"), "test.Float = \"-3\""},
        {TEXT("test.Float 1e-07"), "test.Float = \"1e-07\""},
    };
    for (const FStep& Step : Steps)
    {
        const FLineResult Result = RunLine(Step.Line);
        EXPECT_TRUE(Result.bAccepted) << Result.Message;
        EXPECT_EQ(Result.Message, Step.Message);
    }
    // Each global holds what the last step for its type wrote: the quoted 4, FALSE and 1e-07.
    EXPECT_EQ(GTestInt, 4);
    EXPECT_FALSE(GTestBool);
    EXPECT_FLOAT_EQ(GTestFloat, 1e-07f);
}

TEST_F(ConsoleLineTest, NameAloneReportsTheValueAndBlankLineDoesNothing)
{
    // A name without a value is a query. The second line is typed in lower case with trailing
    // blanks, yet the reply still says test.Float.
    EXPECT_EQ(RunLine(TEXT("test.Int")).Message, "test.Int = \"1\"");
    EXPECT_EQ(RunLine(TEXT("test.float  ")).Message, "test.Float = \"0.5\"");
    EXPECT_EQ(RunLine(TEXT("test.Bool")).Message, "test.Bool = \"false\"");
    for (const TCHAR* Blank : {TEXT(""), TEXT("  \t ")})
    {
        const FLineResult Result = RunLine(Blank);
        EXPECT_TRUE(Result.bAccepted);
        EXPECT_EQ(Result.Message, "");
    }
    EXPECT_EQ(GTestInt, 1);
}

TEST_F(ConsoleLineTest, ReadsAndWritesTheReferencedGlobalItself)
{
    // Assigned without telling the registry; the reads below must still see the new values.
    GTestInt = 9;
    GTestFloat = 2.5f;
    EXPECT_EQ(CVarTestInt->GetInt(), 9);
    EXPECT_EQ(RunLine(TEXT("test.Int")).Message, "test.Int = \"9\"");
    // 2.5 is converted to an integer on reading and comes out as 2, not 3.
    EXPECT_EQ(CVarTestFloat->GetInt(), 2);

    ASSERT_TRUE(RunLine(TEXT("test.Int 2")).bAccepted);
    ASSERT_TRUE(RunLine(TEXT("test.Bool true")).bAccepted);
    EXPECT_EQ(GTestInt, 2);
    EXPECT_TRUE(GTestBool);
    // Reads convert between types: a true bool gives 1, and the int32 2 gives 2.0.
    EXPECT_EQ(CVarTestBool->GetInt(), 1);
    EXPECT_FLOAT_EQ(CVarTestInt->GetFloat(), 2.0f);
}

TEST_F(ConsoleLineTest, RejectedLinesChangeNothingAndSayWhy)
{
    struct FCase
    {
        const TCHAR* Line;
        const char* Message;
    };
    // Everything after the name counts as one value and must parse completely, which is why "1 2"
    // and "2x" fail instead of setting 1 or 2. 99999999999 is above the int32 maximum of
    // 2147483647 and is refused, not clamped. The 5 for test.ReadOnly is a valid number, so only
    // the flag can refuse it.
    const FCase Cases[] = {
        {TEXT("zv.Foo 3"), "Unknown console variable 'zv.Foo'"},
        {TEXT("zv.Foo"), "Unknown console variable 'zv.Foo'"},
        {TEXT("test.Int abc"), "'abc' is not a valid int32 for test.Int"},
        {TEXT("test.Int 1.5"), "'1.5' is not a valid int32 for test.Int"},
        {TEXT("test.Int 2x"), "'2x' is not a valid int32 for test.Int"},
        {TEXT("test.Int 1 2"), "'1 2' is not a valid int32 for test.Int"},
        {TEXT("test.Int 99999999999"), "'99999999999' is not a valid int32 for test.Int"},
        {TEXT("test.Int \"\""), "'' is not a valid int32 for test.Int"},
        {TEXT("test.Bool yes"), "'yes' is not a valid bool for test.Bool"},
        {TEXT("test.Bool 2"), "'2' is not a valid bool for test.Bool"},
        {TEXT("test.Float abc"), "'abc' is not a valid float for test.Float"},
        {TEXT("test.Float nan"), "'nan' is not a valid float for test.Float"},
        {TEXT("test.ReadOnly 5"), "test.ReadOnly is read-only"},
    };
    for (const FCase& Case : Cases)
    {
        const FLineResult Result = RunLine(Case.Line);
        EXPECT_FALSE(Result.bAccepted) << Case.Message;
        EXPECT_EQ(Result.Message, Case.Message);
    }
    // One check after the loop is enough, because no case may write at all.
    EXPECT_EQ(GTestInt, 1);
    EXPECT_FALSE(GTestBool);
    EXPECT_FLOAT_EQ(GTestFloat, 0.5f);
    EXPECT_EQ(GTestReadOnly, 3);
}

TEST_F(ConsoleLineTest, SignsStandAloneAndRefusedValuesAreQuotedShortAndWhole)
{
    using namespace std::string_literals;
    // 1 << 20 gives 1048576 digits. Messages quote at most 40 bytes and then state the full
    // length. For the unknown name, "zv." takes 3 of the 40, leaving 37 sevens, and the total
    // becomes 1048579.
    const std::string Long(1 << 20, '7');
    // 39 + 2 + 4 makes 45 bytes. A cut at byte 40 would split the two-byte character, so the quote
    // must stop at 39.
    const std::string Wide = std::string(39, 'a') + "\xC3\xA9tail"; // an e-acute across the cut
    struct FCase
    {
        std::string Line;
        std::string Message;
    };
    // A zero byte must appear as \0 in the message and must not end the value early, or "5\0"
    // followed by 7 would be read as a plain 5. That literal is written in two pieces because \07
    // in one piece would be a single octal escape.
    const FCase Cases[] = {
        {"test.Int +-5", "'+-5' is not a valid int32 for test.Int"},
        {"test.Int -+5", "'-+5' is not a valid int32 for test.Int"},
        {"test.Int ++5", "'++5' is not a valid int32 for test.Int"},
        {"test.Float +-0.5", "'+-0.5' is not a valid float for test.Float"},
        {"test.Float -+0.5", "'-+0.5' is not a valid float for test.Float"},
        {"test.Int " + Long, "'" + std::string(40, '7') + "...' (1048576 bytes) is not a valid int32 for test.Int"},
        {"test.Int " + Wide, "'" + std::string(39, 'a') + "...' (45 bytes) is not a valid int32 for test.Int"},
        {"test.Int 5\0"s "7", "'5\\07' is not a valid int32 for test.Int"},
        {"test.Bool 1\0"s, "'1\\0' is not a valid bool for test.Bool"},
        {"test.I\0nt 5"s, "Unknown console variable 'test.I\\0nt'"},
        {"zv." + Long, "Unknown console variable 'zv." + std::string(37, '7') + "...' (1048579 bytes)"},
    };
    for (const FCase& Case : Cases)
    {
        FString Message;
        EXPECT_FALSE(IConsoleManager::Get().ProcessConsoleLine(FString(Case.Line), Message)) << Case.Message;
        EXPECT_EQ(Message.ToStd(), Case.Message);
    }
    EXPECT_EQ(GTestInt, 1);
    EXPECT_FALSE(GTestBool);
    EXPECT_FLOAT_EQ(GTestFloat, 0.5f);
    EXPECT_TRUE(RunLine(TEXT("test.Int +5")).bAccepted) << "one plus sign still reads";
    EXPECT_EQ(GTestInt, 5);
}

TEST_F(ConsoleLineTest, CodeSetsReadOnlyVariablesButNotUnparsableValues)
{
    // Set parses its text as strictly as a console line does and returns false without touching
    // the global.
    EXPECT_FALSE(CVarTestInt->Set(TEXT("")));
    EXPECT_FALSE(CVarTestFloat->Set(TEXT("inf")));
    EXPECT_EQ(GTestInt, 1);
    EXPECT_FLOAT_EQ(GTestFloat, 0.5f);
    // Same variable and value that a console line is refused.
    EXPECT_TRUE(CVarTestReadOnly->Set(TEXT("5")));
    EXPECT_EQ(GTestReadOnly, 5);
}

namespace
{
// Names stay registered against some of these after their tests end, so the globals need static
// storage; a local would leave the registry with a dangling reference.
int32 GKept = 1;
int32 GKeptAgain = 0;
float GKeptAsFloat = 0.0f;
} // namespace

TEST(ConsoleManager, UnregisterKeepingStateHidesTheNameAndLeavesTheGlobalAlone)
{
    IConsoleManager& Manager = IConsoleManager::Get();
    IConsoleVariable* Variable = Manager.RegisterConsoleVariableRef(TEXT("test.Kept"), GKept, TEXT("Kept."));
    ASSERT_TRUE(RunLine(TEXT("test.Kept 5")).bAccepted);

    // Called without the second argument, this keeps the variable's state for a later registration
    // of the same name.
    Manager.UnregisterConsoleObject(Variable);
    EXPECT_EQ(Find(TEXT("test.Kept")), nullptr);
    EXPECT_TRUE(Variable->TestFlags(ECVF_Unregistered));
    EXPECT_EQ(RunLine(TEXT("test.Kept 7")).Message, "Unknown console variable 'test.Kept'");
    // The detached variable still accepts values but holds them itself: it reads 8 while GKept
    // stays at 5.
    EXPECT_TRUE(Variable->Set(TEXT("8")));
    EXPECT_EQ(GKept, 5);
    EXPECT_EQ(Variable->GetInt(), 8);

    // A new registration of the name takes up the kept value; the old global stays out of it.
    EXPECT_EQ(Manager.RegisterConsoleVariableRef(TEXT("test.Kept"), GKeptAgain, TEXT("Again.")), Variable);
    // The starting 0 was overwritten by the kept 8 during registration.
    EXPECT_EQ(GKeptAgain, 8);
    EXPECT_FALSE(Variable->TestFlags(ECVF_Unregistered));
    ASSERT_TRUE(RunLine(TEXT("test.Kept 3")).bAccepted);
    EXPECT_EQ(GKeptAgain, 3);
    EXPECT_EQ(GKept, 5);
}

TEST(ConsoleManager, UnregisterWithoutStateForgetsTheValueButKeepsTheObjectValid)
{
    IConsoleManager& Manager = IConsoleManager::Get();
    IConsoleVariable* Variable = Manager.RegisterConsoleVariableRef(TEXT("test.Dropped"), GKept, TEXT("Dropped."));
    GKept = 6;
    Manager.UnregisterConsoleObject(Variable, false);
    EXPECT_EQ(Find(TEXT("test.Dropped")), nullptr);
    EXPECT_EQ(Variable->GetInt(), 6);

    GKeptAsFloat = 0.75f;
    // The name comes back with another type, so nothing of the old int32 variable may be reused: a
    // new object, value and help text.
    IConsoleVariable* Fresh = Manager.RegisterConsoleVariableRef(TEXT("test.Dropped"), GKeptAsFloat, TEXT("New."));
    EXPECT_NE(Fresh, Variable);
    EXPECT_EQ(Fresh->GetString().ToStd(), "0.75");
    EXPECT_STREQ(Fresh->GetHelp(), TEXT("New."));
    Manager.UnregisterConsoleObject(Variable, false); // a second call for the same object is harmless
    // Unregistering must go by object; going by name would have removed Fresh here.
    EXPECT_EQ(Find(TEXT("test.Dropped")), Fresh);
}

TEST(ConsoleManager, HolderUnregistersOnlyWhatItRegistered)
{
    // A local can be bound here because Holder unregisters the name at the closing brace, before
    // Scoped goes away.
    int32 Scoped = 0;
    {
        FAutoConsoleVariableRef Holder(TEXT("test.Scoped"), Scoped, TEXT("Scoped."));
        // The name is already taken, so this holder registers nothing and its destructor must
        // leave test.Int in place.
        FAutoConsoleVariableRef Duplicate(TEXT("test.Int"), Scoped, TEXT("Duplicate."));
        ASSERT_TRUE(RunLine(TEXT("test.Scoped 4")).bAccepted);
        EXPECT_EQ(Holder->GetInt(), 4);
    }
    EXPECT_EQ(Find(TEXT("test.Scoped")), nullptr);
    EXPECT_FALSE(RunLine(TEXT("test.Scoped 9")).bAccepted);
    EXPECT_EQ(Scoped, 4);
    // Dereferencing the holder and taking the address gives the plain variable pointer for
    // comparison.
    EXPECT_EQ(Find(TEXT("test.Int")), &*CVarTestInt);
}

TEST(ConsoleManager, DuplicateRegistrationKeepsTheFirstAndWarns)
{
    int32 Other = 42;
    // Capture has to begin before the registration and end before the checks, so that it holds
    // only the output of that call.
    testing::internal::CaptureStderr();
    IConsoleVariable* Second =
        IConsoleManager::Get().RegisterConsoleVariableRef(TEXT("TEST.int"), Other, TEXT("Other help."));
    const std::string Warning = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Second, &*CVarTestInt);
    EXPECT_THAT(Warning, testing::HasSubstr("TEST.int"));
    EXPECT_STREQ(Second->GetHelp(), TEXT("An int32 for tests."));
    // The write goes to GTestInt and not to Other, which shows that the refused registration never
    // bound the second global.
    ASSERT_TRUE(RunLine(TEXT("test.Int 7")).bAccepted);
    EXPECT_EQ(GTestInt, 7);
    EXPECT_EQ(Other, 42);
}

TEST(ConsoleManager, VisitsRegisteredVariablesInNameOrder)
{
    // Static, because order.a, order.b and order.C remain registered after the test returns.
    static int32 B = 2;
    static int32 C = 3;
    static int32 A = 1;
    static int32 Gone = 0;
    IConsoleManager& Manager = IConsoleManager::Get();
    // Registered out of order on purpose. The capital C would come before b in a plain byte
    // comparison, so the expected a, b, C shows that sorting ignores case. order.ab is
    // unregistered at once and must be skipped.
    Manager.RegisterConsoleVariableRef(TEXT("order.b"), B, TEXT(""));
    Manager.RegisterConsoleVariableRef(TEXT("order.C"), C, TEXT(""));
    Manager.UnregisterConsoleObject(Manager.RegisterConsoleVariableRef(TEXT("order.ab"), Gone, TEXT("")));
    Manager.RegisterConsoleVariableRef(TEXT("order.a"), A, TEXT(""));

    std::vector<std::pair<std::string, std::string>> Visited;
    Manager.ForEachConsoleVariable([&Visited](const FString& Name, IConsoleVariable& Variable) {
        // rfind from position 0 can match only at the start, making this a prefix test. It filters
        // out the other variables in the shared registry.
        if (Name.ToStd().rfind("order.", 0) == 0)
        {
            Visited.emplace_back(Name.ToStd(), Variable.GetString().ToStd());
        }
    });
    using FPair = std::pair<std::string, std::string>;
    EXPECT_THAT(Visited, testing::ElementsAre(FPair{"order.a", "1"}, FPair{"order.b", "2"}, FPair{"order.C", "3"}));
}
