#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"

#include "MovementComponent.generated.h"

class AActor;
class APhysicsVolume;
class UPrimitiveComponent;
class USceneComponent;
struct FCollisionQueryParams;
struct FCollisionResponseParams;
struct FCollisionShape;

/** The engine's distances for getting out of a penetration, world units. */
namespace MovementComponentConstants
{
// Pushed past the reported depth (and used as the depth when none is reported), so that the next sweep starts
// clear of the surface instead of touching it again.
inline constexpr float PenetrationPullBackDistance = 0.125f;
// The spot out of a penetration is taken only if the shape grown by this fits there: rounding differences
// between the overlap test and the next sweep must not start that sweep in penetration again.
inline constexpr float PenetrationOverlapInflation = 0.1f;
} // namespace MovementComponentConstants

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

    /** Moves the updated component with MoveComponentFlags, sweeping when asked; false when there is none. */
    bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    bool MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
                              FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None)
    {
        return MoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
    }

    /**
     * A move that does not stay stuck: moves once without skipping a start in penetration; when it starts in
     * penetration, resolves it (ResolvePenetration of GetPenetrationAdjustment) and, if that moved the
     * component, tries the move once more. Returns whether the last move moved.
     */
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None)
    {
        return SafeMoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
    }

    /** The move out of a start in penetration: along Hit.Normal by its depth (PenetrationPullBackDistance when
     *  it has none) plus PenetrationPullBackDistance; zero for any other hit. */
    virtual FVector GetPenetrationAdjustment(const FHitResult& Hit) const;
    /**
     * Gets the updated component out of the penetration Hit reported: teleports by ProposedAdjustment when the
     * shape (grown by PenetrationOverlapInflation) fits there, else sweeps by it, then by it plus the second
     * penetration's adjustment, then by it plus the blocked move. Returns whether the component moved.
     */
    virtual bool ResolvePenetration(const FVector& ProposedAdjustment, const FHitResult& Hit, const FQuat& NewRotation);

    /**
     * Moves along the surface that Hit blocked the move Delta on: the rest of the move (Time of it, 0 to 1)
     * projected onto the plane of Normal, and once more along a second surface it meets (TwoWallAdjust).
     * Reports impacts through HandleImpact when asked. Returns the share of Time that was moved, 0 to 1.
     */
    virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                    bool bHandleImpact = false);
    /** Delta projected onto the plane of the unit Normal, times Time. */
    virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                       const FHitResult& Hit) const;
    /** The slide after meeting a second surface: along the crease of two walls that form a corner of 90 degrees
     *  or less, else along the new wall for the rest of the move (none when that turns back). */
    virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const;
    /** Told of each blocking hit of a slide, with the share of the time step and the move; does nothing here. */
    virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f, const FVector& MoveDelta = FVector::ZeroVector);

    /** The query settings of the updated primitive's sweeps (its responses). */
    virtual void InitCollisionParams(FCollisionQueryParams& OutParams, FCollisionResponseParams& OutResponseParam) const;
    /** True when CollisionShape at Location overlaps something that blocks the updated primitive, skipping
     *  IgnoreActor. */
    virtual bool OverlapTest(const FVector& Location, const FQuat& RotationQuat, ECollisionChannel CollisionChannel,
                             const FCollisionShape& CollisionShape, const AActor* IgnoreActor) const;

    UPROPERTY()
    TObjectPtr<USceneComponent> UpdatedComponent;

    UPROPERTY()
    TObjectPtr<UPrimitiveComponent> UpdatedPrimitive;

    /** World units per second. */
    UPROPERTY()
    FVector Velocity;

    /** Takes the owner's root as the updated component at registration when none is set. */
    bool bAutoRegisterUpdatedComponent = true;

    /** The flags of every move of the updated component. */
    EMoveComponentFlags MoveComponentFlags = MOVECOMP_NoFlags;

protected:
    void OnRegister() override;
};
