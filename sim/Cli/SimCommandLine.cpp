/*
 * Parses the arguments, runs the chosen command and reduces its outcome to one of the three exit
 * codes. Playing goes from RunCommand, which picks the streams, to RunScenario, which loads and
 * plays; Check has its own loop over several files. The commands share the content folder and the
 * two streams. Run's command paths end in Finish unless an error has already decided the code,
 * while RunScenario called directly leaves flushing to its caller.
 */
#include "Cli/SimCommandLine.h"

// Before the engine's headers: their "check" macro would rewrite CLI11's member of that name.
#include <CLI/CLI.hpp>

#include "Cli/ContentPaths.h"
#include "Describe/ModuleDescriber.h"
#include "Load/LoadError.h"
#include "Play/ScenarioPlayer.h"
#include "Scenario/Scenario.h"

#include <fstream>
#include <memory>

namespace
{
constexpr const char* GameModuleName = "ZelvornGame";
constexpr const char* GamePackageName = "/Script/ZelvornGame";
} // namespace

FSimCommandLine::FSimCommandLine(std::string InContentFolder, std::ostream& InOut, std::ostream& InErr)
    : ContentFolder(std::move(InContentFolder)), Out(InOut), Err(InErr)
{
}

int FSimCommandLine::Run(const std::vector<std::string>& Arguments)
{
    CLI::App App("Plays the game's stages and scenarios headless, frame by frame.", "zelvorn-sim");
    // Zero subcommands are allowed so that an empty command line can fall through to the default
    // scenario.
    App.require_subcommand(0, 1);

    std::string RunPath;
    std::string TracePath;
    bool bQuiet = false;
    CLI::App* RunApp = App.add_subcommand("run", "Play a scenario: the match log, and the trace when asked for.");
    RunApp->add_option("SCENARIO", RunPath, "The scenario file")->required();
    RunApp->add_option("--trace", TracePath, "Write the trace records to FILE ('-': standard output, the log then "
                                             "going to standard error)");
    RunApp->add_flag("--quiet", bQuiet, "Print no match log, only failed expectations");

    std::vector<std::string> CheckPaths;
    CLI::App* CheckApp = App.add_subcommand("check", "Play each scenario quietly: one line apiece, passed or its failures.");
    CheckApp->add_option("SCENARIO", CheckPaths, "The scenario files")->required();

    CLI::App* DescribeApp = App.add_subcommand("describe", "Print what the engine knows of the game module, as JSON.");

    // CLI11's vector overload takes its arguments from the back, so {run, a.json} has to be passed
    // as {a.json, run}.
    std::vector<std::string> Reversed(Arguments.rbegin(), Arguments.rend());
    try
    {
        App.parse(Reversed);
    }
    catch (const CLI::ParseError& Error)
    {
        // A request for help also arrives as a ParseError, with code 0. CLI11's other codes are
        // folded into ExitBadInput to stay within the documented range.
        const int Code = App.exit(Error, Out, Err);
        return Finish(Code == 0 ? ExitSuccess : ExitBadInput);
    }
    if (DescribeApp->parsed())
    {
        return Describe();
    }
    if (CheckApp->parsed())
    {
        return Check(CheckPaths);
    }
    if (RunApp->parsed())
    {
        return RunCommand(RunPath, TracePath, bQuiet);
    }
    if (ContentFolder.empty())
    {
        Err << "zelvorn-sim: the game's content folder was not found\n";
        return ExitBadInput;
    }
    return RunCommand(FContentPaths::DefaultScenario(ContentFolder), std::string(), false);
}

