// Seeded mutants of the project's own reflected headers, run through the tool's stages in process: each must
// give a clean "<header>:<line>: error: ..." or a clean run, never a crash, an escaping exception or a hang. A
// failure names the seed, which rebuilds the same mutant; a crash or a hang names it from a signal handler.

#include "HeaderParser.h"
#include "Lexer.h"
#include "Pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace Reflect;

constexpr std::uint64_t BaseSeed = 20261219;
constexpr int MutantCount = 4000;
constexpr int MaxMutationsPerMutant = 3;
// The deepest nesting a mutant inserts: far past the tool's limit, and past what a recursion per level survives.
constexpr int MaxInsertedNesting = 40000;
// A mutant that takes longer than this has hung (the whole set runs in seconds).
constexpr unsigned WatchdogSeconds = 30;
// How much of a failing mutant the report prints; the seed rebuilds all of it.
constexpr std::size_t MaxPrintedMutant = 4000;

// ---- the corpus ----------------------------------------------------------------------------------------------

struct FCorpusHeader
{
    std::string Path;
    std::string Text;
    FImportedTypes Others; // the types of every other header, which this one may derive from
};

fs::path SourceRoot()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

/** A header that the build reflects: a declaration macro at the start of a line. */
bool IsReflected(const std::string& Text)
{
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
    {
        const std::size_t First = Line.find_first_not_of(" \t");
        if (First != std::string::npos &&
            (Line.compare(First, 6, "UCLASS") == 0 || Line.compare(First, 7, "USTRUCT") == 0 ||
             Line.compare(First, 34, "DECLARE_DYNAMIC_MULTICAST_DELEGATE") == 0))
        {
            return true;
        }
    }
    return false;
}

std::vector<FCorpusHeader> ReadCorpus()
{
    std::vector<FCorpusHeader> Corpus;
    const fs::path Root = SourceRoot();
    // Every header of the game, and the engine's headers that the build reflects.
    for (const auto& [Area, bOnlyReflected] : {std::pair{"ZelvornGame", false}, std::pair{"engine/Engine", true},
                                               std::pair{"engine/EnhancedInput", true}})
    {
        if (!fs::is_directory(Root / Area))
        {
            continue;
        }
        for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Root / Area))
        {
            if (Entry.path().extension() != ".h")
            {
                continue;
            }
            std::ifstream File(Entry.path(), std::ios::binary);
            std::ostringstream Text;
            Text << File.rdbuf();
            if (!bOnlyReflected || IsReflected(Text.str()))
            {
                Corpus.push_back({Entry.path().string(), Text.str(), {}});
            }
        }
    }
    std::sort(Corpus.begin(), Corpus.end(),
              [](const FCorpusHeader& A, const FCorpusHeader& B) { return A.Path < B.Path; });
    return Corpus;
}

/** Gives each header the types of all the others, read from the unmutated headers. */
void ShareTypes(std::vector<FCorpusHeader>& Corpus)
{
    std::vector<FHeaderUnit> Units(Corpus.size());
    for (std::size_t Index = 0; Index < Corpus.size(); ++Index)
    {
        FReflectError Ignored;
        ParseHeader(Corpus[Index].Path, Corpus[Index].Text, Units[Index], Ignored);
    }
    for (std::size_t Index = 0; Index < Corpus.size(); ++Index)
    {
        for (std::size_t Other = 0; Other < Corpus.size(); ++Other)
        {
            for (const FTypeDecl& Type : Other == Index ? std::vector<FTypeDecl>{} : Units[Other].Types)
            {
                (Type.bIsStruct ? Corpus[Index].Others.Structs : Corpus[Index].Others.Classes).insert(Type.Name);
            }
        }
    }
}

// ---- mutations -----------------------------------------------------------------------------------------------

using FRng = std::mt19937_64;

std::size_t Below(FRng& Rng, std::size_t Count)
{
    return Count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, Count - 1)(Rng);
}

/** The tokens' spans in Text; empty when it does not tokenize (then characters are mutated instead). */
std::vector<FToken> TokensOf(const std::string& Text)
{
    std::vector<FToken> Tokens;
    FReflectError Ignored;
    if (!Tokenize(Text, Tokens, Ignored) || Tokens.size() < 2)
    {
        return {};
    }
    Tokens.pop_back(); // the End token
    return Tokens;
}

