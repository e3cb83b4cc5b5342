#include "ZVCharacterMovementComponent.h"

UZVCharacterMovementComponent::UZVCharacterMovementComponent()
{
}
