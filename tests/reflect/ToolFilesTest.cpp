// The tool as the build runs it: every file it cannot read or write is reported and ends the run with a status,
// never with an abort.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The exit code counts for something only when the flag is true, so the tests look at both. A
// default object stands for a run that never started.
struct FToolRun
{
    bool bExited = false; // false: ended by a signal
    int ExitCode = 0;
    std::string Output;   // standard output and error
};

// Runs the tool through the shell and waits for it to end: the loop drains the pipe until end of
// file, and pclose then yields the wait status. If the pipe cannot be opened, the default result
// goes back with bExited false, which fails the callers' first check.
FToolRun RunTool(const std::string& Arguments)
{
    // popen reads standard output only, so the redirection is what brings error messages into
    // Output.
    const std::string Command = std::string(REFLECT_EXECUTABLE) + " " + Arguments + " 2>&1";
    FToolRun Run;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe)
    {
        return Run;
    }
    char Buffer[256];
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces that are
    // joined again here.
    while (fgets(Buffer, sizeof(Buffer), Pipe))
    {
        Run.Output += Buffer;
    }
    const int Status = pclose(Pipe);
    Run.bExited = WIFEXITED(Status);
    // WEXITSTATUS has a meaning only after a normal exit, so -1, which no exit status can be,
    // marks the other endings.
    Run.ExitCode = Run.bExited ? WEXITSTATUS(Status) : -1;
    return Run;
}

/** A folder with one good header, one types file of the engine and one plain file, removed afterwards. */
class ToolFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        Dir = fs::temp_directory_path() / ("reflect-files-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "Headers");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the tool starts.
        std::ofstream(Header()) << "#pragma once\nUCLASS()\nclass AGood : public AActor\n{\n    GENERATED_BODY()\n};\n";
        std::ofstream(Types()) << "class AActor\n";
        std::ofstream(PlainFile()) << "not a folder\n";
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Header() const { return (Dir / "Headers" / "Good.h").string(); }
    std::string Types() const { return (Dir / "Engine.types").string(); }
    std::string PlainFile() const { return (Dir / "Plain.txt").string(); }
    std::string Out() const { return (Dir / "out").string(); }
    std::string Run(const std::string& OutDir, const std::string& Import, const std::string& Headers) const
    {
        return "--module Game --package /Script/Game --out " + OutDir + " --import " + Import + " " + Headers;
    }

    fs::path Dir;
};

TEST_F(ToolFiles, WritesTheModuleAndItsTypesFile)
{
    // The local Run hides the fixture's method from its own initializer on, hence the explicit
    // this.
    const FToolRun Run = RunTool(this->Run(Out(), Types(), Header()));
    ASSERT_TRUE(Run.bExited);
    EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
    EXPECT_TRUE(fs::exists(Dir / "out" / "Good.gen.cpp"));
    EXPECT_TRUE(fs::exists(Dir / "out" / "Good.generated.h"));
    EXPECT_TRUE(fs::exists(Dir / "out" / "Game.init.gen.cpp"));
    EXPECT_TRUE(fs::exists(Dir / "out" / "Game.types"));
}

TEST_F(ToolFiles, ReportsEveryFileItCannotUse)
{
    struct FCase
    {
        const char* Name;
        std::string Arguments;
        int ExitCode;
        std::string Expected;
    };
    const std::string Missing = (Dir / "Missing.h").string();
    const std::string Folder = (Dir / "Headers").string();
    // Status 1 goes with files and folders that cannot be used, 2 with faulty arguments.
    // ImportIsNoTypesFile passes the header as the import, so the message quotes that header's
    // first line.
    const FCase Cases[] = {
        {"OutIsAFile", Run(PlainFile(), Types(), Header()), 1,
         "reflect: cannot make the output folder '" + PlainFile() + "'"},
        {"OutUnderAFile", Run(PlainFile() + "/out", Types(), Header()), 1,
         "reflect: cannot make the output folder '" + PlainFile() + "/out'"},
        {"HeaderIsAFolder", Run(Out(), Types(), Folder), 1, Folder + ":1: error: the header is a directory"},
        {"HeaderMissing", Run(Out(), Types(), Missing), 1, Missing + ":1: error: the header does not exist"},
        {"ImportMissing", Run(Out(), Missing, Header()), 1,
         "reflect: the imported types file '" + Missing + "' does not exist"},
        {"ImportIsNoTypesFile", Run(Out(), Header(), Header()), 1,
         "reflect: the imported types file '" + Header() + "' has a line it cannot read: '#pragma once'"},
        {"ModuleNameIsNoIdentifier", "--module my-game --package /Script/Game --out " + Out() + " " + Header(), 2,
         "reflect: module name 'my-game' cannot name generated code"},
        {"OptionWithoutValue", "--module Game --package /Script/Game --out", 2, "usage: reflect"},
    };
    // The cases share one folder without a new SetUp between them, so a file written by one case
    // would also fail the cases after it.
    for (const FCase& Case : Cases)
    {
        const FToolRun Result = RunTool(Case.Arguments);
        EXPECT_TRUE(Result.bExited) << Case.Name << ": ended by a signal\n" << Result.Output;
        EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Case.Name << "\n" << Result.Output;
        EXPECT_THAT(Result.Output, HasSubstr(Case.Expected)) << Case.Name;
        EXPECT_FALSE(fs::exists(Dir / "out" / "Good.gen.cpp")) << Case.Name << ": nothing is written after an error";
    }
}
} // namespace
