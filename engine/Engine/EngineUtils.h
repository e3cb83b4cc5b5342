#pragma once

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"
#include "UObject/WeakObjectPtr.h"

/** Iterates the actors of a class in a world, in spawn order, skipping actors that are being destroyed. The
 *  list is taken when the iteration starts; it holds weak references, so that an actor destroyed (and
 *  collected) during the iteration is skipped, never read. */
template <typename T>
class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* World, UClass* Class = T::StaticClass()) : Filter(Class)
    {
        if (World)
        {
            Snapshot.Reserve(World->GetActors().Num());
            for (AActor* Actor : World->GetActors())
            {
                Snapshot.Add(Actor);
            }
        }
        Skip();
    }

    explicit operator bool() const { return Index < Snapshot.Num(); }
    T* operator*() const { return static_cast<T*>(Snapshot[Index].Get()); }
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
        while (Index < Snapshot.Num() && !IsCurrentAMatch())
        {
            ++Index;
        }
    }

    bool IsCurrentAMatch() const
    {
        const AActor* Actor = Snapshot[Index].Get();
        return IsValid(Actor) && Actor->IsA(Filter);
    }

    TArray<TWeakObjectPtr<AActor>> Snapshot;
    UClass* Filter;
    int32 Index = 0;
};
