/*
 * Drives the command line inside the test process and checks its exit statuses, its messages and
 * the trace it writes. Most tests write a scenario through the fixture, some after editing its
 * JSON, then call Run and read Out and Err, which they take to hold the latest run only. Two tests
 * build their own FSimCommandLine to choose the streams. Status 0 means success, 1 a failed
 * expectation, and 2 bad usage, a file that cannot be loaded or output that cannot be written.
 */
#include "SimFiles.h"

#include "Modules/ModuleManager.h"

#include <map>
#include <set>

namespace
{
using nlohmann::json;
using SimTest::FSimFiles;

TEST_F(FSimFiles, HelpOfEachCommandPrintsItsUsageAndExitsZero)
{
    const std::vector<std::vector<std::string>> Helps = {{"--help"}, {"run", "--help"}, {"check", "--help"}, {"describe", "--help"}};
    for (const std::vector<std::string>& Arguments : Helps)
    {
        EXPECT_EQ(Run(Arguments), 0) << Arguments[0];
        EXPECT_NE(Out.find("Usage:"), std::string::npos) << Out;
    }
}

TEST_F(FSimFiles, BadUsageExitsTwo)
{
    // In turn: an unknown command, run without a scenario, an option without its value, and check
    // without a scenario.
    const std::vector<std::vector<std::string>> Usages = {{"play"}, {"run"}, {"run", "a.json", "--trace"}, {"check"}};
    for (const std::vector<std::string>& Arguments : Usages)
    {
        EXPECT_EQ(Run(Arguments), 2) << Arguments[0];
        EXPECT_FALSE(Err.empty());
    }
}

TEST_F(FSimFiles, TraceToStandardOutputHoldsTheRecordsAndTheLogGoesToStandardError)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const std::string Scenario = WriteGame(SimTest::ViewerScenario());

    ASSERT_EQ(Run({"run", Scenario, "--trace", "-"}), 0) << Err;

    std::map<std::string, int> Types;
    std::istringstream Lines(Out);
    std::string Line;
    // Keeps the latest record, so after the loop it is the one that closes the trace.
    json Last;
    while (std::getline(Lines, Line))
    {
        // parse throws on text that is not JSON, so a log line that strayed into standard output
        // fails the test here.
        Last = json::parse(Line);
        ++Types[Last["type"].get<std::string>()];
    }
    EXPECT_EQ(Types["login"], 2);
    // Player 0 is sampled in frames 1 to 20, player 1 in frames 5 to 20, which makes 20 and 16.
    EXPECT_EQ(Types["pawn"], 20 + 16) << "one sample a frame of each pawn: player 1 joins at frame 5";
    EXPECT_EQ(Types["camera"], 20);
    EXPECT_GE(Types["event"], 2);
    EXPECT_EQ(Last["type"], "summary");
    EXPECT_EQ(Last["frames"], 20);
    EXPECT_NE(Err.find("player 1 joined"), std::string::npos) << Err;
}

TEST_F(FSimFiles, PlayersJoiningByFrameAreTheSameAsJoinActions)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    std::string Traces[2];
    // Form 0 joins player 1 by an action, form 1 by the list of players.
    for (int Form = 0; Form < 2; ++Form)
    {
        json Scenario = SimTest::ViewerScenario();
        if (Form == 1)
        {
            Scenario["players"] = json::parse(R"([{"join": 0}, {"join": 5}])");
            // Left in place, this action would ask for one more join on top of the list.
            Scenario["actions"].erase(3); // the join action at frame 5
        }
        ASSERT_EQ(Run({"run", WriteGame(Scenario), "--quiet", "--trace", "-"}), 0) << Err;
        Traces[Form] = Out;
    }

    // Equal traces alone would not show that the join took place, so its record is looked for
    // first.
    EXPECT_NE(Traces[0].find(R"({"frame": 5, "type": "login", "player": 1, "accepted": true)"), std::string::npos);
    EXPECT_EQ(Traces[0], Traces[1]);
}

TEST_F(FSimFiles, AFailedExpectationExitsOneAndNamesIt)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    json Scenario = SimTest::ViewerScenario();
    // The scenario already holds four expectations, and indexes count from 0, so the two added
    // here are reported as /expect/4 and /expect/5. Both must appear after a single run.
    Scenario["expect"].push_back({{"frame", 20}, {"object", "camera"}, {"property", "MinZoom"}, {"equals", 10}});
    Scenario["expect"].push_back({{"event", "OnNothing"}});

    EXPECT_EQ(Run({"run", WriteGame(Scenario), "--quiet"}), 1);

    EXPECT_NE(Err.find("/expect/4 (camera.MinZoom) failed at frame 20: is 2666, expected 10"), std::string::npos) << Err;
    EXPECT_NE(Err.find("/expect/5 (event OnNothing)"), std::string::npos) << Err;
}

