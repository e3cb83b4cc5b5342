/*
 * Formats errors and looks up specifiers by key, ignoring case.
 */
#include "Model.h"

#include <algorithm>
#include <cctype>

namespace Reflect
{
std::string FormatError(const FReflectError& Error)
{
    return Error.Path + ":" + std::to_string(Error.Line) + ": error: " + Error.Message;
}

bool KeyEquals(std::string_view A, std::string_view B)
{
    const auto SameLetter = [](char X, char Y) {
        return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
    };
    // Passing both ends makes a difference in length a mismatch, so "Config" does not match
    // "ConfigX".
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), SameLetter);
}

const FSpecifier* FindSpecifier(const std::vector<FSpecifier>& Specifiers, std::string_view Key)
{
    const auto Found = std::find_if(Specifiers.begin(), Specifiers.end(),
                                    [Key](const FSpecifier& Specifier) { return KeyEquals(Specifier.Key, Key); });
    // Points into the caller's vector and is valid only until that vector changes.
    return Found == Specifiers.end() ? nullptr : &*Found;
}
} // namespace Reflect
