#pragma once

// Fixed-width types, text and assertion macros shared by every engine area.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;

using ANSICHAR = char;
using TCHAR = wchar_t; // the engine's wide character
#define TEXT(x) L##x

#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))

[[noreturn]] void ReportFatalAssertion(const char* Expression, const char* File, int Line, const char* Message);

// Programming errors (never bad input): stop with the failed expression and where it is.
#define check(Expression) \
    ((Expression) ? (void)0 : ReportFatalAssertion(#Expression, __FILE__, __LINE__, nullptr))
#define checkf(Expression, Message) \
    ((Expression) ? (void)0 : ReportFatalAssertion(#Expression, __FILE__, __LINE__, Message))