const char* const Words[] = {"UCLASS()", "USTRUCT()", "UPROPERTY(", "UFUNCTION()", "GENERATED_BODY()", "class",
                             "struct", "public:", "const", "virtual", "TArray<", "TObjectPtr<", "::", "=", "0",
                             "DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(", "meta=(", "\"", "R\"x(", "/*", "//",
                             "#define", "\\\n"};
const char Characters[] = "(){}<>[],;:=\"'/*#\\\n_0aZ&";
const char Brackets[] = "(){}<>[]";

/** Applies one seeded change to Text and says what it did. */
std::string Mutate(FRng& Rng, std::string& Text)
{
    const std::vector<FToken> Tokens = TokensOf(Text);
    const std::size_t Kind = Below(Rng, Tokens.empty() ? 6 : 11);
    const std::size_t At = Below(Rng, Text.size() + 1);
    switch (Kind)
    {
    case 0:
        Text.erase(std::min(At, Text.size()), 1);
        return "delete the character at " + std::to_string(At);
    case 1:
        Text.insert(At, 1, At < Text.size() ? Text[At] : 'x');
        return "duplicate the character at " + std::to_string(At);
    case 2:
        if (At + 1 < Text.size())
        {
            std::swap(Text[At], Text[At + 1]);
        }
        return "swap the characters at " + std::to_string(At);
    case 3:
        Text.insert(At, 1, Characters[Below(Rng, sizeof(Characters) - 1)]);
        return "insert a character at " + std::to_string(At);
    case 4:
        Text.resize(At);
        return "truncate at " + std::to_string(At);
    case 5:
    {
        const std::size_t Count = 1 + Below(Rng, 5);
        for (std::size_t Index = 0; Index < Count; ++Index)
        {
            Text.insert(Below(Rng, Text.size() + 1), 1, Brackets[Below(Rng, sizeof(Brackets) - 1)]);
        }
        return "insert " + std::to_string(Count) + " brackets";
    }
    default:
        break;
    }
    const FToken& Token = Tokens[Below(Rng, Tokens.size())];
    switch (Kind)
    {
    case 6:
        Text.erase(Token.Begin, Token.End - Token.Begin);
        return "delete the token at " + std::to_string(Token.Begin);
    case 7:
        Text.insert(Token.End, " " + Token.Text);
        return "duplicate the token at " + std::to_string(Token.Begin);
    case 8:
    {
        const FToken& Other = Tokens[Below(Rng, Tokens.size())];
        const FToken& First = Token.Begin < Other.Begin ? Token : Other;
        const FToken& Second = Token.Begin < Other.Begin ? Other : Token;
        if (First.End <= Second.Begin)
        {
            Text.replace(Second.Begin, Second.End - Second.Begin, First.Text);
            Text.replace(First.Begin, First.End - First.Begin, Second.Text);
        }
        return "swap the tokens at " + std::to_string(First.Begin) + " and " + std::to_string(Second.Begin);
    }
    case 9:
    {
        const char* Word = Words[Below(Rng, std::size(Words))];
        Text.replace(Token.Begin, Token.End - Token.Begin, Word);
        return "replace the token at " + std::to_string(Token.Begin) + " with " + Word;
    }
    default:
    {
        // Deep nesting, closed or left open.
        const std::size_t Depth = 1 + Below(Rng, MaxInsertedNesting);
        const std::string Open[] = {"TArray<", "(", "{", "[", "<"};
        const std::string Close[] = {">", ")", "}", "]", ">"};
        const std::size_t Form = Below(Rng, std::size(Open));
        const bool bClosed = Below(Rng, 2) == 0;
        std::string Nest;
        Nest.reserve(Depth * (Open[Form].size() + 1) + 8);
        for (std::size_t Level = 0; Level < Depth; ++Level)
        {
            Nest += Open[Form];
        }
        Nest += "int32";
        for (std::size_t Level = 0; bClosed && Level < Depth; ++Level)
        {
            Nest += Close[Form];
        }
        Text.insert(Token.Begin, Nest);
        return "nest " + Open[Form] + " " + std::to_string(Depth) + " deep" + (bClosed ? ", closed," : "") +
               " at " + std::to_string(Token.Begin);
    }
    }
}

// ---- reporting a crash or a hang -------------------------------------------------------------------------------

char CurrentMutant[512];
std::size_t CurrentMutantLength = 0;

