#pragma once

// Small headers for the parser and flag tests: the parsed unit of a text, and a reflected type with one member.

#include "HeaderParser.h"

#include <gtest/gtest.h>

#include <string>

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

/** The error of Text, which must not parse. */
inline Reflect::FReflectError ParseError(const std::string& Text)
{
    Reflect::FHeaderUnit Unit;
    Reflect::FReflectError Error;
    EXPECT_FALSE(Reflect::ParseHeader(TestPath, Text, Unit, Error)) << "parsed:\n" << Text;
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
