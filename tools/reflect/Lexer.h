#pragma once

// The first stage of the tool: a header's text as tokens, without whitespace, comments and preprocessor lines.

#include "Model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Reflect
{
enum class ETokenKind
{
    Identifier,
    Number,
    String, // string and char literals, quotes and prefix included
    Punct,
    End
};

struct FToken
{
    ETokenKind Kind = ETokenKind::End;
    std::string Text;
    int Line = 0;
    std::size_t Begin = 0; // offsets in the header text, so that tokens written apart can be joined with a space
    std::size_t End = 0;
};

/** Splits Text into tokens ending with an End token. False with Error (its line; the path is the caller's) on an
 *  unterminated comment or literal. */
bool Tokenize(const std::string& Text, std::vector<FToken>& Tokens, FReflectError& Error);
} // namespace Reflect
