/*
 * Counts each tick call; the parent's TickComponent is not called.
 */
#include "TickCounterComponent.h"

UTickCounterComponent::UTickCounterComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UTickCounterComponent::TickComponent(float, ELevelTick, FActorComponentTickFunction*)
{
    ++NumTicks;
}
