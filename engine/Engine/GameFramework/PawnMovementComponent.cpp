#include "GameFramework/PawnMovementComponent.h"

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