int FSimCommandLine::RunCommand(const std::string& Path, const std::string& TracePath, bool bQuiet)
{
    // With the trace on Out, the log moves to Err so that the two never mix in one stream.
    if (TracePath == "-")
    {
        const int Code = RunScenario(Path, &Out, bQuiet ? nullptr : &Err);
        return Finish(Code);
    }
    std::unique_ptr<std::ofstream> TraceFile;
    if (!TracePath.empty())
    {
        // Opened before the scenario loads, so an unwritable path fails before anything is played.
        // An existing file is emptied even if loading then fails.
        TraceFile = std::make_unique<std::ofstream>(TracePath, std::ios::binary | std::ios::trunc);
        if (!*TraceFile)
        {
            Err << "zelvorn-sim: " << TracePath << ": cannot be written\n";
            return ExitBadInput;
        }
    }
    const int Code = RunScenario(Path, TraceFile.get(), bQuiet ? nullptr : &Out);
    if (TraceFile)
    {
        // Buffered data may reach the disk only on close, so the stream is tested afterwards. A
        // failure here replaces the scenario's own code, even that of a failed expectation.
        TraceFile->close();
        if (!*TraceFile)
        {
            Err << "zelvorn-sim: " << TracePath << ": the trace could not be written\n";
            return ExitBadInput;
        }
    }
    return Finish(Code);
}

int FSimCommandLine::RunScenario(const std::string& Path, std::ostream* Trace, std::ostream* Log)
{
    std::unique_ptr<FScenario> Scenario;
    try
    {
        Scenario = FScenario::Load(Path, FContentPaths::DefaultContent(ContentFolder));
    }
    catch (const FLoadError& Error)
    {
        Err << "zelvorn-sim: " << Error.what() << "\n";
        return ExitBadInput;
    }
    // The player is given the scenario by reference; Scenario is declared earlier and so outlives
    // it.
    FScenarioPlayer Player(*Scenario, Trace, Log);
    const FScenarioPlayer::FResult Result = Player.Play();
    // Failures are printed here only when there is no log, which keeps a quiet run from hiding
    // them.
    if (!Log)
    {
        for (const std::string& Failure : Result.Failures)
        {
            Err << Path << ": " << Failure << "\n";
        }
    }
    // A trace that could not be written outranks failed expectations, which have been printed by
    // now if there is no log.
    if (Result.bTraceFailed)
    {
        Err << "zelvorn-sim: the trace could not be written\n";
        return ExitBadInput;
    }
    return Result.Failures.empty() ? ExitSuccess : ExitExpectationFailed;
}

int FSimCommandLine::Check(const std::vector<std::string>& Paths)
{
    int Passed = 0;
    int Failed = 0;
    bool bBadFile = false;
    for (const std::string& Path : Paths)
    {
        std::unique_ptr<FScenario> Scenario;
        try
        {
            Scenario = FScenario::Load(Path, FContentPaths::DefaultContent(ContentFolder));
        }
        catch (const FLoadError& Error)
        {
            Out << "BAD    " << Error.what() << "\n";
            bBadFile = true;
            // A bad file does not stop the loop; the remaining scenarios are still played.
            continue;
        }
        const FScenarioPlayer::FResult Result = FScenarioPlayer(*Scenario, nullptr, nullptr).Play();
        if (Result.Failures.empty())
        {
            Out << "PASSED " << Path << "\n";
            ++Passed;
            continue;
        }
        Out << "FAILED " << Path << ":";
        for (const std::string& Failure : Result.Failures)
        {
            Out << " " << Failure << ";";
        }
        Out << "\n";
        ++Failed;
    }
    // Bad files are in neither count: one pass, one failure and one bad file print 1 passed, 1
    // failed, and the exit code is 2.
    Out << "check: " << Passed << " scenarios passed, " << Failed << " failed\n";
    return Finish(bBadFile ? ExitBadInput : Failed > 0 ? ExitExpectationFailed : ExitSuccess);
}

int FSimCommandLine::Describe()
{
    const FModuleDescriber Describer(GameModuleName, GamePackageName);
    Out << Describer.Describe().dump(2) << "\n";
    return Finish(ExitSuccess);
}

int FSimCommandLine::Finish(int Code)
{
    // Flushing first brings a delayed write error into the stream state, which the next test
    // reads.
    Out.flush();
    if (!Out.good())
    {
        Err << "zelvorn-sim: the output could not be written\n";
        // Only success is turned into a failure; a code that already reports a problem is kept.
        return Code == ExitSuccess ? ExitBadInput : Code;
    }
    return Code;
}
