/*
 * Forwards construction to the scene component; field defaults come from the header.
 */
#include "Camera/CameraComponent.h"

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
