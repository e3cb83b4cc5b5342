#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PhysicsVolume.h"
#include "Templates/Casts.h"

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    if (bAutoRegisterUpdatedComponent && !UpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
    else if (UpdatedComponent)
    {
        SetUpdatedComponent(UpdatedComponent);
    }
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

APhysicsVolume* UMovementComponent::GetPhysicsVolume() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetDefaultPhysicsVolume() : nullptr;
}

float UMovementComponent::GetGravityZ() const
{
    const APhysicsVolume* Volume = GetPhysicsVolume();
    return Volume ? Volume->GetGravityZ() : 0.f;
}

void UMovementComponent::StopMovementImmediately()
{
    Velocity = FVector::ZeroVector;
    UpdateComponentVelocity();
}

void UMovementComponent::UpdateComponentVelocity()
{
    if (UpdatedComponent)
    {
        UpdatedComponent->ComponentVelocity = Velocity;
    }
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                              FHitResult* OutHit, ETeleportType Teleport)
{
    return UpdatedComponent &&
           UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, OutHit, MOVECOMP_NoFlags, Teleport);
}
