#pragma once

#include "Model.h"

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
 * Turns the parsed headers of one module into the engine's generated form: per header a <Base>.generated.h
 * (the GENERATED_BODY macros) and a <Base>.gen.cpp (registration records, class getters, property and function
 * tables, native thunks, event and call stubs, delegate signatures and wrappers), and one <Module>.init.gen.cpp
 * with the package's construct function.
 */
class FCodeGenerator
{
public:
    FCodeGenerator(std::string ModuleName, std::string PackageName, std::vector<FHeaderUnit> Units);

    /** False with Error on a declaration that cannot be generated (an unsupported type, bad flags). */
    bool Generate(std::vector<FGeneratedFile>& OutFiles, FReflectError& Error) const;

private:
    std::string ModuleName;
    std::string PackageName;
    std::vector<FHeaderUnit> Units;
};
} // namespace Reflect
