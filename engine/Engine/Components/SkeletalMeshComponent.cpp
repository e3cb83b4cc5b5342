/*
 * Hands construction to the mesh base without further setup.
 */
#include "Components/SkeletalMeshComponent.h"

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
