/*
 * Passes the object initializer to the primitive base, adding no setup.
 */
#include "Components/ShapeComponent.h"

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
