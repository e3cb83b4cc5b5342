#pragma once

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

/** Iterates the actors of a class in a world, in spawn order, skipping actors that are being destroyed. The
 *  list is taken when the iteration starts. */
template <typename T>
class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* World, UClass* Class = T::StaticClass())
        : Snapshot(World ? World->GetActors() : TArray<AActor*>()), Filter(Class)
    {
        Skip();
    }

    explicit operator bool() const { return Index < Snapshot.Num(); }
    T* operator*() const { return static_cast<T*>(Snapshot[Index]); }
    T* operator->() const { return **this; }
    TActorIterator& operator++()
    {
        ++Index;
        Skip();
        return *this;
    }

private:
    void Skip()
    {
        while (Index < Snapshot.Num() && (!IsValid(Snapshot[Index]) || !Snapshot[Index]->IsA(Filter)))
        {
            ++Index;
        }
    }

    TArray<AActor*> Snapshot;
    UClass* Filter;
    int32 Index = 0;
};
