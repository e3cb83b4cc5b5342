#include "UObject/UObjectArray.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UObjectAllocator.h"

namespace
{
/** The alignment that the object's memory was allocated with: its class's. */
SIZE_T GetObjectAlignment(const UObject* Object)
{
    return Object->GetClass() ? static_cast<SIZE_T>(Object->GetClass()->GetMinAlignment()) : 0;
}
} // namespace

FUObjectArray::~FUObjectArray()
{
    DestroyAllObjects();
}

int32 FUObjectArray::Allocate(UObject* Object)
{
    int32 Index;
    if (!FreeSlots.IsEmpty())
    {
        Index = FreeSlots.Last();
        FreeSlots.pop_back();
    }
    else
    {
        Index = Slots.AddDefaulted();
    }
    Slots[Index] = {Object, NextSerialNumber++};
    return Index;
}

int32 FUObjectArray::GetSerialNumber(int32 Index) const
{
    return Slots.IsValidIndex(Index) ? Slots[Index].SerialNumber : 0;
}

void FUObjectArray::DestroyObject(UObject* Object)
{
    if (!Object || !Slots.IsValidIndex(Object->InternalIndex) || Slots[Object->InternalIndex].Object != Object)
    {
        return;
    }
    // What lies inside it goes first: no object outlives its outer.
    for (int32 Index = 0; Index < Slots.Num(); ++Index)
    {
        if (Slots[Index].Object && Slots[Index].Object->GetOuter() == Object)
        {
            DestroyObject(Slots[Index].Object);
        }
    }
    if (Object->IsGarbage())
    {
        // Queued for the next collection: that entry must not outlive the object.
        for (UObject*& Entry : PendingGarbage)
        {
            Entry = Entry == Object ? nullptr : Entry;
        }
    }
    DestroyNow(Object);
}

void FUObjectArray::DestroyNow(UObject* Object)
{
    const int32 Index = Object->InternalIndex;
    Object->SetFlags(RF_BeginDestroyed);
    Object->BeginDestroy();
    Slots[Index] = {};
    FreeSlots.Add(Index);

    const SIZE_T Alignment = GetObjectAlignment(Object);
    Object->~UObject();
    FUObjectAllocator::FreeUObject(Object, Alignment);
}

void FUObjectArray::CollectGarbage()
{
    if (PendingGarbage.IsEmpty())
    {
        return;
    }
    // By index: destroying an object may mark others (its components), which the loop then reaches too. Before
    // each batch goes, everything inside it is marked as well.
    int32 InnersMarkedUpTo = 0;
    for (int32 Index = 0; Index < PendingGarbage.Num(); ++Index)
    {
        if (Index == InnersMarkedUpTo)
        {
            MarkInnersOfGarbage();
            InnersMarkedUpTo = PendingGarbage.Num();
        }
        UObject* Object = PendingGarbage[Index];
        PendingGarbage[Index] = nullptr;
        if (Object)
        {
            DestroyNow(Object);
        }
    }
    PendingGarbage.Reset();
}

void FUObjectArray::MarkInnersOfGarbage()
{
    // Passes until nothing changes: an inner may sit at a lower index than its outer, as slots are reused.
    for (bool bMarkedAny = true; bMarkedAny;)
    {
        bMarkedAny = false;
        for (const FSlot& Slot : Slots)
        {
            const UObject* Outer = Slot.Object ? Slot.Object->GetOuter() : nullptr;
            if (Outer && Outer->IsGarbage() && !Slot.Object->IsGarbage())
            {
                Slot.Object->MarkAsGarbage();
                bMarkedAny = true;
            }
        }
    }
}

void FUObjectArray::DestroyAllObjects()
{
    // An object's class may go before the object does: each object's alignment is read while all are alive.
    struct FDoomed
    {
        UObject* Object;
        SIZE_T Alignment;
    };
    TArray<FDoomed> Doomed;
    ForEachObject([&Doomed](UObject* Object) {
        Doomed.Add({Object, GetObjectAlignment(Object)});
    });
    for (const FDoomed& Entry : Doomed)
    {
        Entry.Object->SetFlags(RF_BeginDestroyed);
        Entry.Object->BeginDestroy();
    }
    for (const FDoomed& Entry : Doomed)
    {
        Entry.Object->~UObject();
        FUObjectAllocator::FreeUObject(Entry.Object, Entry.Alignment);
    }
    Slots.Reset();
    FreeSlots.Reset();
    PendingGarbage.Reset();
}
