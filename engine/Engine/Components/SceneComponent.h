#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"

#include "SceneComponent.generated.h"

/** A component with a place in the world: a transform relative to its attach parent, and children. */
UCLASS(BlueprintType)
class USceneComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FVector GetComponentLocation() const { return WorldLocation; }
    FRotator GetComponentRotation() const;
    FQuat GetComponentQuat() const { return WorldRotation; }
    FVector GetComponentScale() const { return WorldScale; }
    /** The velocity that the component's mover reports for it, world units per second. */
    FVector GetComponentVelocity() const { return ComponentVelocity; }
    FVector GetForwardVector() const { return WorldRotation.GetAxisX(); }
    FVector GetRightVector() const { return WorldRotation.GetAxisY(); }
    FVector GetUpVector() const { return WorldRotation.GetAxisZ(); }

    FVector GetRelativeLocation() const { return RelativeLocation; }
    FRotator GetRelativeRotation() const { return RelativeRotation; }
    FVector GetRelativeScale3D() const { return RelativeScale3D; }
    void SetRelativeLocation(const FVector& NewLocation);
    void SetRelativeRotation(const FRotator& NewRotation);
    void SetRelativeScale3D(const FVector& NewScale);
    void SetWorldScale3D(const FVector& NewScale);

    /** Moves the component (and its children) to a world location; with bSweep, stops at what blocks it. */
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);

    /**
     * Moves by Delta and turns to NewRotation. Without collision (this class) the move always completes and
     * OutHit, if given, is reset to no hit; primitives with collision sweep. Returns whether it moved or turned.
     */
    virtual bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                               EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags,
                               ETeleportType Teleport = ETeleportType::None);
    bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None)
    {
        return MoveComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, MoveFlags, Teleport);
    }

    /** Attaches to a parent before registration (from a constructor): the relative transform stays. */
    void SetupAttachment(USceneComponent* InParent);
    /** Attaches to a parent; with bKeepWorldTransform the world transform stays, else the relative one. */
    void AttachToComponent(USceneComponent* InParent, bool bKeepWorldTransform = false);
    void DetachFromComponent(bool bKeepWorldTransform = true);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

    /** Recomputes the world transform from the parent and the relative transform, then the children's. */
    void UpdateComponentToWorld();

    /** Can this component be moved during play. */
    EComponentMobility Mobility = EComponentMobility::Movable;
    /** The velocity that movers report, world units per second. */
    FVector ComponentVelocity;

protected:
    /** Sets the world transform directly (children follow) without any sweep. */
    void SetWorldTransformInternal(const FVector& NewLocation, const FQuat& NewRotation);
    /** Called after the world transform changed, before the children follow (collision keeps its copy). */
    virtual void OnUpdateTransform() {}

private:
    void ComputeWorldTransform();
    void PropagateTransformUpdate();
    /** The relative transform that puts an attached component at this world transform. Apart from the world
     *  transform's setter, as most moved components have no parent. */
    void SetRelativeFromWorld(const FVector& NewLocation, const FQuat& NewRotation);
    FRotator RotatorOf(const FQuat& Rotation) const;
    FQuat GetRelativeQuat() const;

    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale3D = FVector(1.0, 1.0, 1.0);
    FVector WorldLocation;
    FQuat WorldRotation = FQuat::Identity;
    FVector WorldScale = FVector(1.0, 1.0, 1.0);
    USceneComponent* AttachParent = nullptr;
    TArray<USceneComponent*> AttachChildren;
    // The last conversions each way between rotator and quaternion, with what they were made from: most frames
    // ask again for the same ones.
    mutable FQuat RotatorSource = FQuat::Identity;
    mutable FRotator CachedRotator = FQuat::Identity.Rotator();
    mutable FRotator RelativeQuatSource = FRotator::ZeroRotator;
    mutable FQuat CachedRelativeQuat = FRotator::ZeroRotator.Quaternion();
    /** The last offset from the parent and world turn made while attached, with the parent's turn and scale
     *  they were made from; a change of the relative location or rotation clears it. */
    struct FParentFrame
    {
        FQuat ParentRotation = FQuat::Identity;
        FVector ParentScale = FVector(1.0, 1.0, 1.0);
        FVector Offset;
        FQuat WorldRotation = FQuat::Identity;
        bool bMade = false;
    };
    FParentFrame ParentFrame;
};
