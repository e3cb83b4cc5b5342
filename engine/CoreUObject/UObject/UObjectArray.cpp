#include "UObject/UObjectArray.h"

#include "UObject/Class.h"
#include "UObject/Object.h"

#include <new>

FUObjectArray& FUObjectArray::Get()
{
    static FUObjectArray Array;
    return Array;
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

UObject* FUObjectArray::Resolve(int32 Index, int32 SerialNumber) const
{
    if (!Slots.IsValidIndex(Index) || Slots[Index].SerialNumber != SerialNumber)
    {
        return nullptr;
    }
    return Slots[Index].Object;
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

    const UClass* Class = Object->GetClass();
    const SIZE_T Alignment = static_cast<SIZE_T>(Class->GetMinAlignment() > 16 ? Class->GetMinAlignment() : 16);
    Object->~UObject();
    ::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}

void FUObjectArray::CollectGarbage()
{
    // By index: destroying an object may mark others (its components), which the loop then reaches too.
    for (int32 Index = 0; Index < PendingGarbage.Num(); ++Index)
    {
        UObject* Object = PendingGarbage[Index];
        PendingGarbage[Index] = nullptr;
        if (Object)
        {
            DestroyNow(Object);
        }
    }
    PendingGarbage.Reset();
}
