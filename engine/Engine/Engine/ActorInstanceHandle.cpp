/*
 * Holds the actor weakly; the unchecked downcast relies on the constructor accepting only actors.
 */
#include "Engine/ActorInstanceHandle.h"

#include "GameFramework/Actor.h"

FActorInstanceHandle::FActorInstanceHandle(const AActor* InActor) : Actor(InActor)
{
}

AActor* FActorInstanceHandle::FetchActor() const
{
    return static_cast<AActor*>(Actor.Get());
}
