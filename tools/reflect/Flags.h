#pragma once

// The engine's flags as typed bit sets with the engine's own values, from the list that the engine's headers
// are built from. The tool derives each set once and writes it by name.

#include "UObject/ReflectionFlagList.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Reflect
{
#define REFLECT_FLAG_ENUMERATOR(Name, Value) Name = Value,
enum EPropertyFlag : uint64_t { ZV_PROPERTY_FLAG_LIST(REFLECT_FLAG_ENUMERATOR) };
enum EFunctionFlag : uint64_t { ZV_FUNCTION_FLAG_LIST(REFLECT_FLAG_ENUMERATOR) };
enum EClassFlag : uint64_t { ZV_CLASS_FLAG_LIST(REFLECT_FLAG_ENUMERATOR) };
#undef REFLECT_FLAG_ENUMERATOR

/** One flag of a list: its bit and the name the engine gives it. */
struct FFlagName
{
    uint64_t Bit;
    const char* Name;
};

/** A set of one kind of flag. Names come out in bit order, the way the engine prints them. */
template <typename EFlag>
class TFlagSet
{
public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<EFlag> Flags)
    {
        for (EFlag Flag : Flags)
        {
            Bits |= Flag;
        }
    }

    constexpr void Add(TFlagSet Other) { Bits |= Other.Bits; }
    constexpr bool Has(EFlag Flag) const { return (Bits & Flag) != 0; }
    constexpr bool IsEmpty() const { return Bits == 0; }

    /** "CPF_Edit | CPF_Net", empty for no flag. */
    std::string Join(const char* Separator = " | ") const;
    /** The names one by one, in bit order. */
    std::vector<std::string> ToNames() const;

private:
    uint64_t Bits = 0;
};

using FPropertyFlags = TFlagSet<EPropertyFlag>;
using FFunctionFlags = TFlagSet<EFunctionFlag>;
using FClassFlags = TFlagSet<EClassFlag>;

/** The names of the flags of one kind, in bit order. */
template <typename EFlag>
struct TFlagNames;

#define REFLECT_FLAG_NAME(Name, Value) {Value, #Name},
template <>
struct TFlagNames<EPropertyFlag>
{
    static constexpr FFlagName Names[] = {ZV_PROPERTY_FLAG_LIST(REFLECT_FLAG_NAME)};
};
template <>
struct TFlagNames<EFunctionFlag>
{
    static constexpr FFlagName Names[] = {ZV_FUNCTION_FLAG_LIST(REFLECT_FLAG_NAME)};
};
template <>
struct TFlagNames<EClassFlag>
{
    static constexpr FFlagName Names[] = {ZV_CLASS_FLAG_LIST(REFLECT_FLAG_NAME)};
};
#undef REFLECT_FLAG_NAME

template <typename EFlag>
std::string TFlagSet<EFlag>::Join(const char* Separator) const
{
    std::string Joined;
    for (const std::string& Name : ToNames())
    {
        Joined += (Joined.empty() ? "" : Separator) + Name;
    }
    return Joined;
}

template <typename EFlag>
std::vector<std::string> TFlagSet<EFlag>::ToNames() const
{
    std::vector<std::string> Names;
    for (const FFlagName& Flag : TFlagNames<EFlag>::Names)
    {
        if (Bits & Flag.Bit)
        {
            Names.emplace_back(Flag.Name);
        }
    }
    return Names;
}
} // namespace Reflect
