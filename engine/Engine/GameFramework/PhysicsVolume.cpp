/*
 * Answers gravity from the world the volume is in, or zero without one.
 */
#include "GameFramework/PhysicsVolume.h"

#include "Engine/World.h"

APhysicsVolume::APhysicsVolume(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

float APhysicsVolume::GetGravityZ() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGravityZ() : 0.f;
}
