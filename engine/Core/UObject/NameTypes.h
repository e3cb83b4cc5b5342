#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <functional>

/**
 * A name of the process-wide name table. Names compare without regard to the case of ASCII letters; the
 * table keeps the spelling by which a name was first created. Comparing and copying cost one integer.
 */
class FName
{
public:
    FName() = default; // NAME_None
    FName(const TCHAR* Text);
    FName(const char* Text);
    FName(const FString& Text);

    bool IsNone() const { return Index == 0; }
    FString ToString() const;
    int32 GetComparisonIndex() const { return Index; }

    friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
    friend bool operator!=(FName A, FName B) { return A.Index != B.Index; }
    /** Orders by table index, not alphabetically: cheap and stable for one process. */
    friend bool operator<(FName A, FName B) { return A.Index < B.Index; }

    /** The name if the table holds it, NAME_None otherwise; never adds. */
    static FName Find(const FString& Text);
    /** Number of names in the table, None included. */
    static int32 GetNumNames();

private:
    explicit FName(int32 InIndex) : Index(InIndex) {}
    int32 Index = 0;
};

inline const FName NAME_None;

template <>
struct std::hash<FName>
{
    std::size_t operator()(FName Name) const noexcept { return std::hash<int32>()(Name.GetComparisonIndex()); }
};
