#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

/** What a character's movement reads of the base it stands on. */
namespace MovementBaseUtility
{
/** A base that can move during play. */
inline bool IsDynamicBase(const UPrimitiveComponent* MovementBase)
{
    return MovementBase && MovementBase->Mobility == EComponentMobility::Movable;
}
/** A base moved by physics simulation: never here, as no body simulates. */
inline bool IsSimulatedBase(const UPrimitiveComponent* MovementBase)
{
    return MovementBase && MovementBase->IsSimulatingPhysics();
}
/** The character keeps its place relative to this base (a dynamic one). */
inline bool UseRelativeLocation(const UPrimitiveComponent* MovementBase)
{
    return IsDynamicBase(MovementBase);
}
/** The base's velocity, world units per second. */
FVector GetMovementBaseVelocity(const UPrimitiveComponent* MovementBase, FName BoneName);
/** The velocity that the base's turning gives a point in the world. */
FVector GetMovementBaseTangentialVelocity(const UPrimitiveComponent* MovementBase, FName BoneName,
                                          const FVector& WorldLocation);
/** The base's world location and rotation; false without a base. */
bool GetMovementBaseTransform(const UPrimitiveComponent* MovementBase, FName BoneName, FVector& OutLocation,
                              FQuat& OutQuat);
} // namespace MovementBaseUtility
