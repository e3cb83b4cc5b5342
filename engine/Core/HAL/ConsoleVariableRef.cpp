/*
 * Implements variables that read and write through Target, which points at the referenced global
 * or, once detached, at the object's own KeptValue. Set parses text by the overload for the value
 * type and stores only a complete, valid result. Detach and Rebind move the value between the two
 * homes, so the getters need not know which one is in use.
 */
#include "HAL/ConsoleVariableRef.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace
{
bool EqualsIgnoreCase(const std::string& Text, const char* Word)
{
    return FString(Text).Equals(FString(Word), true);
}

// Values parse wholly or not at all: "1.5" is no int32 and "2x" no number.
/** Steps over one leading '+', which the number parser does not take; a second sign after it ("+-5", "++5")
 *  is no number. False when the text cannot be a number for that reason. */
bool SkipPlusSign(const char*& First, const char* Last)
{
    if (First == Last || *First != '+')
    {
        return true;
    }
    ++First;
    // A lone "+" passes here with nothing left to parse; the callers reject it by their First ==
    // Last test.
    return First == Last || (*First != '-' && *First != '+');
}

bool ParseConsoleValue(const std::string& Text, int32& OutValue)
{
    const char* First = Text.data();
    const char* Last = First + Text.size();
    if (!SkipPlusSign(First, Last))
    {
        return false;
    }
    int32 Value = 0;
    const auto [End, Error] = std::from_chars(First, Last, Value);
    // Out-of-range numbers such as 2147483648 set Error, and trailing text leaves End short of
    // Last. OutValue is written only after all the tests pass.
    if (First == Last || Error != std::errc() || End != Last)
    {
        return false;
    }
    OutValue = Value;
    return true;
}

bool ParseConsoleValue(const std::string& Text, float& OutValue)
{
    const char* First = Text.data();
    const char* Last = First + Text.size();
    if (!SkipPlusSign(First, Last))
    {
        return false;
    }
    float Value = 0.0f;
    // from_chars accepts words such as "inf" and "nan" without an error, so they need the separate
    // isfinite test.
    const auto [End, Error] = std::from_chars(First, Last, Value);
    // Infinities and NaN spread through every calculation that reads the variable.
    if (First == Last || Error != std::errc() || End != Last || !std::isfinite(Value))
    {
        return false;
    }
    OutValue = Value;
    return true;
}

// Takes only 1, 0, true and false, the words in any case. Other numbers, such as 2, are refused.
bool ParseConsoleValue(const std::string& Text, bool& OutValue)
{
    if (Text == "1" || EqualsIgnoreCase(Text, "true"))
    {
        OutValue = true;
        return true;
    }
    if (Text == "0" || EqualsIgnoreCase(Text, "false"))
    {
        OutValue = false;
        return true;
    }
    return false;
}
} // namespace

template <typename T>
TConsoleVariableRef<T>::TConsoleVariableRef(T& InRef, const TCHAR* InHelp, uint32 InFlags)
    : FConsoleVariableBase(InHelp, InFlags), Target(&InRef)
{
}

template <typename T>
bool TConsoleVariableRef<T>::Set(const FString& Value)
{
    // Parsing into a local keeps the target unchanged when the text is refused.
    T Parsed{};
    if (!ParseConsoleValue(Value.ToStd(), Parsed))
    {
        return false;
    }
    *Target = Parsed;
    return true;
}

template <typename T>
int32 TConsoleVariableRef<T>::GetInt() const
{
    return static_cast<int32>(*Target);
}

template <typename T>
float TConsoleVariableRef<T>::GetFloat() const
{
    return static_cast<float>(*Target);
}

template <typename T>
bool TConsoleVariableRef<T>::GetBool() const
{
    return *Target != T{};
}

template <typename T>
FString TConsoleVariableRef<T>::GetString() const
{
    // The constexpr branches compile only the format that fits T, so "%d" is never paired with a
    // float.
    if constexpr (std::is_same_v<T, bool>)
    {
        return FString(*Target ? "true" : "false");
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        // "%g" keeps six significant digits, so 0.1234567 is shown as 0.123457 while the stored
        // value stays exact.
        return FString::Printf("%g", static_cast<double>(*Target));
    }
    else
    {
        return FString::Printf("%d", *Target);
    }
}

template <typename T>
const char* TConsoleVariableRef<T>::GetTypeName() const
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return "bool";
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return "float";
    }
    else
    {
        return "int32";
    }
}

template <typename T>
void TConsoleVariableRef<T>::Detach()
{
    // The copy must come before Target moves, or KeptValue would be assigned to itself and the
    // current value lost. Detaching twice is harmless.
    KeptValue = *Target;
    Target = &KeptValue;
}

template <typename T>
void TConsoleVariableRef<T>::Rebind(T& NewRef)
{
    // The value is written out before Target moves. With 7 kept and a new global starting at 3,
    // the global becomes 7; in the reverse order the 7 would be lost.
    NewRef = *Target;
    Target = &NewRef;
}

// The member bodies are visible only in this source file, so each supported type is instantiated
// here. A new type needs a line here, its parser and its format and type-name branches.
template class TConsoleVariableRef<int32>;
template class TConsoleVariableRef<bool>;
template class TConsoleVariableRef<float>;
