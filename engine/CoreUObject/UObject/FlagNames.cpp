/*
 * Turns a flag word into the names of its set bits by walking a constant table per flag kind. The
 * four public methods differ only in the table they pass to NamesOf, and the 32-bit words widen to
 * 64 bits on the way.
 */
#include "UObject/FlagNames.h"

namespace
{
struct FFlagName
{
    uint64 Bit;
    const char* Name;
};

// The names come from the flag list itself, so the table cannot miss a flag.
#define ZV_FLAG_NAME(Name, Value) {Name, #Name},

constexpr FFlagName PropertyFlagNames[] = {
    ZV_PROPERTY_FLAG_LIST(ZV_FLAG_NAME)
};

constexpr FFlagName FunctionFlagNames[] = {
    ZV_FUNCTION_FLAG_LIST(ZV_FLAG_NAME)
};

constexpr FFlagName ClassFlagNames[] = {
    ZV_CLASS_FLAG_LIST(ZV_FLAG_NAME)
};

#undef ZV_FLAG_NAME

// Written out by hand, unlike the tables above, so a new package flag needs its own row here to be
// reported.
constexpr FFlagName PackageFlagNames[] = {
    {PKG_NewlyCreated, "PKG_NewlyCreated"},
    {PKG_CompiledIn, "PKG_CompiledIn"},
    {PKG_ContainsScript, "PKG_ContainsScript"},
    {PKG_RuntimeGenerated, "PKG_RuntimeGenerated"},
};

template <SIZE_T N>
TArray<FString> NamesOf(uint64 Flags, const FFlagName (&Table)[N])
{
    TArray<FString> Names;
    for (const FFlagName& Entry : Table)
    {
        // A set bit without a row is left out silently, and a zero word gives an empty array.
        if (Flags & Entry.Bit)
        {
            Names.Add(FString(Entry.Name));
        }
    }
    return Names;
}
} // namespace

TArray<FString> FFlagNames::ForProperty(uint64 Flags)
{
    return NamesOf(Flags, PropertyFlagNames);
}

TArray<FString> FFlagNames::ForFunction(uint32 Flags)
{
    return NamesOf(Flags, FunctionFlagNames);
}

TArray<FString> FFlagNames::ForClass(uint32 Flags)
{
    return NamesOf(Flags, ClassFlagNames);
}

TArray<FString> FFlagNames::ForPackage(uint32 Flags)
{
    return NamesOf(Flags, PackageFlagNames);
}
