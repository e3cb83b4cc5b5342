#pragma once

// The last stage of the tool: writes an analysed module in the engine's generated form. It derives nothing
// and refuses nothing; the analysis has done both.

#include "Analysis.h"

#include <string>
#include <vector>

namespace Reflect
{
/** One file that the tool writes into the build tree. */
struct FGeneratedFile
{
    std::string FileName; // without directory: "ZVCharacter.gen.cpp"
    std::string Text;
};

/**
 * Per header a <Header>.generated.h (the GENERATED_BODY macros) and a <Header>.gen.cpp (registration records,
 * class getters, property and function tables, native thunks, event and call stubs, delegate signatures and
 * wrappers), and one <Module>.init.gen.cpp with the package's construct function.
 */
std::vector<FGeneratedFile> GenerateModule(const FModuleModel& Module);
} // namespace Reflect
