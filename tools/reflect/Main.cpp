// reflect --module <Name> --package </Script/Name> --out <dir> [--import <Module.types>]... <header>...
//
// Reads the headers of one module and writes its generated reflection code into <dir>, with <Name>.types, the
// list of its reflected types for the modules built on it (which name it with --import). A declaration it
// cannot read stops the build with "<header>:<line>: error: ..."; so does every file that cannot be read or
// written.

#include "Pipeline.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

// How much of a bad line a message repeats.
constexpr std::size_t MaxQuotedLine = 60;

// Printed on an unknown option and when a required one is missing.
constexpr const char* Usage =
    "usage: reflect --module <Name> --package </Script/Name> --out <dir> [--import <Module.types>]... <header>...\n";

// What the command line gave, unchecked until ParseOptions returns true.
struct FOptions
{
    std::string ModuleName;
    std::string PackageName;
    std::string OutDir;
    std::vector<std::string> Imports;
    std::vector<std::string> Headers;
};

// ASCII digits may not come first, and an empty text is refused before its first character is
// read.
bool IsIdentifier(const std::string& Text)
{
    if (Text.empty() || std::isdigit(static_cast<unsigned char>(Text[0])))
    {
        return false;
    }
    for (char C : Text)
    {
        if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_')
        {
            return false;
        }
    }
    return true;
}

// Options may come in any order and mixed with headers. Giving --module, --package or --out again
// replaces the earlier value, while each --import adds one.
bool ParseOptions(int ArgCount, char** Args, FOptions& Options)
{
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        const std::string Arg = Args[Index];
        // Without a following argument no option branch matches, so a trailing "--out" ends in the
        // branch that refuses it. A value is taken as it stands, even if it begins with "--".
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
        else if (Arg == "--import" && bHasValue)
        {
            Options.Imports.push_back(Args[++Index]);
        }
        else if (Arg.rfind("--", 0) == 0)
        {
            std::cerr << "reflect: unknown option '" << Arg << "'\n" << Usage;
            return false;
        }
        else
        {
            Options.Headers.push_back(Arg);
        }
    }
    // These three are required. An empty list of headers is accepted.
    if (Options.ModuleName.empty() || Options.PackageName.empty() || Options.OutDir.empty())
    {
        std::cerr << Usage;
        return false;
    }
    if (!IsIdentifier(Options.ModuleName))
    {
        std::cerr << "reflect: module name '" << Options.ModuleName
                  << "' cannot name generated code; use letters, digits and '_' only\n";
        return false;
    }
    return true;
}

/** The whole file; false with Message when it is missing, a directory or unreadable. */
bool ReadFile(const std::string& Path, std::string& Out, std::string& Message)
{
    // The overloads with an error code report a file system failure through their result instead
    // of throwing.
    std::error_code Code;
    if (!fs::exists(Path, Code))
    {
        Message = "does not exist";
        return false;
    }
    // Checked before opening, because some platforms let a stream open a directory and fail only
    // on reading it.
    if (fs::is_directory(Path, Code))
    {
        Message = "is a directory, not a file";
        return false;
    }
    // Binary mode keeps line endings as they are, which the comparison in WriteIfChanged depends
    // on.
    std::ifstream File(Path, std::ios::binary);
    if (!File)
    {
        Message = "cannot be read";
        return false;
    }
    std::ostringstream Text;
    Text << File.rdbuf();
    // The input stream is asked, not Text: copying an empty file sets the fail state on Text, yet
    // an empty file is a valid result.
    if (File.bad())
    {
        Message = "cannot be read";
        return false;
    }
    Out = Text.str();
    return true;
}

bool ReadHeaders(const FOptions& Options, Reflect::FReflectRequest& Request)
{
    for (const std::string& Header : Options.Headers)
    {
        // The reference points into the vector, so nothing may be added to Request.Headers while
        // it is in use.
        Reflect::FHeaderSource& Source = Request.Headers.emplace_back();
        Source.Path = Header;
        std::string Message;
        if (!ReadFile(Header, Source.Text, Message))
        {
            std::cerr << Reflect::FormatError({Header, 1, "the header " + Message}) << "\n";
            return false;
        }
    }
    return true;
}

