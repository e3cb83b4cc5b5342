#pragma once

#include <ostream>
#include <string>
#include <vector>

/**
 * The runner's commands: "run SCENARIO [--trace FILE] [--quiet]" plays a scenario with its match log,
 * "check SCENARIO..." plays each quietly with one line apiece, "describe" prints what the engine knows of the
 * module; without a command it runs the default scenario. Exit codes: 0 success, 1 an expectation failed,
 * 2 bad usage, a bad file or output that could not be written.
 */
class FSimCommandLine
{
public:
    static constexpr int ExitSuccess = 0;
    static constexpr int ExitExpectationFailed = 1;
    static constexpr int ExitBadInput = 2;

    /** ContentFolder holds default-content.json and scenarios/default.json. */
    FSimCommandLine(std::string InContentFolder, std::ostream& InOut, std::ostream& InErr);

    int Run(const std::vector<std::string>& Arguments);

    /** Plays one scenario; Trace and Log may be null. */
    int RunScenario(const std::string& Path, std::ostream* Trace, std::ostream* Log);
    int Check(const std::vector<std::string>& Paths);
    int Describe();

private:
    int RunCommand(const std::string& Path, const std::string& TracePath, bool bQuiet);
    /** Fails the command when what it printed could not be written. */
    int Finish(int Code);

    std::string ContentFolder;
    std::ostream& Out;
    std::ostream& Err;
};
