// reflect --module <Name> --package </Script/Name> --out <dir> <header>...
//
// Reads the headers of one module and writes its generated reflection code into <dir>. A declaration it cannot
// read stops the build with "<header>:<line>: error: ...".

#include "CodeGenerator.h"
#include "HeaderParser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
struct FOptions
{
    std::string ModuleName;
    std::string PackageName;
    std::string OutDir;
    std::vector<std::string> Headers;
};

bool ParseOptions(int ArgCount, char** Args, FOptions& Options)
{
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        const std::string Arg = Args[Index];
        const bool bHasValue = Index + 1 < ArgCount;
        if (Arg == "--module" && bHasValue)
        {
            Options.ModuleName = Args[++Index];
        }
        else if (Arg == "--package" && bHasValue)
        {
            Options.PackageName = Args[++Index];
        }
        else if (Arg == "--out" && bHasValue)
        {
            Options.OutDir = Args[++Index];
        }
        else if (Arg.rfind("--", 0) == 0)
        {
            std::cerr << "reflect: unknown option '" << Arg << "'\n";
            return false;
        }
        else
        {
            Options.Headers.push_back(Arg);
        }
    }
    if (Options.ModuleName.empty() || Options.PackageName.empty() || Options.OutDir.empty())
    {
        std::cerr << "usage: reflect --module <Name> --package </Script/Name> --out <dir> <header>...\n";
        return false;
    }
    return true;
}

bool ReadFile(const std::string& Path, std::string& Out)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File)
    {
        return false;
    }
    std::ostringstream Text;
    Text << File.rdbuf();
    Out = Text.str();
    return true;
}

/** Writes only when the text differs, so that unchanged outputs do not rebuild their dependants. */
bool WriteIfChanged(const std::filesystem::path& Path, const std::string& Text)
{
    std::string Existing;
    if (ReadFile(Path.string(), Existing) && Existing == Text)
    {
        return true;
    }
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File << Text;
    return static_cast<bool>(File);
}
} // namespace

int main(int ArgCount, char** Args)
{
    FOptions Options;
    if (!ParseOptions(ArgCount, Args, Options))
    {
        return 2;
    }
    std::vector<Reflect::FHeaderUnit> Units;
    for (const std::string& Header : Options.Headers)
    {
        std::string Text;
        if (!ReadFile(Header, Text))
        {
            std::cerr << Header << ": error: cannot read the header\n";
            return 1;
        }
        Reflect::FHeaderUnit Unit;
        Reflect::FReflectError Error;
        if (!Reflect::ParseHeader(Header, Text, Unit, Error))
        {
            std::cerr << Reflect::FormatError(Error) << "\n";
            return 1;
        }
        Units.push_back(std::move(Unit));
    }

    std::vector<Reflect::FGeneratedFile> Files;
    Reflect::FReflectError Error;
    const Reflect::FCodeGenerator Generator(Options.ModuleName, Options.PackageName, std::move(Units));
    if (!Generator.Generate(Files, Error))
    {
        std::cerr << Reflect::FormatError(Error) << "\n";
        return 1;
    }
    std::filesystem::create_directories(Options.OutDir);
    for (const Reflect::FGeneratedFile& File : Files)
    {
        if (!WriteIfChanged(std::filesystem::path(Options.OutDir) / File.FileName, File.Text))
        {
            std::cerr << "reflect: cannot write " << File.FileName << " into " << Options.OutDir << "\n";
            return 1;
        }
    }
    return 0;
}
