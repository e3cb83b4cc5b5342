/*
 * Puts one fault at a time into the files of a game and checks that the command line refuses to
 * play it. Each table row feeds the parameterized test, which writes the scenario, the stage and
 * the content through the fixture with that row's change in one of them, then runs the scenario
 * and searches Err for the place and the problem. Two plain tests add a scenario file that does
 * not exist and the game without any change.
 */
#include "SimFiles.h"

#include "Modules/ModuleManager.h"

namespace
{
using nlohmann::json;
using SimTest::FSimFiles;

/** One fault in one of the files: the file, where to change it (empty: write Text as the whole file) and the
 *  message expected, which names the file and the place. */
struct FBadInput
{
    const char* Case;
    const char* File; // "scenario.json", "stage.json" or "viewer-content.json"
    // A JSON pointer, such as "/actors/0/class" for the class of the first actor. The test reads
    // its first character, so it may be empty but never null.
    const char* Pointer;
    // Replaces what Pointer leads to, or is added there when the key is new. Rows that give Text
    // leave it null, and it is not used.
    json Value;
    // Raw text is needed for faults a json value cannot hold: broken syntax, a key given twice or
    // a number such as 1e400.
    const char* Text; // the whole file, when Pointer is empty
    // Sought as a part of the error output, so a row may give the file with the pointer or the
    // pointer alone.
    const char* ExpectedPlace;
    const char* ExpectedProblem;
};

// The case's name, not a dump of its bytes, in the test listing.
void PrintTo(const FBadInput& Input, std::ostream* Out)
{
    *Out << Input.Case;
}

// Rows address list entries by index, so reordering the actions, actors or classes in SimTest's
// files makes a row hit another entry. The place expected can differ from the place changed: 64
// players are set at /players but reported at /actions, and an input binding row replaces the
// whole list and expects the faulty member of entry 0. In the 1e400 row the second line starts
// with two spaces, the quoted key, a colon and a space, ten characters in all, so the number
// stands at column 11.
const FBadInput BadInputs[] = {
    {"missing stage file", "scenario.json", "/stage", "nowhere.json", nullptr, "nowhere.json", "no such file"},
    {"broken JSON", "scenario.json", "", nullptr, "{\"stage\": \"stage.json\",\n  \"frames\": }", "scenario.json",
     "not valid JSON at line 2"},
    {"a number beyond any double", "scenario.json", "", nullptr, "{\"stage\": \"stage.json\",\n  \"step\": 1e400}",
     "scenario.json", "not valid JSON at line 2, column 11: the number 1e400 is too large"},
    {"a negative number beyond any double", "stage.json", "", nullptr, "{\"boxes\": [{\"center\": [0, -1e999, 0]}]}",
     "stage.json", "the number -1e999 is too large"},
    {"a key given twice", "scenario.json", "", nullptr, "{\"stage\": \"stage.json\", \"frames\": 20, \"frames\": 30}",
     "scenario.json: /frames", "the key \"frames\" is given twice"},
    {"a key given twice deep in an array", "stage.json", "", nullptr,
     "{\"boxes\": [{\"center\": [0, 0, 0]}, {\"a/b\": [1, [2]], \"extent\": [1, 1, 1], \"extent\": [2, 2, 2]}]}",
     "stage.json: /boxes/1/extent", "the key \"extent\" is given twice"},
    {"unknown key", "scenario.json", "/colour", "red", nullptr, "scenario.json: /colour", "unknown key \"colour\""},
    {"unknown key of an action", "scenario.json", "/actions/0/hold", true, nullptr, "/actions/0/hold", "unknown key"},
    {"unknown class", "stage.json", "/actors/0/class", "BP_Nothing", nullptr, "stage.json: /actors/0/class",
     "no class named \"BP_Nothing\""},
    {"unknown parent class", "viewer-content.json", "/classes/0/parent", "GameModeOfOld", nullptr,
     "viewer-content.json: /classes/0/parent", "no class named"},
    {"unknown property", "stage.json", "/actors/0/properties/Zoom", 1, nullptr, "stage.json: /actors/0/properties/Zoom",
     "has no property \"Zoom\""},
    {"unknown property in defaults", "scenario.json", "/defaults/BP_StageCamera/Speed", 1, nullptr,
     "/defaults/BP_StageCamera/Speed", "has no property"},
    {"unknown key name", "scenario.json", "/actions/0/key", "Kay", nullptr, "scenario.json: /actions/0/key",
     "unknown key name \"Kay\""},
    {"wrong type", "scenario.json", "/frames", "ten", nullptr, "scenario.json: /frames", "must be a number, not a string"},
    {"wrong type of a property", "stage.json", "/actors/0/properties/ZoomDirection", "near", nullptr,
     "/actors/0/properties/ZoomDirection", "must be a number"},
    {"wrong type of a structure", "stage.json", "/worldSettings/properties/StageBounds/Min", json::array({1}), nullptr,
     "/worldSettings/properties/StageBounds/Min", "must be an array of 2 numbers"},
    {"zero step", "scenario.json", "/step", 0, nullptr, "scenario.json: /step", "the step must be above 0"},
    {"negative step", "scenario.json", "/step", -0.5, nullptr, "scenario.json: /step", "the step must be above 0"},
    {"action before frame 1", "scenario.json", "/actions/0/frame", 0, nullptr, "/actions/0/frame", "comes before frame 1"},
    {"action at negative seconds", "scenario.json", "/actions/2/at", -1, nullptr, "/actions/2/at", "comes before frame 1"},
    {"action after the end", "scenario.json", "/actions/0/frame", 21, nullptr, "/actions/0/frame",
     "comes after the last frame, 20"},
    {"player index out of range", "scenario.json", "/actions/0/player", 2, nullptr, "/actions/0/player",
     "player 2 is out of range: 2 players join"},
    {"players given as a string", "scenario.json", "/players", "2", nullptr, "scenario.json: /players",
     "must be a number of players or an array of joins"},
    {"more players than one process holds", "scenario.json", "/players", 64, nullptr, "scenario.json: /actions",
     "at most 64 players join"},
    {"object of a player out of range", "scenario.json", "/expect/1/object", "pawn:7", nullptr, "/expect/1/object",
     "player 7 is out of range"},
    {"unknown object", "scenario.json", "/actions/2/set/object", "lamp", nullptr, "/actions/2/set/object",
     "unknown object \"lamp\""},
    {"unknown function", "scenario.json", "/actions/6/call/function", "Explode", nullptr, "/actions/6/call/function",
     "has no function \"Explode\""},
    {"unknown console variable", "scenario.json", "/actions/5/console", "zv.Nothing 1", nullptr, "/actions/5/console",
     "no console variable named \"zv.Nothing\""},
    {"axis given as a press", "scenario.json", "/actions/1/down", true, nullptr, "/actions/1", "either \"down\" or \"value\""},
    {"defaults of a native class", "scenario.json", "/defaults/ZVCameraActor", json::object(), nullptr,
     "/defaults/ZVCameraActor", "is a native class"},
    {"a box without extent", "stage.json", "/boxes/0/extent", json::array({0, 1, 1}), nullptr, "/boxes/0/extent",
     "must be positive"},
    {"a name taken twice", "viewer-content.json", "/classes/0/name", "BP_Character", nullptr,
     "viewer-content.json: /classes/0/name", "the name \"BP_Character\" is already taken"},
    {"an event its parents do not declare", "viewer-content.json", "/classes/0/events/0", "OnSneeze", nullptr,
     "/classes/0/events/0", "declares no event \"OnSneeze\""},
    {"an input binding to an unknown function", "viewer-content.json", "/classes/0/inputBindings",
     json::parse(R"([{"action": "IA_Jump", "trigger": "Started", "function": "Fly"}])"), nullptr,
     "/classes/0/inputBindings/0/function", "has no function \"Fly\""},
    {"an input binding to an unknown trigger event", "viewer-content.json", "/classes/0/inputBindings",
     json::parse(R"([{"action": "IA_Jump", "trigger": "Pressed", "function": "ReceiveBeginPlay"}])"), nullptr,
     "/classes/0/inputBindings/0/trigger", "unknown trigger event \"Pressed\""},
    {"a class default of another class's kind", "viewer-content.json", "/classes/0/properties/DefaultPawnClass",
     "BP_StageCamera", nullptr, "/classes/0/properties/DefaultPawnClass", "is not a class of Pawn"},
    {"a stage actor that is no actor", "stage.json", "/actors/0/class", "IA_Move", nullptr, "/actors/0/class",
     "no class named \"IA_Move\""},
};

// Joins the fixture's file helpers and its Run to one table row as the parameter.
class BadInput : public FSimFiles, public ::testing::WithParamInterface<FBadInput>
{
};

TEST_P(BadInput, ExitsTwoNamingTheFileThePlaceAndTheFaultAndPlaysNothing)
{
    // Each test makes this call itself, so that it also works when run alone; in a full run the
    // call is repeated within one process.
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const FBadInput& Input = GetParam();
    // Files and Names go together by index. The array holds copies of its own, so the change made
    // for one row cannot reach the next.
    json Files[] = {SimTest::ViewerScenario(), SimTest::ViewerStage(), SimTest::ViewerContent()};
    const char* Names[] = {"scenario.json", "stage.json", "viewer-content.json"};
    std::string Text;
    for (int Index = 0; Index < 3; ++Index)
    {
        // An empty Pointer starts with the terminating zero, which makes this condition false and
        // leaves the row to the raw text below.
        if (std::string(Input.File) == Names[Index] && *Input.Pointer)
        {
            // On a json that is not const, indexing by pointer creates a missing member. "/colour"
            // with "red" therefore adds an unknown key, while "/frames" with "ten" overwrites the
            // number already there.
            Files[Index][json::json_pointer(Input.Pointer)] = Input.Value;
        }
        Write(Names[Index], Files[Index]);
        if (std::string(Input.File) == Names[Index] && !*Input.Pointer)
        {
            // This has to follow Write, which has just stored the unchanged file under the same
            // name; the other way round the fault would be lost.
            WriteText(Names[Index], Input.Text);
        }
    }
    const std::string Trace = PathOf("trace.jsonl");

    // Status 2 stands for input that cannot be loaded, unlike the 1 of a match that was played but
    // failed an expectation.
    EXPECT_EQ(Run({"run", PathOf("scenario.json"), "--trace", Trace}), 2);

    // Place and problem are sought separately, so the wording between them is free. Neither check
    // stops the test, and a mismatch prints the whole error text.
    EXPECT_NE(Err.find(Input.ExpectedPlace), std::string::npos) << Err;
    EXPECT_NE(Err.find(Input.ExpectedProblem), std::string::npos) << Err;
    EXPECT_EQ(Out, "") << "nothing is played from a file that failed to load";
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name once. "broken JSON" becomes broken_JSON; two cases that differ only in punctuation would
// end up with the same name.
INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(BadInputs), [](const auto& Info) {
    std::string Name = Info.param.Case;
    for (char& Character : Name)
    {
        // The cast is needed because isalnum is undefined for a negative char.
        Character = std::isalnum(static_cast<unsigned char>(Character)) ? Character : '_';
    }
    return Name;
});

TEST_F(FSimFiles, AMissingScenarioFileExitsTwoNamingIt)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();

    // Nothing has been written under this name, so the failure comes from the argument itself and
    // not from a file named inside a scenario.
    EXPECT_EQ(Run({"run", PathOf("absent.json")}), 2);

    EXPECT_NE(Err.find(PathOf("absent.json") + ": no such file"), std::string::npos) << Err;
}

TEST_F(FSimFiles, TheViewerScenarioItselfLoadsAndPasses)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();

    // This is the control for the table: if the shared files were refused as they stand, a row
    // could exit with 2 for a reason other than its own fault.
    EXPECT_EQ(Run({"run", WriteGame(SimTest::ViewerScenario()), "--quiet"}), 0) << Err;
    EXPECT_EQ(Out, "") << "a quiet run that passes prints nothing";
}
} // namespace
