/*
 * Feeds the loader 2000 damaged stage and scenario files and expects each to be refused with a
 * named fault or to load and play. CollectPointers lists the places in a document, Mutate damages
 * one of them, and the test writes the result over a good file before loading it. One generator
 * with a fixed seed runs through the whole loop, so a change in the draws changes the mutants that
 * follow.
 */
#include "SimFiles.h"

#include "Load/LoadError.h"
#include "Modules/ModuleManager.h"
#include "Play/ScenarioPlayer.h"
#include "Scenario/Scenario.h"

#include <random>

namespace
{
using nlohmann::json;
using SimTest::FSimFiles;

/** Values that a mutation puts in place of another: every type, edges and names of real things. */
const json Replacements[] = {nullptr, true, false, 0, -1, 1, 2, 0.5, -0.5, 1e9, -1e300, 1e300, "", "x", "pawn:0",
                             "pawn:99", "camera", "BP_StageCamera", "BP_Character", "Pawn", "SpaceBar", json::array(),
                             json::array({1, 2, 3}), json::array({0, 0}), json::object(), json::object({{"a", 1}})};

/** Every value of a document, by its JSON pointer. */
void CollectPointers(const json& Value, const json::json_pointer& Pointer, std::vector<json::json_pointer>& Out)
{
    // The value itself comes before its members, so the list is never empty and starts with the
    // empty pointer, the whole document.
    Out.push_back(Pointer);
    if (Value.is_object())
    {
        for (const auto& [Key, Member] : Value.items())
        {
            CollectPointers(Member, Pointer / Key, Out);
        }
    }
    else if (Value.is_array())
    {
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            CollectPointers(Value[Index], Pointer / Index, Out);
        }
    }
}

/** One mutant of Original as file text: a value replaced, removed or added beside, or a character of the text
 *  changed. */
std::string Mutate(const json& Original, std::mt19937& Random)
{
    std::vector<json::json_pointer> Pointers;
    CollectPointers(Original, json::json_pointer(), Pointers);
    json Mutant = Original;
    const json::json_pointer Target = Pointers[Random() % Pointers.size()];
    const json& Replacement = Replacements[Random() % std::size(Replacements)];
    switch (Random() % 4)
    {
    case 0:
        Mutant[Target] = Replacement;
        break;
    case 1:
        if (!Target.empty())
        {
            json& Parent = Mutant[Target.parent_pointer()];
            // Members go by name and elements by number: the last token of "/actions/4/key" is a
            // key, that of "/actions/4" an index. The cast gives both arms the type void.
            Parent.is_object() ? static_cast<void>(Parent.erase(Target.back())) : Parent.erase(std::stoul(Target.back()));
        }
        break;
    case 2:
        // A value that is neither object nor array stays as it is, and the mutant equals the
        // original.
        if (Mutant[Target].is_object())
        {
            Mutant[Target]["unexpected"] = Replacement;
        }
        else if (Mutant[Target].is_array())
        {
            Mutant[Target].push_back(Replacement);
        }
        break;
    default:
    {
        std::string Text = Original.dump(1);
        const size_t At = Random() % Text.size();
        const char Characters[] = "{}[]\",:0-9.e x";
        // The 14 characters are taken literally, the dash too; the - 1 leaves out the terminating
        // null.
        Text[At] = Characters[Random() % (sizeof(Characters) - 1)];
        return Text;
    }
    }
    return Mutant.dump(1);
}

TEST_F(FSimFiles, MutatedStagesAndScenariosGiveACleanErrorOrACleanRun)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    constexpr int MutantsPerFile = 1000;
    std::mt19937 Random(20261219);
    int Errors = 0;
    int Runs = 0;
    for (int Index = 0; Index < 2 * MutantsPerFile; ++Index)
    {
        const bool bStage = Index % 2 == 0;
        // Restores the files that the previous mutant spoiled, so that one file at a time is
        // damaged.
        WriteGame(SimTest::ViewerScenario());
        WriteText(bStage ? "stage.json" : "scenario.json",
                  Mutate(bStage ? SimTest::ViewerStage() : SimTest::ViewerScenario(), Random));
        std::unique_ptr<FScenario> Scenario;
        try
        {
            Scenario = FScenario::Load(PathOf("scenario.json"), std::string(ZV_SOURCE_CONTENT_DIR) + "/default-content.json");
        }
        catch (const FLoadError& Error)
        {
            EXPECT_FALSE(Error.Problem.empty());
            EXPECT_FALSE(Error.File.empty()) << Error.what();
            ++Errors;
            continue;
        }
        FScenarioPlayer(*Scenario, nullptr, nullptr).Play();
        ++Runs;
    }
    // Of the 2000 files at least 501 must be refused and 51 must play, so a loader that refuses or
    // accepts everything fails here.
    EXPECT_GT(Errors, MutantsPerFile / 2) << "most mutants are faults the loader must name";
    EXPECT_GT(Runs, 50) << "some mutants are still good files, and play";
}
} // namespace
