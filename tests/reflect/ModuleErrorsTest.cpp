// What the tool refuses about a module as a whole or a header as a file, each with the header and line it names.

#include "HeaderFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Reflect;
using namespace ReflectTest;
using ::testing::HasSubstr;
using ::testing::StartsWith;

bool RunModule(const std::vector<FHeaderSource>& Headers, std::vector<FGeneratedFile>& Files, FReflectError& Error)
{
    return RunPipeline({"ZelvornGame", "/Script/ZelvornGame", Headers, EngineTypes}, Files, Error);
}

const FGeneratedFile* FindFile(const std::vector<FGeneratedFile>& Files, const std::string& Name)
{
    for (const FGeneratedFile& File : Files)
    {
        if (File.FileName == Name)
        {
            return &File;
        }
    }
    return nullptr;
}

/** A class of the module: "UCLASS()" on line 1, the class on line 2. */
std::string ClassHeader(const std::string& Name, const std::string& Base)
{
    return "UCLASS()\nclass " + Name + " : public " + Base + " { GENERATED_BODY() };\n";
}

struct FModuleCase
{
    const char* Name;
    std::vector<FHeaderSource> Headers;
    const char* Expected; // the start of the formatted error
};

void PrintTo(const FModuleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ModuleErrors : public ::testing::TestWithParam<FModuleCase>
{
};

TEST_P(ModuleErrors, NameTheHeaderAndLine)
{
    const FModuleCase& Case = GetParam();
    std::vector<FGeneratedFile> Files;
    FReflectError Error;
    ASSERT_FALSE(RunModule(Case.Headers, Files, Error));
    EXPECT_THAT(FormatError(Error), StartsWith(Case.Expected));
}

// clang-format off
const FModuleCase ModuleCases[] = {
    {"EmptyFile", {{"Game/Empty.h", ""}}, "Game/Empty.h:1: error: the header is empty"},
    {"OnlyWhitespace", {{"Game/Blank.h", "\n  \n\t\n"}}, "Game/Blank.h:1: error: the header is empty"},
    {"ClassTwiceInOneHeader", {{"Game/Foo.h", ClassHeader("AFoo", "AActor") + "\n" + ClassHeader("AFoo", "AActor")}},
     "Game/Foo.h:4: error: class 'AFoo' is declared twice; the first is at Game/Foo.h:1"},
    {"ClassTwiceInTwoHeaders", {{"Game/A.h", ClassHeader("AFoo", "AActor")}, {"Game/B.h", "\n" + ClassHeader("AFoo", "AActor")}},
     "Game/B.h:2: error: class 'AFoo' is declared twice; the first is at Game/A.h:1"},
    {"StructNamedAsDelegate", {{"Game/A.h", "DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnReset);\nUSTRUCT()\nstruct FOnReset { GENERATED_BODY() };\n"}},
     "Game/A.h:2: error: struct 'FOnReset' is declared twice; the first is at Game/A.h:1"},
    {"RedeclaresAnImportedClass", {{"Game/A.h", ClassHeader("AActor", "UObject")}},
     "Game/A.h:1: error: class 'AActor' is already declared by a module that this one builds on"},
    {"UnknownBase", {{"Game/A.h", "\n" + ClassHeader("AFoo", "ABar")}},
     "Game/A.h:2: error: class 'AFoo' derives from 'ABar', which is no reflected class"},
    {"NoBase", {{"Game/A.h", "UCLASS()\nclass AFoo { GENERATED_BODY() };\n"}},
     "Game/A.h:1: error: class 'AFoo' has no base class"},
    {"StructOnUnknownBase", {{"Game/A.h", "USTRUCT()\nstruct FFoo : FBar { GENERATED_BODY() };\n"}},
     "Game/A.h:1: error: struct 'FFoo' derives from 'FBar', which is no reflected struct"},
    {"StructOnAClass", {{"Game/A.h", "USTRUCT()\nstruct FFoo : AActor { GENERATED_BODY() };\n"}},
     "Game/A.h:1: error: struct 'FFoo' derives from 'AActor', which is no reflected struct"},
    {"HeaderNameWithDash", {{"Game/my-actor.h", ClassHeader("AFoo", "AActor")}},
     "Game/my-actor.h:1: error: header name 'my-actor' cannot name its generated code"},
    {"SameFileNameInTwoFolders", {{"Game/A/Foo.h", ClassHeader("AFoo", "AActor")}, {"Game/B/Foo.h", ClassHeader("ABar", "AActor")}},
     "Game/B/Foo.h:1: error: header 'Game/B/Foo.h' has the same file name as 'Game/A/Foo.h'; both would include \"Foo.generated.h\""},
    {"FileNameOfAnImportedHeader", {{"Game/Actor.h", ClassHeader("AZVActor", "AActor")}},
     "Game/Actor.h:1: error: header 'Game/Actor.h' has the file name of a header of a module this one builds on"},
    {"SingleCastDelegate", {{"Game/A.h", "\nDECLARE_DYNAMIC_DELEGATE(FOnce);\n"}},
     "Game/A.h:2: error: single-cast dynamic delegates are not supported"},
    // Assignable takes what the property is, not what its name suggests: FOnHitEvent is no delegate of the module.
    {"AssignableStructNamedAsEvent", {{"Game/A.h", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\npublic:\n  UPROPERTY(BlueprintAssignable)\n  FOnHitEvent OnHit;\n};\n"}},
     "Game/A.h:6: error: BlueprintAssignable on property 'OnHit' needs a multicast delegate type, not 'FOnHitEvent'"},
    // A pointer to void is a value, not a missing return: the tool cannot reflect it.
    {"VoidPointerReturn", {{"Game/A.h", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\npublic:\n  UFUNCTION()\n  void* Raw();\n};\n"}},
     "Game/A.h:6: error: unsupported type 'void*' for reflection"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ReflectModule, ModuleErrors, ::testing::ValuesIn(ModuleCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReflectModule, BasesMayComeFromAnyHeaderOfTheModuleOrAnImportedOne)
{
    std::vector<FGeneratedFile> Files;
    FReflectError Error;
    ASSERT_TRUE(RunModule({{"Game/Pawns/ZVHero.h", ClassHeader("AZVHero", "AZVUnit")},
                           {"Game/Units/ZVUnit.h", ClassHeader("AZVUnit", "AActor")},
                           {"Game/Settings.h", ClassHeader("UZVSettings", "UObject")}},
                          Files, Error))
        << FormatError(Error);
    EXPECT_NE(FindFile(Files, "ZVHero.gen.cpp"), nullptr);
    EXPECT_NE(FindFile(Files, "ZVUnit.gen.cpp"), nullptr);

    // The types file tells the modules built on this one what it declares.
    const FGeneratedFile* Types = FindFile(Files, TypesFileName("ZelvornGame"));
    ASSERT_NE(Types, nullptr);
    FImportedTypes Imported;
    std::string BadLine;
    ASSERT_TRUE(ReadTypesFile(Types->Text, Imported, BadLine)) << BadLine;
    EXPECT_EQ(Imported.Classes, (std::set<std::string>{"AZVHero", "AZVUnit", "UZVSettings"}));
    EXPECT_EQ(Imported.HeaderNames, (std::set<std::string>{"Settings", "ZVHero", "ZVUnit"}));
}

// The registry registers units by this number, whatever order the linker runs their initialisers in; a unit
// without types registers nothing and takes no number.
TEST(ReflectModule, UnitsThatRegisterTypesAreNumberedInTheirOrder)
{
    std::vector<FGeneratedFile> Files;
    FReflectError Error;
    ASSERT_TRUE(RunModule({{"Game/ZVA.h", ClassHeader("AZVA", "AActor")},
                           {"Game/ZVB.h", "DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnReset);\n"},
                           {"Game/ZVC.h", "USTRUCT()\nstruct FZVC { GENERATED_BODY() };\n"}},
                          Files, Error))
        << FormatError(Error);
    const auto Registration = [&Files](const std::string& File) {
        const FGeneratedFile* Source = FindFile(Files, File);
        const std::string Text = Source ? Source->Text : "";
        const std::size_t At = Text.find("FCompiledInUnit{");
        if (At == std::string::npos)
        {
            return std::string("none");
        }
        return Text.substr(At, Text.find(',', Text.find(',', At) + 1) - At); // the package and the number
    };
    EXPECT_EQ(Registration("ZVA.gen.cpp"), "FCompiledInUnit{TEXT(\"/Script/ZelvornGame\"), 0");
    EXPECT_EQ(Registration("ZVB.gen.cpp"), "none");
    EXPECT_EQ(Registration("ZVC.gen.cpp"), "FCompiledInUnit{TEXT(\"/Script/ZelvornGame\"), 1");
}

TEST(ReflectModule, TypesFileRefusesALineItCannotRead)
{
    FImportedTypes Imported;
    std::string BadLine;
    EXPECT_TRUE(ReadTypesFile("class AActor\n\nstruct FKey\nheader Actor\n", Imported, BadLine));
    for (const char* Bad : {"enum EMode\n", "class\n", "class AActor extra\n"})
    {
        EXPECT_FALSE(ReadTypesFile(Bad, Imported, BadLine)) << Bad;
        EXPECT_EQ(BadLine + "\n", Bad);
    }
}

// The project's types nest three deep; a type nested past the limit is refused at the line of the '<' that
// goes too deep, however deep it goes, without recursing through it.
TEST(ReflectModule, TypeNestingHasALimitReportedAtItsLine)
{
    const auto Nested = [](int Depth) {
        std::string Type;
        for (int Level = 0; Level < Depth; ++Level)
        {
            Type += "TOuter<";
        }
        return Type + "int32" + std::string(Depth, '>');
    };
    const auto Header = [](const std::string& Type) {
        return OneMemberHeader(false, "public", "UFUNCTION()", "void Take(\n" + Type + " Value);");
    };
    FHeaderUnit Unit;
    FReflectError Error;
    EXPECT_TRUE(ParseHeader(TestPath, Header(Nested(16)), Unit, Error)) << FormatError(Error);

    for (const int Depth : {17, 50000})
    {
        ASSERT_FALSE(ParseHeader(TestPath, Header(Nested(Depth)), Unit, Error)) << Depth;
        EXPECT_EQ(Error.Line, MemberLine + 2) << Depth; // the type is on the line after the declaration's
        EXPECT_THAT(Error.Message, HasSubstr("'TOuter' is nested more than 16 template arguments deep")) << Depth;
    }
}
} // namespace
