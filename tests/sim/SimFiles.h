#pragma once

// Files of a run, made per test in a folder of its own, and the runner's command line run on them in-process.

#include "Cli/SimCommandLine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace SimTest
{
/** A stage that plays without walking: its pawns are plain pawns, so nothing runs the movement routines. */
inline nlohmann::json ViewerStage()
{
    return nlohmann::json::parse(R"({
      "content": ["viewer-content.json"],
      "boxes": [{"center": [0, 0, -50], "extent": [500, 2100, 50], "roll": 0}],
      "platforms": [{"center": [0, 0, 800], "extent": [500, 200, 20], "path": [[0, -300, 0], [0, 300, 0]], "speed": 150}],
      "playerStarts": [{"location": [0, -500, 100], "yaw": 0}, {"location": [0, 500, 100], "yaw": 180}],
      "worldSettings": {"class": "ZVWorldSettings", "properties": {"StageBounds": {"Min": [-5000, 0], "Max": [5000, 6000]}}},
      "actors": [{"class": "BP_StageCamera", "location": [-2700, 0, 2000], "rotation": [0, 0, 0], "properties": {"ZoomDirection": 0.5}}],
      "gameMode": "BP_ViewerGameMode"
    })");
}

inline nlohmann::json ViewerContent()
{
    return nlohmann::json::parse(R"({
      "classes": [{"name": "BP_ViewerGameMode", "parent": "BP_GameMode", "properties": {"DefaultPawnClass": "Pawn"},
                   "events": ["ReceiveBeginPlay"]}]
    })");
}

/** A scenario of every kind of action and expectation on the viewer stage. */
inline nlohmann::json ViewerScenario()
{
    return nlohmann::json::parse(R"({
      "stage": "stage.json",
      "step": 0.05,
      "frames": 20,
      "players": 1,
      "viewport": [1280, 720],
      "defaults": {"BP_StageCamera": {"PanSpeed": 2000}, "BP_GameMode": {"DefaultPawnClass": "Pawn"}},
      "actions": [
        {"frame": 2, "player": 0, "key": "D", "down": true},
        {"frame": 3, "player": 0, "key": "Gamepad_LeftX", "value": 0.5},
        {"at": 0.2, "set": {"object": "camera", "property": "PanDirection", "value": [1, 0]}},
        {"frame": 5, "join": true},
        {"frame": 6, "timeDilation": 1.0},
        {"frame": 7, "console": "zv.ForceJumpPeakSubstep 0"},
        {"frame": 8, "call": {"object": "gameMode", "function": "ReceiveBeginPlay"}}
      ],
      "expect": [
        {"frame": 5, "object": "camera", "property": "PanDirection", "equals": [1, 0]},
        {"frame": 10, "object": "pawn:1", "property": "location", "equals": [0, 0, 0], "tolerance": 1e9},
        {"event": "ReceiveBeginPlay", "object": "gameMode"},
        {"log": "player 1 joined"}
      ]
    })");
}

/** A folder of files for one test, and the runner's command line on them. */
class FSimFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Folder = std::filesystem::temp_directory_path() /
                 ("zv-sim-" + std::string(Info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }

    std::string WriteText(const std::string& Name, const std::string& Text) const
    {
        std::ofstream(PathOf(Name), std::ios::binary) << Text;
        return PathOf(Name);
    }
    std::string Write(const std::string& Name, const nlohmann::json& Json) const { return WriteText(Name, Json.dump(2)); }

    /** The viewer stage and its content, and Scenario as "scenario.json"; the scenario's path. */
    std::string WriteGame(const nlohmann::json& Scenario, const nlohmann::json& Stage = ViewerStage()) const
    {
        Write("viewer-content.json", ViewerContent());
        Write("stage.json", Stage);
        return Write("scenario.json", Scenario);
    }

    int Run(const std::vector<std::string>& Arguments)
    {
        std::ostringstream OutStream;
        std::ostringstream ErrStream;
        FSimCommandLine CommandLine(ZV_SOURCE_CONTENT_DIR, OutStream, ErrStream);
        const int Code = CommandLine.Run(Arguments);
        Out = OutStream.str();
        Err = ErrStream.str();
        return Code;
    }

    std::filesystem::path Folder;
    std::string Out;
    std::string Err;
};
} // namespace SimTest
