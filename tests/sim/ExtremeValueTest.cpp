#include "SimFiles.h"

#include "Modules/ModuleManager.h"

namespace
{
using nlohmann::json;
using SimTest::FSimFiles;

/** A value that is legal, however far it lies from the usual: where it goes and what it is. */
struct FExtremeValue
{
    const char* Case;
    const char* File; // "scenario.json" or "stage.json"
    const char* Pointer;
    json Value;
    const char* ScenarioPointer = nullptr; // a second change, in the scenario
    json ScenarioValue = nullptr;
};

void PrintTo(const FExtremeValue& Value, std::ostream* Out)
{
    *Out << Value.Case;
}

const FExtremeValue ExtremeValues[] = {
    // The match timer is armed at this dilation; the scenario's later dilation of 1 then owes it 10^28 periods
    // in a frame, and a round of no time never ends the match, which would clear it.
    {"a world slowed nearly to a stop, then sped up", "stage.json", "/worldSettings/properties/TimeDilation", 1e-30,
     "/defaults/BP_GameMode/RoundTime", 0},
    {"a dilation of 0", "scenario.json", "/actions/4/timeDilation", 0},
    {"the largest dilation", "scenario.json", "/actions/4/timeDilation", 100},
    {"a round time of 0", "scenario.json", "/defaults/BP_GameMode/RoundTime", 0},
    {"a warm-up of 0", "scenario.json", "/defaults/BP_GameMode/WarmupTime", 0},
    {"a negative warm-up", "scenario.json", "/defaults/BP_GameMode/WarmupTime", -1},
    {"a score limit of -1", "scenario.json", "/defaults/BP_GameMode/ScoreLimit", -1},
    {"a score limit of 0", "scenario.json", "/defaults/BP_GameMode/ScoreLimit", 0},
    {"no respawn delay", "scenario.json", "/defaults/BP_GameMode/MinRespawnDelay", 0},
    {"the most players, one of them joining late", "scenario.json", "/players", 63},
    {"no player starts", "stage.json", "/playerStarts", json::array()},
    {"a platform that stands still", "stage.json", "/platforms/0/speed", 0},
    {"a platform path of one point", "stage.json", "/platforms/0/path", json::array({json::array({0, 0, 0})})},
    {"stage bounds inside out", "stage.json", "/worldSettings/properties/StageBounds",
     json::parse(R"({"Min": [5000, 6000], "Max": [-5000, 0]})")},
};

class ExtremeValue : public FSimFiles, public ::testing::WithParamInterface<FExtremeValue>
{
};

TEST_P(ExtremeValue, PlaysToTheEndAndPasses)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const FExtremeValue& Value = GetParam();
    json Scenario = SimTest::ViewerScenario();
    json Stage = SimTest::ViewerStage();
    (std::string(Value.File) == "stage.json" ? Stage : Scenario)[json::json_pointer(Value.Pointer)] = Value.Value;
    if (Value.ScenarioPointer)
    {
        Scenario[json::json_pointer(Value.ScenarioPointer)] = Value.ScenarioValue;
    }

    EXPECT_EQ(Run({"run", WriteGame(Scenario, Stage), "--quiet", "--trace", PathOf("trace.jsonl")}), 0) << Err;
    EXPECT_EQ(Err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, ExtremeValue, ::testing::ValuesIn(ExtremeValues), [](const auto& Info) {
    std::string Name = Info.param.Case;
    for (char& Character : Name)
    {
        Character = std::isalnum(static_cast<unsigned char>(Character)) ? Character : '_';
    }
    return Name;
});
} // namespace
