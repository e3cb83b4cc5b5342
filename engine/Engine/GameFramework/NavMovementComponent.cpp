/*
 * Passes construction straight on to the movement component base and adds no behaviour.
 */
#include "GameFramework/NavMovementComponent.h"

UNavMovementComponent::UNavMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
