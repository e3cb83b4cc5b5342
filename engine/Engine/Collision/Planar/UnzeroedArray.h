#pragma once

#include "CoreTypes.h"

// Room for Count values that their owner writes before it reads any: left as it is, where an array of
// FPlanarVector would be zeroed first, which costs a pair query as much as filling it. For trivially copyable
// values only; only what was written may be read.
template <typename T, int32 Count>
struct TUnzeroedArray
{
    TUnzeroedArray() {}

    T& operator[](int32 Index) { return Items[Index]; }
    const T& operator[](int32 Index) const { return Items[Index]; }

private:
    union
    {
        T Items[Count];
    };
};
