#include "UObject/UObjectAllocator.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace
{
// Every object is aligned to at least this, so that a class asking for less (or a plain new, which asks for
// nothing) and the collector, which asks with the class's alignment, agree on the alignment of one object.
constexpr SIZE_T MinObjectAlignment = 16;

std::align_val_t ObjectAlignment(SIZE_T Alignment)
{
    return std::align_val_t(Alignment > MinObjectAlignment ? Alignment : MinObjectAlignment);
}

void* AllocateFromHeap(SIZE_T Size, SIZE_T Alignment)
{
    return ::operator new(Size, ObjectAlignment(Alignment));
}

void FreeToHeap(void* Memory, SIZE_T Alignment)
{
    ::operator delete(Memory, ObjectAlignment(Alignment));
}

#if !defined(__SANITIZE_ADDRESS__)
/**
 * Object memory for a frame that walks thousands of actors: objects lie one after another in the order they are
 * made (an actor and its components together, actors in the order they tick), each starting on a cache line of
 * its own, on huge pages. So an actor's objects cost no line shared with a neighbour, the next actors' memory
 * follows the current one's (what the hardware fetches ahead on its own), and the pages of a crowd of ten
 * thousand need a few address translations instead of tens of thousands. A freed block goes back to the blocks
 * of its size, for the next object of that size. Objects are made and freed on the game's one thread only, so
 * the region takes no lock. The address sanitizer's build keeps the heap, where it catches a use of an object
 * after its memory is freed.
 */
class FObjectRegion
{
public:
    // Never destroyed: the object array frees the objects still alive into it at process exit.
    static FObjectRegion& Get()
    {
        alignas(FObjectRegion) static unsigned char Storage[sizeof(FObjectRegion)];
        static FObjectRegion* const Region = new (Storage) FObjectRegion();
        return *Region;
    }

    /** Memory of at least Size bytes aligned to Alignment, or null when the region cannot give it. */
    void* Allocate(SIZE_T Size, SIZE_T Alignment)
    {
        const SIZE_T NumLines = (Size + LineSize - 1) / LineSize;
        if (!Base || NumLines == 0 || NumLines > MaxBlockLines)
        {
            return nullptr;
        }
        if (Alignment <= LineSize && NumLines < FreeBlocks.size() && FreeBlocks[NumLines])
        {
            FFreeBlock* Block = FreeBlocks[NumLines];
            FreeBlocks[NumLines] = Block->Next;
            return Block;
        }
        const SIZE_T Begin = AlignUp(Used, Alignment > LineSize ? Alignment : LineSize);
        if (Begin + NumLines * LineSize > RegionSize)
        {
            return nullptr; // full: the heap takes over
        }
        Used = Begin + NumLines * LineSize;
        BlockLines[Begin / LineSize] = static_cast<uint16>(NumLines);
        return Base + Begin;
    }

    /** Takes the memory back; false for memory that is not the region's. */
    bool Free(void* Memory)
    {
        char* const Bytes = static_cast<char*>(Memory);
        if (!Base || Bytes < Base || Bytes >= Base + RegionSize)
        {
            return false;
        }
        const SIZE_T NumLines = BlockLines[static_cast<SIZE_T>(Bytes - Base) / LineSize];
        if (NumLines >= FreeBlocks.size())
        {
            FreeBlocks.resize(NumLines + 1, nullptr);
        }
        FFreeBlock* Block = static_cast<FFreeBlock*>(Memory);
        Block->Next = FreeBlocks[NumLines];
        FreeBlocks[NumLines] = Block;
        return true;
    }

private:
    static constexpr SIZE_T LineSize = 64; // an object starts on a cache line of its own
    static constexpr SIZE_T HugePageSize = SIZE_T(2) << 20;
    // Address space only: pages are taken as objects reach them.
    static constexpr SIZE_T RegionSize = SIZE_T(4) << 30;
    // The size of each block, by its first line; larger objects (none of the engine's) go to the heap.
    static constexpr SIZE_T MaxBlockLines = UINT16_MAX;

    struct FFreeBlock
    {
        FFreeBlock* Next;
    };

    FObjectRegion()
    {
        constexpr int Protection = PROT_READ | PROT_WRITE;
        constexpr int Flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
        void* Reserved = mmap(nullptr, RegionSize + HugePageSize, Protection, Flags, -1, 0);
        void* Table = mmap(nullptr, RegionSize / LineSize * sizeof(uint16), Protection, Flags, -1, 0);
        if (Reserved == MAP_FAILED || Table == MAP_FAILED)
        {
            return; // without the region, objects live on the heap
        }
        // From a huge page's start, so that the first objects share a huge page too.
        Base = reinterpret_cast<char*>(AlignUp(reinterpret_cast<SIZE_T>(Reserved), HugePageSize));
        madvise(Base, RegionSize, MADV_HUGEPAGE);
        BlockLines = static_cast<uint16*>(Table);
    }

    static SIZE_T AlignUp(SIZE_T Value, SIZE_T Alignment) { return (Value + Alignment - 1) & ~(Alignment - 1); }

    char* Base = nullptr;
    SIZE_T Used = 0;
    uint16* BlockLines = nullptr;
    std::vector<FFreeBlock*> FreeBlocks; // by size in lines; unused entries are null
};
#endif
} // namespace

void* FUObjectAllocator::AllocateUObject(SIZE_T Size, SIZE_T Alignment)
{
    void* Memory = nullptr;
#if !defined(__SANITIZE_ADDRESS__)
    Memory = FObjectRegion::Get().Allocate(Size, Alignment);
#endif
    Memory = Memory ? Memory : AllocateFromHeap(Size, Alignment);
    // The engine hands constructors zeroed memory; members a constructor leaves alone read as zero.
    std::memset(Memory, 0, Size);
    return Memory;
}

void FUObjectAllocator::FreeUObject(void* Memory, SIZE_T Alignment)
{
#if !defined(__SANITIZE_ADDRESS__)
    if (FObjectRegion::Get().Free(Memory))
    {
        return;
    }
#endif
    FreeToHeap(Memory, Alignment);
}
