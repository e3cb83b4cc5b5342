#pragma once

#include "CoreTypes.h"

/**
 * The one source of object memory. Every engine object, however it is made (NewObject, the engine's bootstrap,
 * a generated or a content class), lives in memory from AllocateUObject and goes back through FreeUObject, so
 * that the collector frees each object with the same routine, size class and alignment it was made with.
 * Objects lie in the order they are made, each from a cache line of its own (see UObjectAllocator.cpp).
 */
class FUObjectAllocator
{
public:
    /** Zeroed memory for an object of Size bytes, aligned to at least Alignment (a power of two). */
    static void* AllocateUObject(SIZE_T Size, SIZE_T Alignment);
    /** Gives back memory from AllocateUObject; Alignment is the one it was asked for with. */
    static void FreeUObject(void* Memory, SIZE_T Alignment);
};
