/*
 * Turns the game module's reflection data into JSON and compares it with the declarations expected
 * of the module. Each test gets a new description from DescribeGame, which initializes the modules
 * before it asks the describer. Classes are compared by position, while delegates, console
 * variables and replicated lists go into maps first and are looked up by name, so their order in
 * the description is free.
 */
#include "Describe/ModuleDescriber.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
nlohmann::ordered_json DescribeGame()
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    return FModuleDescriber("ZelvornGame", "/Script/ZelvornGame").Describe();
}

// Compares entries as JSON values, so an entry that is not a string never matches, and an empty
// array gives false.
bool Contains(const nlohmann::ordered_json& Array, const std::string& Value)
{
    for (const auto& Entry : Array)
    {
        if (Entry == Value)
        {
            return true;
        }
    }
    return false;
}
} // namespace

TEST(Describe, ListsTheModuleItsPackageAndItsEightClassesWithTheirBases)
{
    // The description is const, so indexing cannot add a missing key: every key read directly from
    // it has to be there.
    const nlohmann::ordered_json Description = DescribeGame();
    EXPECT_EQ(Description["module"]["name"], "ZelvornGame");
    EXPECT_EQ(Description["module"]["gameModule"], true);
    EXPECT_EQ(Description["package"]["name"], "/Script/ZelvornGame");
    EXPECT_TRUE(Contains(Description["package"]["flags"], "PKG_CompiledIn"));

    // Name, base class and config name, in the order in which the description lists the classes. A
    // new class needs its row at the matching position. The comparison is exact, including the
    // lower-case "game" of the last row.
    const std::vector<std::vector<std::string>> Expected = {
        {"ZVCameraActor", "CameraActor", "Engine"},
        {"ZVCharacter", "Character", "Game"},
        {"ZVCharacterMovementComponent", "CharacterMovementComponent", "Engine"},
        {"ZVGameModeBase", "GameMode", "Game"},
        {"ZVGameState", "GameState", "Game"},
        {"ZVPlayerController", "PlayerController", "Game"},
        {"ZVPlayerState", "PlayerState", "Engine"},
        {"ZVWorldSettings", "WorldSettings", "game"},
    };
    const auto& Classes = Description["classes"];
    // Stops the test on a different count, since the loop would otherwise index past the end of
    // the shorter list.
    ASSERT_EQ(Classes.size(), Expected.size());
    for (size_t Index = 0; Index < Expected.size(); ++Index)
    {
        EXPECT_EQ(Classes[Index]["name"], Expected[Index][0]);
        EXPECT_EQ(Classes[Index]["super"], Expected[Index][1]);
        EXPECT_EQ(Classes[Index]["config"], Expected[Index][2]);
    }
    // Position 1 is ZVCharacter and position 2, used further down, ZVCharacterMovementComponent,
    // as in the rows above.
    const auto& Character = Classes[1];
    ASSERT_EQ(Character["properties"].size(), 5u);
    EXPECT_EQ(Character["properties"][3]["name"], "PlayerMaterials") << "declaration order";
    EXPECT_EQ(Classes[2]["functions"].size(), 4u);
}

TEST(Describe, ListsTheStructureTheSignaturesAndTheConsoleVariables)
{
    const nlohmann::ordered_json Description = DescribeGame();
    ASSERT_EQ(Description["structs"].size(), 1u);
    EXPECT_EQ(Description["structs"][0]["name"], "PlayerMaterial");
    EXPECT_EQ(Description["structs"][0]["properties"].size(), 2u);

    std::map<std::string, std::string> FirstParam;
    for (const auto& Delegate : Description["delegates"])
    {
        // Reads the first parameter without a check, so each delegate listed needs at least one. A
        // delegate that is not listed yields an empty string in the comparisons below and fails
        // there.
        FirstParam[Delegate["name"]] = Delegate["params"][0]["name"];
    }
    EXPECT_EQ(FirstParam["MatchStateUpdatedSignature__DelegateSignature"], "MatchState");
    EXPECT_EQ(FirstParam["RemainingTimeUpdatedDelegate__DelegateSignature"], "RemainingTime");
    EXPECT_EQ(FirstParam["TeamScoresUpdatedSignature__DelegateSignature"], "TeamScores");

    std::map<std::string, std::string> Values;
    for (const auto& Variable : Description["consoleVariables"])
    {
        // Values arrive as text whatever the variable's type, hence "1" and "true" in quotes
        // below; a JSON number or boolean would throw in this conversion.
        Values[Variable["name"]] = Variable["value"];
    }
    EXPECT_EQ(Values["zv.ForceJumpPeakSubstep"], "1");
    EXPECT_EQ(Values["zv.AddFormerBaseVelocityToRootMotionOverrideWhenFalling"], "true");
}

TEST(Describe, ListsEachClassesReplicatedPropertiesAfterTheEnginesWithTheirConditions)
{
    const nlohmann::ordered_json Description = DescribeGame();
    std::map<std::string, nlohmann::ordered_json> Replicated;
    for (const auto& Class : Description["classes"])
    {
        Replicated[Class["name"]] = Class["replicated"];
    }
    // The names that must end each class's list, in this order; whatever precedes them is not
    // compared here.
    const std::map<std::string, std::vector<std::string>> ModuleTails = {
        {"ZVGameState", {"NumTeams", "TeamScores", "RemainingTime"}},
        {"ZVPlayerState", {"NumKills", "NumDeaths", "TeamNum"}},
    };
    for (const auto& [ClassName, Tail] : ModuleTails)
    {
        const auto& List = Replicated[ClassName];
        // Also guards the subtraction below, which is unsigned and would wrap for a list shorter
        // than the tail. A class that was not described gives a null entry of size 0 and stops
        // here.
        ASSERT_GT(List.size(), Tail.size()) << ClassName << ": the engine's own properties come first";
        // With a list of 8 and a tail of 3, First is 5 and entries 5, 6 and 7 are compared.
        const size_t First = List.size() - Tail.size();
        for (size_t Index = 0; Index < Tail.size(); ++Index)
        {
            const auto& Entry = List[First + Index];
            EXPECT_EQ(Entry["name"], Tail[Index]) << ClassName;
            EXPECT_EQ(Entry["owner"], ClassName);
            EXPECT_EQ(Entry["condition"], "COND_None");
            EXPECT_EQ(Entry["notify"], "REPNOTIFY_OnChanged");
            EXPECT_EQ(Entry["pushBased"], false);
        }
    }
    bool bListsMatchState = false;
    // Searches the whole list, because the position of an inherited property is not fixed by this
    // test.
    for (const auto& Entry : Replicated["ZVGameState"])
    {
        bListsMatchState = bListsMatchState || Entry["name"] == "MatchState";
    }
    EXPECT_TRUE(bListsMatchState) << "the engine's game-state properties are listed too";
    // The list may be empty, but it must be an array and not null.
    EXPECT_TRUE(Replicated["ZVWorldSettings"].is_array());
}
