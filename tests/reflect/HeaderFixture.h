#pragma once

// Small headers for the parser, flag and generator tests: the parsed unit of a text, the tool's error for it,
// and a reflected type with one member.

#include "HeaderParser.h"
#include "Pipeline.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ReflectTest
{
inline const std::string TestPath = "Source/Test/ZVTest.h";

/** The unit of Text; fails the test with the tool's message if it does not parse. */
inline Reflect::FHeaderUnit ParseOk(const std::string& Text)
{
    Reflect::FHeaderUnit Unit;
    Reflect::FReflectError Error;
    EXPECT_TRUE(Reflect::ParseHeader(TestPath, Text, Unit, Error)) << Reflect::FormatError(Error);
    return Unit;
}

/** The engine's classes that the test headers derive from, as the engine module's types file lists them. */
inline const Reflect::FImportedTypes EngineTypes = {
    {"AActor", "ACharacter", "APlayerController"}, {"FTableRowBase"}, {"Actor", "Character"}};

/** The tool's whole run on Text as the module's one header; fills Files on success. */
inline bool RunOn(const std::string& Text, std::vector<Reflect::FGeneratedFile>& Files, Reflect::FReflectError& Error)
{
    const Reflect::FReflectRequest Request{"ZelvornGame", "/Script/ZelvornGame", {{TestPath, Text}}, EngineTypes};
    return Reflect::RunPipeline(Request, Files, Error);
}

/** The tool's error for Text, which it must refuse (when reading it or when giving it meaning). */
inline Reflect::FReflectError HeaderError(const std::string& Text)
{
    std::vector<Reflect::FGeneratedFile> Files;
    Reflect::FReflectError Error;
    EXPECT_FALSE(RunOn(Text, Files, Error)) << "accepted:\n" << Text;
    return Error;
}

/** The line of the member macro in OneMemberHeader. */
constexpr int MemberLine = 6;

/** A class (or struct) whose only member is Macro then Declaration, under the access label Access. */
inline std::string OneMemberHeader(bool bStruct, const std::string& Access, const std::string& Macro,
                                   const std::string& Declaration)
{
    const std::string Head = bStruct ? "USTRUCT()\nstruct FOwner\n" : "UCLASS()\nclass AOwner : public AActor\n";
    return Head + "{\n"
                  "    GENERATED_BODY()\n" +
           Access + ":\n"
                    "    " +
           Macro + "\n"
                   "    " +
           Declaration + "\n"
                         "};\n";
}
} // namespace ReflectTest
