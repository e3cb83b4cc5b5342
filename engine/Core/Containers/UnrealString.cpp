/*
 * Converts wide text to the UTF-8 bytes that the string class stores, and compares and formats
 * those bytes. Lengths and comparisons therefore work on bytes, not characters.
 */
#include "Containers/UnrealString.h"

#include <cctype>
#include <cstdarg>
#include <vector>

// Null text gives an empty string. The code point's size picks one to four bytes: 0x20AC falls in
// the three-byte range and becomes E2 82 AC.
std::string WideToUtf8(const TCHAR* Text)
{
    std::string Out;
    for (; Text && *Text; ++Text)
    {
        const uint32 C = static_cast<uint32>(*Text);
        if (C < 0x80)
        {
            Out += static_cast<char>(C);
        }
        else if (C < 0x800)
        {
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else if (C < 0x10000)
        {
            Out += static_cast<char>(0xE0 | (C >> 12));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
        else
        {
            Out += static_cast<char>(0xF0 | (C >> 18));
            Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

FString::FString(const TCHAR* Text) : Data(WideToUtf8(Text)) {}

bool FString::Equals(const FString& Other, bool bIgnoreCase) const
{
    if (!bIgnoreCase)
    {
        return Data == Other.Data;
    }
    if (Data.size() != Other.Data.size())
    {
        return false;
    }
    for (SIZE_T I = 0; I < Data.size(); ++I)
    {
        // tolower is undefined for negative values other than EOF, so bytes above 0x7F must pass
        // through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(Data[I])) != std::tolower(static_cast<unsigned char>(Other.Data[I])))
        {
            return false;
        }
    }
    return true;
}

FString FString::Printf(const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    va_list Copy;
    // Measuring uses up an argument list, so it runs on a copy and leaves Args for the actual
    // write.
    va_copy(Copy, Args);
    const int Size = std::vsnprintf(nullptr, 0, Format, Copy);
    va_end(Copy);
    // One extra byte holds the terminator. A negative Size, meaning a formatting error, leaves a
    // one-byte buffer and so an empty result.
    std::vector<char> Buffer(static_cast<SIZE_T>(Size > 0 ? Size : 0) + 1);
    std::vsnprintf(Buffer.data(), Buffer.size(), Format, Args);
    va_end(Args);
    return FString(Buffer.data());
}
