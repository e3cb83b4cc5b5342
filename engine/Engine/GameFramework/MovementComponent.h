#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"

#include "MovementComponent.generated.h"

class APhysicsVolume;
class UPrimitiveComponent;
class USceneComponent;

/** Moves the component that it updates (by default its actor's root) with a velocity. */
UCLASS(Abstract)
class UMovementComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The component to move; also its primitive, when it is one. */
    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);

    /** The physics volume that the updated component is in: the world's default volume. */
    APhysicsVolume* GetPhysicsVolume() const;
    /** Gravity along Z for this component, world units per second squared. */
    virtual float GetGravityZ() const;
    /** The speed this component's current movement allows, world units per second. */
    virtual float GetMaxSpeed() const { return 0.f; }
    /** Zeroes the velocity now. */
    virtual void StopMovementImmediately();
    /** Reports the velocity on the updated component. */
    virtual void UpdateComponentVelocity();

    /** Moves the updated component, sweeping when asked; false when there is none. */
    bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    bool MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
                              FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None)
    {
        return MoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
    }

    UPROPERTY()
    TObjectPtr<USceneComponent> UpdatedComponent;

    UPROPERTY()
    TObjectPtr<UPrimitiveComponent> UpdatedPrimitive;

    /** World units per second. */
    UPROPERTY()
    FVector Velocity;

    /** Takes the owner's root as the updated component at registration when none is set. */
    bool bAutoRegisterUpdatedComponent = true;

protected:
    void OnRegister() override;
};
