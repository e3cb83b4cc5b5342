#pragma once

#include "CoreTypes.h"

/** Platform hints. A prefetch only asks for memory to be brought into the caches: it never faults, so any
 *  address may be given, even one no longer in use. */
struct FPlatformMisc
{
    static constexpr int32 CacheLineSize = 64;

    /** Asks for the cache line holding Ptr + Offset. */
    static void Prefetch(const void* Ptr, int32 Offset = 0)
    {
        __builtin_prefetch(static_cast<const char*>(Ptr) + Offset);
    }

    /** Asks for every cache line of the NumBytes from Ptr. */
    static void PrefetchBlock(const void* Ptr, int32 NumBytes)
    {
        // From the line that holds the first byte, so that a block not starting on a line gets its last line too.
        const std::uintptr_t First = reinterpret_cast<std::uintptr_t>(Ptr) & ~std::uintptr_t(CacheLineSize - 1);
        const std::uintptr_t End = reinterpret_cast<std::uintptr_t>(Ptr) + static_cast<std::uintptr_t>(NumBytes > 0 ? NumBytes : 0);
        for (std::uintptr_t Line = First; Line < End; Line += CacheLineSize)
        {
            __builtin_prefetch(reinterpret_cast<const void*>(Line));
        }
    }
};
