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
    TArray<UObject*> Garbage;
    ForEachObject([&Garbage](UObject* Object) {
        if (Object->IsGarbage())
        {
            Garbage.Add(Object);
        }
    });
    for (UObject* Object : Garbage)
    {
        DestroyObject(Object);
    }
}
