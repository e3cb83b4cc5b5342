#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

class UObject;

/**
 * Every live object by index, with a serial number per slot that changes when the slot is reused, so that a weak
 * pointer (index, serial) can tell a destroyed object from its successor.
 */
class FUObjectArray
{
public:
    // Inline, as every weak pointer read comes here.
    static FUObjectArray& Get()
    {
        static FUObjectArray Array;
        return Array;
    }

    FUObjectArray() = default;
    /** At process exit every object still alive is destroyed, so that a leak check sees only what nothing
     *  owns. */
    ~FUObjectArray();
    FUObjectArray(const FUObjectArray&) = delete;
    FUObjectArray& operator=(const FUObjectArray&) = delete;

    /** Gives the object a slot; returns its index. */
    int32 Allocate(UObject* Object);
    /** The object at Index if its serial number still matches, else null. */
    UObject* Resolve(int32 Index, int32 SerialNumber) const
    {
        if (!Slots.IsValidIndex(Index) || Slots[Index].SerialNumber != SerialNumber)
        {
            return nullptr;
        }
        return Slots[Index].Object;
    }
    int32 GetSerialNumber(int32 Index) const;

    /** Destroys an object now, after the objects inside it: BeginDestroy, destructor, memory; weak pointers to
     *  them resolve to null after. */
    void DestroyObject(UObject* Object);
    /** Destroys every object marked as garbage since the last collection, with the objects inside them. */
    void CollectGarbage();
    /** Queues an object that was just marked as garbage for the next collection. */
    void AddGarbage(UObject* Object) { PendingGarbage.Add(Object); }

    /** Destroys every live object: BeginDestroy on all of them first, then their destructors and memory. */
    void DestroyAllObjects();

    /** Live objects, in index order, for iteration; null entries are free slots. */
    template <typename FuncType>
    void ForEachObject(FuncType&& Func) const
    {
        for (const FSlot& Slot : Slots)
        {
            if (Slot.Object)
            {
                Func(Slot.Object);
            }
        }
    }

private:
    struct FSlot
    {
        UObject* Object = nullptr;
        int32 SerialNumber = 0;
    };
    TArray<FSlot> Slots;
    TArray<int32> FreeSlots;
    /** BeginDestroy, destructor and memory of a live object. */
    void DestroyNow(UObject* Object);
    /** An object does not outlive its outer: marks what lives inside garbage as garbage too. */
    void MarkInnersOfGarbage();

    TArray<UObject*> PendingGarbage; // marked since the last collection; an entry is null once destroyed
    int32 NextSerialNumber = 1;
};
