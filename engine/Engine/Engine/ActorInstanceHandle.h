#pragma once

#include "UObject/WeakObjectPtr.h"

class AActor;

/** Refers to the actor that a hit belongs to. */
struct FActorInstanceHandle
{
    FActorInstanceHandle() = default;
    explicit FActorInstanceHandle(const AActor* InActor);

    AActor* FetchActor() const;
    bool IsValid() const { return Actor.IsValid(); }
    friend bool operator==(const FActorInstanceHandle& Handle, const AActor* Other) { return Handle.FetchActor() == Other; }

private:
    FWeakObjectPtr Actor;
};