// All imports are merged into the one Request.Imported, so a type named by two files is held once.
bool ReadImports(const FOptions& Options, Reflect::FReflectRequest& Request)
{
    for (const std::string& Import : Options.Imports)
    {
        std::string Text;
        std::string Message;
        if (!ReadFile(Import, Text, Message))
        {
            std::cerr << "reflect: the imported types file '" << Import << "' " << Message << "\n";
            return false;
        }
        std::string BadLine;
        if (!Reflect::ReadTypesFile(Text, Request.Imported, BadLine))
        {
            // The line is cut to MaxQuotedLine characters, so that a wrong file given by mistake
            // does not flood the output.
            std::cerr << "reflect: the imported types file '" << Import << "' has a line it cannot read: '"
                      << BadLine.substr(0, MaxQuotedLine) << "'\n";
            return false;
        }
    }
    return true;
}

/** Writes only when the text differs, so that unchanged outputs do not rebuild their dependants. */
bool WriteIfChanged(const fs::path& Path, const std::string& Text)
{
    std::string Existing;
    std::string Ignored;
    // A file that is missing or cannot be read counts as changed and goes on to the write, so the
    // reason is dropped.
    if (ReadFile(Path.string(), Existing, Ignored) && Existing == Text)
    {
        return true;
    }
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File << Text;
    // Closed before the check, because buffered text may reach the disk only now; a full disk
    // would otherwise go unreported.
    File.close();
    return static_cast<bool>(File);
}

bool WriteFiles(const std::string& OutDir, const std::vector<Reflect::FGeneratedFile>& Files)
{
    std::error_code Code;
    // Its result is not used, since it is also false when the folder already exists; the error
    // code and the check below decide.
    fs::create_directories(OutDir, Code);
    if (Code || !fs::is_directory(OutDir, Code))
    {
        std::cerr << "reflect: cannot make the output folder '" << OutDir
                  << "': " << (Code ? Code.message() : "a file of that name is in the way") << "\n";
        return false;
    }
    // Stops at the first file that fails. Files written before it stay, and the next run leaves
    // them alone if their text is the same.
    for (const Reflect::FGeneratedFile& File : Files)
    {
        if (!WriteIfChanged(fs::path(OutDir) / File.FileName, File.Text))
        {
            std::cerr << "reflect: cannot write " << File.FileName << " into " << OutDir << "\n";
            return false;
        }
    }
    return true;
}

// Returns 2 for a bad command line, 1 for any later failure and 0 on success. The output folder is
// not touched until the whole pipeline has succeeded, so a header error leaves earlier outputs as
// they were.
int Run(int ArgCount, char** Args)
{
    FOptions Options;
    if (!ParseOptions(ArgCount, Args, Options))
    {
        return 2;
    }
    Reflect::FReflectRequest Request{Options.ModuleName, Options.PackageName, {}, {}};
    if (!ReadHeaders(Options, Request) || !ReadImports(Options, Request))
    {
        return 1;
    }
    std::vector<Reflect::FGeneratedFile> Files;
    Reflect::FReflectError Error;
    if (!Reflect::RunPipeline(Request, Files, Error))
    {
        std::cerr << Reflect::FormatError(Error) << "\n";
        return 1;
    }
    return WriteFiles(Options.OutDir, Files) ? 0 : 1;
}
} // namespace

int main(int ArgCount, char** Args)
{
    // The stages report through their results; what reaches here is the system failing (memory), said plainly.
    try
    {
        return Run(ArgCount, Args);
    }
    catch (const std::exception& Failure)
    {
        // An escaped exception gives the same exit code as a failed stage.
        std::cerr << "reflect: " << Failure.what() << "\n";
        return 1;
    }
}