extern "C" void ReportCurrentMutant(int Signal)
{
    const char Prefix[] = "\nmutation test: stopped by a signal in ";
    [[maybe_unused]] ssize_t Written = write(STDERR_FILENO, Prefix, sizeof(Prefix) - 1);
    Written = write(STDERR_FILENO, CurrentMutant, CurrentMutantLength);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

/** Installs the handlers for the life of the test, on a stack of their own so that an overflow can report. */
class FSignalReport
{
public:
    FSignalReport()
    {
        Stack.resize(1 << 16);
        stack_t Alternate{};
        Alternate.ss_sp = Stack.data();
        Alternate.ss_size = Stack.size();
        sigaltstack(&Alternate, &OldStack);
        struct sigaction Action{};
        Action.sa_handler = ReportCurrentMutant;
        Action.sa_flags = SA_ONSTACK;
        for (std::size_t Index = 0; Index < std::size(Signals); ++Index)
        {
            sigaction(Signals[Index], &Action, &OldActions[Index]);
        }
    }
    ~FSignalReport()
    {
        alarm(0);
        for (std::size_t Index = 0; Index < std::size(Signals); ++Index)
        {
            sigaction(Signals[Index], &OldActions[Index], nullptr);
        }
        sigaltstack(&OldStack, nullptr);
    }

    void Track(std::uint64_t Seed, const std::string& Path)
    {
        const int Length = std::snprintf(CurrentMutant, sizeof(CurrentMutant), "the mutant of seed %llu of %s\n",
                                         static_cast<unsigned long long>(Seed), Path.c_str());
        CurrentMutantLength = std::min(sizeof(CurrentMutant) - 1, static_cast<std::size_t>(std::max(Length, 0)));
        alarm(WatchdogSeconds);
    }

private:
    static constexpr int Signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM};
    std::vector<char> Stack;
    stack_t OldStack{};
    struct sigaction OldActions[std::size(Signals)]{};
};

int LineCount(const std::string& Text)
{
    return 1 + static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

/** Empty when the run was clean; what went wrong otherwise. */
std::string CheckRun(const FCorpusHeader& Header, const std::string& Text)
{
    const FReflectRequest Request{"ZelvornGame", "/Script/ZelvornGame", {{Header.Path, Text}}, Header.Others};
    std::vector<FGeneratedFile> Files;
    FReflectError Error;
    try
    {
        if (RunPipeline(Request, Files, Error))
        {
            return Files.empty() ? "a run without an error wrote no file" : "";
        }
    }
    catch (const std::exception& Escaped)
    {
        return std::string("an exception escaped: ") + Escaped.what();
    }
    catch (...)
    {
        return "an exception escaped";
    }
    const bool bClean = Error.Path == Header.Path && Error.Line >= 1 && Error.Line <= LineCount(Text) &&
                        !Error.Message.empty() && Error.Message.find('\n') == std::string::npos;
    return bClean ? "" : "an unclean error: '" + FormatError(Error) + "'";
}

TEST(ReflectMutation, EveryMutantOfTheProjectsHeadersGivesACleanErrorOrACleanRun)
{
    std::vector<FCorpusHeader> Corpus = ReadCorpus();
    ASSERT_GE(Corpus.size(), 20u) << "the project's reflected headers are not under " << SourceRoot();
    ShareTypes(Corpus);
    for (const FCorpusHeader& Header : Corpus)
    {
        ASSERT_EQ(CheckRun(Header, Header.Text), "") << Header.Path << " itself";
    }

    FSignalReport Report;
    for (int Index = 0; Index < MutantCount; ++Index)
    {
        const std::uint64_t Seed = BaseSeed + static_cast<std::uint64_t>(Index);
        FRng Rng(Seed);
        const FCorpusHeader& Header = Corpus[Below(Rng, Corpus.size())];
        std::string Text = Header.Text;
        std::string Changes;
        const std::size_t Count = 1 + Below(Rng, MaxMutationsPerMutant);
        for (std::size_t Change = 0; Change < Count; ++Change)
        {
            Changes += (Changes.empty() ? "" : "; ") + Mutate(Rng, Text);
        }
        Report.Track(Seed, Header.Path);
        const std::string Fault = CheckRun(Header, Text);
        if (!Fault.empty())
        {
            ADD_FAILURE() << "seed " << Seed << " of " << Header.Path << " (" << Changes << "): " << Fault
                          << "\n--- mutant ---\n"
                          << Text.substr(0, MaxPrintedMutant)
                          << (Text.size() > MaxPrintedMutant ? "\n[... cut; the seed rebuilds it]" : "");
        }
    }
}
} // namespace
