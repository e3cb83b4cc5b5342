#include "Components/PrimitiveComponent.h"

#include "GameFramework/Actor.h"

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
    const AActor* Owner = GetOwner();
    return Owner && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : CollisionEnabled;
}