TEST_F(FSimFiles, CheckPrintsOneLinePerScenarioAndExitsWithTheWorstOutcome)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const std::string Passing = WriteGame(SimTest::ViewerScenario());
    json Failing = SimTest::ViewerScenario();
    Failing["expect"].push_back({{"frame", 1}, {"matchState", "Aborted"}});
    const std::string FailingPath = Write("failing.json", Failing);

    // One passing and one failing scenario give 1; below, a passing and an absent one give 2. Both
    // times the passing scenario comes first, so its 0 must not hide what follows.
    EXPECT_EQ(Run({"check", Passing, FailingPath}), 1);
    EXPECT_NE(Out.find("PASSED " + Passing + "\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("FAILED " + FailingPath + ": expectation /expect/4 (matchState)"), std::string::npos) << Out;

    EXPECT_EQ(Run({"check", Passing, PathOf("absent.json")}), 2);
    // BAD is padded to the width of PASSED and FAILED, so the paths line up.
    EXPECT_NE(Out.find("BAD    " + PathOf("absent.json") + ": no such file"), std::string::npos) << Out;
}

TEST_F(FSimFiles, ATraceThatCannotBeWrittenExitsTwoWithAMessage)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const std::string Scenario = WriteGame(SimTest::ViewerScenario());

    // On Linux /dev/full can be opened but refuses every write as if the disk were full, so this
    // fails while writing. The path further down fails on opening, because its folder does not
    // exist.
    EXPECT_EQ(Run({"run", Scenario, "--quiet", "--trace", "/dev/full"}), 2);
    EXPECT_NE(Err.find("the trace could not be written"), std::string::npos) << Err;

    EXPECT_EQ(Run({"run", Scenario, "--trace", PathOf("no-folder/trace.jsonl")}), 2);
    EXPECT_NE(Err.find("cannot be written"), std::string::npos) << Err;
}

TEST_F(FSimFiles, OutputThatCannotBeWrittenExitsTwo)
{
    std::ostringstream Broken;
    // With badbit set, every insertion into the stream fails, as on a closed output.
    Broken.setstate(std::ios::badbit);
    std::ostringstream ErrStream;
    FSimCommandLine CommandLine(ZV_SOURCE_CONTENT_DIR, Broken, ErrStream);

    EXPECT_EQ(CommandLine.Run({"describe"}), 2);
    EXPECT_NE(ErrStream.str().find("the output could not be written"), std::string::npos);
}

TEST_F(FSimFiles, WithoutArgumentsItPlaysTheDefaultMatchAndPrintsItsLog)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();

    EXPECT_EQ(Run({}), 0) << Err;

    // Each text is sought on its own, so the order of the log lines is not checked.
    for (const char* Line : {"player 0 joined", "player 1 joined", "match state InProgress", "player 0 killed player 1",
                             "match finished: team 0 wins", "match restarting", "summary: "})
    {
        EXPECT_NE(Out.find(Line), std::string::npos) << Line << "\n" << Out;
    }
}

TEST_F(FSimFiles, PlayingTheDefaultScenarioTwiceGivesTheSameTraceBytes)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const std::string Scenario = std::string(ZV_SOURCE_CONTENT_DIR) + "/scenarios/default.json";
    std::vector<std::string> Traces;
    for (int Run = 0; Run < 2; ++Run)
    {
        std::ostringstream Trace;
        std::ostringstream Ignored;
        // The command line is new in each round but the process is the same, so state left over
        // from the first match would show as a difference.
        FSimCommandLine CommandLine(ZV_SOURCE_CONTENT_DIR, Ignored, Ignored);
        ASSERT_EQ(CommandLine.RunScenario(Scenario, &Trace, nullptr), 0);
        Traces.push_back(Trace.str());
    }

    // Keeps two empty or cut-off traces from passing as equal.
    EXPECT_GT(Traces[0].size(), 100000u);
    if (Traces[0] != Traces[1])
    {
        size_t At = 0;
        // If the second trace is shorter, reading it at its size yields a zero character, which
        // ends the loop.
        while (At < Traces[0].size() && Traces[0][At] == Traces[1][At])
        {
            ++At;
        }
        // In the first line rfind finds nothing and returns npos; adding 1 wraps that to 0, the
        // start of the text.
        const size_t LineStart = Traces[0].rfind('\n', At) + 1;
        ADD_FAILURE() << "the traces differ from: " << Traces[0].substr(LineStart, 200) << "\nand: "
                      << Traces[1].substr(LineStart, 200);
    }
}
} // namespace
