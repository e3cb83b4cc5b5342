#include "Pipeline.h"

#include "Analysis.h"
#include "HeaderParser.h"

namespace Reflect
{
namespace
{
FGeneratedFile TypesFile(const FModuleModel& Module)
{
    FGeneratedFile File{TypesFileName(Module.ModuleName), ""};
    for (const FHeaderUnit& Unit : Module.Units)
    {
        for (const FTypeDecl& Type : Unit.Types)
        {
            File.Text += Type.Name + "\n";
        }
    }
    return File;
}
} // namespace

std::string TypesFileName(const std::string& ModuleName)
{
    return ModuleName + ".types";
}

bool RunPipeline(const FReflectRequest& Request, std::vector<FGeneratedFile>& OutFiles, FReflectError& Error)
{
    std::vector<FHeaderUnit> Units;
    Units.reserve(Request.Headers.size());
    for (const FHeaderSource& Header : Request.Headers)
    {
        if (!ParseHeader(Header.Path, Header.Text, Units.emplace_back(), Error))
        {
            return false;
        }
    }
    FModuleModel Module;
    if (!Analyse(Request.ModuleName, Request.PackageName, std::move(Units), Request.KnownTypes, Module, Error))
    {
        return false;
    }
    OutFiles = GenerateModule(Module);
    OutFiles.push_back(TypesFile(Module));
    return true;
}
} // namespace Reflect
