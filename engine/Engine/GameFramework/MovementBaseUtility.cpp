/*
 * Reads how a base moves and where it is, for something standing on it. Linear and turning
 * velocity come from separate functions, so a caller that wants the full velocity of a point adds
 * the two. Bone names are ignored: the whole component counts as the base.
 */
#include "GameFramework/MovementBaseUtility.h"

#include "Components/PrimitiveComponent.h"

namespace MovementBaseUtility
{
FVector GetMovementBaseVelocity(const UPrimitiveComponent* MovementBase, FName)
{
    return IsDynamicBase(MovementBase) ? MovementBase->GetComponentVelocity() : FVector::ZeroVector;
}

FVector GetMovementBaseTangentialVelocity(const UPrimitiveComponent* MovementBase, FName, const FVector& WorldLocation)
{
    if (!IsDynamicBase(MovementBase))
    {
        return FVector::ZeroVector;
    }
    const FVector AngularVelocity = MovementBase->GetPhysicsAngularVelocityInRadians();
    if (AngularVelocity.IsNearlyZero())
    {
        return FVector::ZeroVector;
    }
    const FVector RadialDistanceToComponent = WorldLocation - MovementBase->GetComponentLocation();
    // Angular velocity crossed with the arm from the component's location: turning at (1, 0, 0)
    // radians per second, a point 100 units out along +Y gets (0, 0, 100).
    return FVector::CrossProduct(AngularVelocity, RadialDistanceToComponent);
}

bool GetMovementBaseTransform(const UPrimitiveComponent* MovementBase, FName, FVector& OutLocation, FQuat& OutQuat)
{
    if (!MovementBase)
    {
        OutLocation = FVector::ZeroVector;
        OutQuat = FQuat::Identity;
        return false;
    }
    OutLocation = MovementBase->GetComponentLocation();
    OutQuat = MovementBase->GetComponentQuat();
    return true;
}
} // namespace MovementBaseUtility
