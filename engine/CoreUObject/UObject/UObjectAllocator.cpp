#include "UObject/UObjectAllocator.h"

#include <cstring>
#include <new>

namespace
{
// Every object is aligned to at least this, so that a class asking for less (or a plain new, which asks for
// nothing) and the collector, which asks with the class's alignment, agree on the alignment of one object.
constexpr SIZE_T MinObjectAlignment = 16;

std::align_val_t ObjectAlignment(SIZE_T Alignment)
{
    return std::align_val_t(Alignment > MinObjectAlignment ? Alignment : MinObjectAlignment);
}
} // namespace

void* FUObjectAllocator::AllocateUObject(SIZE_T Size, SIZE_T Alignment)
{
    void* Memory = ::operator new(Size, ObjectAlignment(Alignment));
    // The engine hands constructors zeroed memory; members a constructor leaves alone read as zero.
    std::memset(Memory, 0, Size);
    return Memory;
}

void FUObjectAllocator::FreeUObject(void* Memory, SIZE_T Alignment)
{
    ::operator delete(Memory, ObjectAlignment(Alignment));
}
