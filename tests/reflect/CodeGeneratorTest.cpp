/*
 * Checks what the reflection tool writes and what it refuses, at two levels. The first two tests
 * run the pipeline in process through RunOn on header text held in memory, then look for fragments
 * in the returned files or at the path, line and message of the error. The last test starts the
 * built executable on real files in a temporary directory, so its arguments, exit status and
 * printed error are covered too.
 */
#include "HeaderFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
using namespace ReflectTest;

// Returns a pointer into Files, valid while that vector lives and is not changed; null means that
// no file has exactly this name.
const Reflect::FGeneratedFile* FindFile(const std::vector<Reflect::FGeneratedFile>& Files, const std::string& Name)
{
    for (const Reflect::FGeneratedFile& File : Files)
    {
        if (File.FileName == Name)
        {
            return &File;
        }
    }
    return nullptr;
}

const std::string PlayerControllerHeader = R"(#pragma once
#include "ZVTest.generated.h"
UCLASS()
class AZVTest : public APlayerController
{
    GENERATED_BODY()
public:
    UFUNCTION(BlueprintImplementableEvent)
    void OnWarmupStarted();
    UFUNCTION(Client, Reliable)
    void Client_GameStarted();
    void Client_GameStarted_Implementation();
    UFUNCTION(BlueprintImplementableEvent)
    void OnDeath(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);
};
)";
} // namespace

TEST(ReflectGenerator, WritesTheUnitTheBodyMacroAndThePackage)
{
    std::vector<Reflect::FGeneratedFile> Files;
    Reflect::FReflectError Error;
    ASSERT_TRUE(RunOn(PlayerControllerHeader, Files, Error)) << Reflect::FormatError(Error);
    const Reflect::FGeneratedFile* Source = FindFile(Files, "ZVTest.gen.cpp");
    const Reflect::FGeneratedFile* Header = FindFile(Files, "ZVTest.generated.h");
    // Both pointers are dereferenced below, so a missing file has to end the test here.
    ASSERT_NE(Source, nullptr);
    ASSERT_NE(Header, nullptr);
    ASSERT_NE(FindFile(Files, "ZelvornGame.init.gen.cpp"), nullptr);

    // GENERATED_BODY sits on line 6 of the header: its macro is named after the file and that line.
    EXPECT_NE(Header->Text.find("#define FID_ZelvornGame_ZVTest_h_6_GENERATED_BODY"), std::string::npos);
    EXPECT_NE(Header->Text.find("static void execClient_GameStarted("), std::string::npos);
    EXPECT_EQ(Header->Text.find("execOnDeath"), std::string::npos) << "implementable events have no native body";

    // The unit's names come first, alphabetically, and the registration comes last.
    const std::string& Text = Source->Text;
    const size_t ClientName = Text.find("{TEXT(\"Client_GameStarted\"), &NAME_AZVTest_Client_GameStarted}");
    const size_t DeathName = Text.find("{TEXT(\"OnDeath\"), &NAME_AZVTest_OnDeath}");
    const size_t WarmupName = Text.find("{TEXT(\"OnWarmupStarted\"), &NAME_AZVTest_OnWarmupStarted}");
    const size_t Registration = Text.find("static FRegisterCompiledInInfo");
    ASSERT_NE(ClientName, std::string::npos);
    // A missing text has the position npos, the largest size_t, so a lost OnDeath entry fails the
    // next comparison: npos is less than nothing.
    EXPECT_LT(ClientName, DeathName);
    EXPECT_LT(DeathName, WarmupName);
    EXPECT_LT(WarmupName, Registration);
    EXPECT_NE(Text.find("->Client_GameStarted_Implementation()"), std::string::npos)
        << "the received call runs the implementation";
}

TEST(ReflectGenerator, RejectsWhatItCannotReflectAtTheDeclarationsLine)
{
    struct FCase
    {
        const char* Declaration;
        int Line;
        const char* Fragment;
    };
    // HeaderParserTest shows that ParseHeader accepts a TMap property, so that refusal comes from
    // a later step of the pipeline. The message quotes the normalised type, without the space
    // after the comma.
    const FCase Cases[] = {
        {"    UPROPERTY()\n    TMap<int32, FString> Lookup;\n", 6, "unsupported type 'TMap<int32,FString>'"},
        {"    UPROPERTY()\n    FVector* Where;\n", 6, "unsupported type 'FVector*'"},
        {"    UFUNCTION()\n    void Take(TSet<int32> Values);\n", 6, "unsupported type"},
    };
    for (const FCase& Case : Cases)
    {
        const std::string Text = std::string("#pragma once\nUCLASS()\nclass AOwner : public AActor\n{\n    GENERATED_BODY()\n") +
                                 Case.Declaration + "};\n";
        std::vector<Reflect::FGeneratedFile> Files;
        Reflect::FReflectError Error;
        EXPECT_FALSE(RunOn(Text, Files, Error)) << Case.Declaration;
        EXPECT_EQ(Error.Path, TestPath);
        EXPECT_EQ(Error.Line, Case.Line) << Case.Declaration;
        EXPECT_NE(Error.Message.find(Case.Fragment), std::string::npos) << Error.Message;
    }
}

TEST(ReflectGenerator, ToolStopsTheBuildWithTheHeaderAndLineOfAnUnreadableDeclaration)
{
    const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "reflect-tool-test";
    // A run that ended at a fatal assertion does not reach the clean-up at the bottom, so its
    // leftovers go first.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    const std::filesystem::path Header = Dir / "Broken.h";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the tool starts.
    std::ofstream(Header) << "#pragma once\nUCLASS()\nclass ABroken : public AActor\n{\n    GENERATED_BODY()\n"
                             "    UPROPERTY(EditAnywher)\n    int32 Speed;\n};\n";
    std::ofstream(Dir / "Engine.types") << "class AActor\n";
    // The pipe carries standard output alone; 2>&1 adds the error stream to it.
    const std::string Command = std::string(REFLECT_EXECUTABLE) + " --module Game --package /Script/Game --out " +
                                (Dir / "out").string() + " --import " + (Dir / "Engine.types").string() + " " +
                                Header.string() + " 2>&1";
    FILE* Pipe = popen(Command.c_str(), "r");
    ASSERT_NE(Pipe, nullptr);
    std::string Output;
    char Buffer[256];
    // Reading to the end before pclose keeps the tool from blocking on a full pipe. A line longer
    // than 255 characters comes in pieces and is joined again in Output.
    while (fgets(Buffer, sizeof(Buffer), Pipe))
    {
        Output += Buffer;
    }
    const int Status = pclose(Pipe);
    // The shell also ends with a nonzero status when it cannot start the tool, so the printed
    // error is checked as well.
    EXPECT_NE(Status, 0);
    EXPECT_NE(Output.find(Header.string() + ":6: error: "), std::string::npos) << Output;
    EXPECT_NE(Output.find("EditAnywher"), std::string::npos) << Output;
    EXPECT_FALSE(std::filesystem::exists(Dir / "out" / "Broken.gen.cpp")) << "nothing is half-written";
    std::filesystem::remove_all(Dir);
}
