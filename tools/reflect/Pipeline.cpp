/*
 * Takes a module's headers through parsing, analysis and generation, stopping at the first error.
 * It also writes and reads the types text through which one module learns of another's types.
 * TypesFile and ReadTypesFile must agree on that format: a kind and a name on each line.
 */
#include "Pipeline.h"

#include "Analysis.h"
#include "HeaderParser.h"

#include <sstream>

namespace Reflect
{
namespace
{
FGeneratedFile TypesFile(const FModuleModel& Module)
{
    FGeneratedFile File{TypesFileName(Module.ModuleName), ""};
    for (const FHeaderUnit& Unit : Module.Units)
    {
        File.Text += "header " + Unit.BaseName + "\n";
        for (const FTypeDecl& Type : Unit.Types)
        {
            File.Text += (Type.bIsStruct ? "struct " : "class ") + Type.Name + "\n";
        }
    }
    return File;
}
} // namespace

std::string TypesFileName(const std::string& ModuleName)
{
    return ModuleName + ".types";
}

bool ReadTypesFile(const std::string& Text, FImportedTypes& Imported, std::string& BadLine)
{
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
    {
        std::istringstream Words(Line);
        std::string Kind;
        std::string Name;
        std::string Extra;
        // Blank lines are skipped. Extraction also drops a trailing CR, so CRLF files read the
        // same.
        if (!(Words >> Kind))
        {
            continue;
        }
        std::set<std::string>* Into = Kind == "class"    ? &Imported.Classes
                                      : Kind == "struct" ? &Imported.Structs
                                      : Kind == "header" ? &Imported.HeaderNames
                                                         : nullptr;
        // Exactly two words are accepted: "class" alone and "class A B" both fail. Entries from
        // earlier lines stay in Imported.
        if (!Into || !(Words >> Name) || (Words >> Extra))
        {
            BadLine = Line;
            return false;
        }
        Into->insert(Name);
    }
    return true;
}

bool RunPipeline(const FReflectRequest& Request, std::vector<FGeneratedFile>& OutFiles, FReflectError& Error)
{
    std::vector<FHeaderUnit> Units;
    Units.reserve(Request.Headers.size());
    for (const FHeaderSource& Header : Request.Headers)
    {
        // Each header is parsed straight into its new place in Units, in request order.
        if (!ParseHeader(Header.Path, Header.Text, Units.emplace_back(), Error))
        {
            return false;
        }
    }
    FModuleModel Module;
    // Units is moved from here and must not be used afterwards.
    if (!Analyse(Request.ModuleName, Request.PackageName, std::move(Units), Request.Imported, Module, Error))
    {
        return false;
    }
    // OutFiles is replaced only once every stage that can report an error has passed.
    OutFiles = GenerateModule(Module);
    OutFiles.push_back(TypesFile(Module));
    return true;
}
} // namespace Reflect
