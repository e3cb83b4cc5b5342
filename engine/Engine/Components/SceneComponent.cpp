/*
 * Keeps relative transforms and the world transforms derived from them in step along the
 * attachment tree. The relative setters store a value and recompute from the parent; world moves
 * and turns go through MoveComponent, which stores the world values as given and derives the
 * relative ones. Both paths end in PropagateTransformUpdate, where children read their parent's
 * stored world values, so these must be final by then. Code that changes the relative location or
 * rotation must also clear ParentFrame.bMade, or a stale offset is reused.
 */
#include "Components/SceneComponent.h"

#include "Templates/IsSameBits.h"

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void USceneComponent::UpdateComponentToWorld()
{
    ComputeWorldTransform();
    PropagateTransformUpdate();
}

FRotator USceneComponent::GetComponentRotation() const
{
    return RotatorOf(WorldRotation);
}

// Shared by GetComponentRotation and the unattached branch of SetWorldTransformInternal, so
// reading the rotation after such a move finds the conversion already made. Though const, it
// writes the mutable cache, so calls on one component must not overlap between threads.
FRotator USceneComponent::RotatorOf(const FQuat& Rotation) const
{
    if (!IsSameBits(RotatorSource, Rotation))
    {
        RotatorSource = Rotation;
        CachedRotator = Rotation.Rotator();
    }
    return CachedRotator;
}

FQuat USceneComponent::GetRelativeQuat() const
{
    if (!IsSameBits(RelativeQuatSource, RelativeRotation))
    {
        RelativeQuatSource = RelativeRotation;
        CachedRelativeQuat = RelativeRotation.Quaternion();
    }
    return CachedRelativeQuat;
}

// Scales the relative location, turns it, then adds the parent's location. With a parent at (100,
// 0, 0), yaw 90 and scale 2, a relative (10, 0, 0) becomes (20, 0, 0), then (0, 20, 0), and lands
// at (100, 20, 0). If the parent only moves to (200, 0, 0), the stored offset gives (200, 20, 0).
inline void USceneComponent::ComputeWorldTransform()
{
    if (AttachParent)
    {
        const FQuat ParentRotation = AttachParent->WorldRotation;
        const FVector ParentScale = AttachParent->WorldScale;
        // A child carried along by a parent that did not turn or scale keeps its offset and turn.
        if (!ParentFrame.bMade || !IsSameBits(ParentFrame.ParentRotation, ParentRotation) ||
            !IsSameBits(ParentFrame.ParentScale, ParentScale))
        {
            const FQuat RelativeQuat = GetRelativeQuat();
            ParentFrame.ParentRotation = ParentRotation;
            ParentFrame.ParentScale = ParentScale;
            ParentFrame.Offset = ParentRotation.RotateVector(ParentScale * RelativeLocation);
            ParentFrame.WorldRotation = ParentRotation * RelativeQuat;
            ParentFrame.bMade = true;
        }
        WorldLocation = AttachParent->WorldLocation + ParentFrame.Offset;
        WorldRotation = ParentFrame.WorldRotation;
        // Made afresh on each call: the relative scale is not part of ParentFrame, so its setter
        // can leave the frame valid.
        WorldScale = ParentScale * RelativeScale3D;
    }
    else
    {
        WorldLocation = RelativeLocation;
        WorldRotation = GetRelativeQuat();
        WorldScale = RelativeScale3D;
    }
}

// The hook runs before the children move. The loop walks AttachChildren itself, so a child's hook
// must not attach or detach its siblings.
inline void USceneComponent::PropagateTransformUpdate()
{
    OnUpdateTransform();
    for (USceneComponent* Child : AttachChildren)
    {
        Child->UpdateComponentToWorld();
    }
}

// Reverses ComputeWorldTransform and needs a non-null AttachParent. With the parent at (100, 0,
// 0), yaw 90 and scale 2, world (100, 20, 0) gives the difference (0, 20, 0), turned back to (20,
// 0, 0) and divided to (10, 0, 0).
void USceneComponent::SetRelativeFromWorld(const FVector& NewLocation, const FQuat& NewRotation)
{
    const FQuat ParentInverse = AttachParent->WorldRotation.Inverse();
    const FVector Local = ParentInverse.RotateVector(NewLocation - AttachParent->WorldLocation);
    const FVector ParentScale = AttachParent->WorldScale;
    // An axis that the parent scales to zero has no inverse; 0 avoids dividing by zero.
    RelativeLocation = FVector(ParentScale.X != 0 ? Local.X / ParentScale.X : 0.0,
                               ParentScale.Y != 0 ? Local.Y / ParentScale.Y : 0.0,
                               ParentScale.Z != 0 ? Local.Z / ParentScale.Z : 0.0);
    RelativeRotation = (ParentInverse * NewRotation).Rotator();
}

// NewRotation may refer to WorldRotation itself, as when SetWorldLocation calls MoveComponent, so
// the member is assigned only after the relative rotation has been derived.
void USceneComponent::SetWorldTransformInternal(const FVector& NewLocation, const FQuat& NewRotation)
{
    if (AttachParent)
    {
        SetRelativeFromWorld(NewLocation, NewRotation);
    }
    else
    {
        RelativeLocation = NewLocation;
        RelativeRotation = RotatorOf(NewRotation);
    }
    ParentFrame.bMade = false;
    // Keep the exact transform asked for: the rotator round trip may differ in the last bits. So only the
    // scale is derived; the location and rotation are not computed back from the relative ones.
    WorldScale = AttachParent ? AttachParent->WorldScale * RelativeScale3D : RelativeScale3D;
    WorldLocation = NewLocation;
    WorldRotation = NewRotation;
    PropagateTransformUpdate();
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation)
{
    RelativeLocation = NewLocation;
    ParentFrame.bMade = false;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation)
{
    RelativeRotation = NewRotation;
    ParentFrame.bMade = false;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale)
{
    RelativeScale3D = NewScale;
    UpdateComponentToWorld();
}

// Divides out the parent's scale: a wanted 3 under a parent at 2 stores 1.5, which multiplies back
// to 3.
void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    const FVector ParentScale = AttachParent ? AttachParent->WorldScale : FVector(1.0, 1.0, 1.0);
    SetRelativeScale3D(FVector(ParentScale.X != 0 ? NewScale.X / ParentScale.X : 0.0,
                               ParentScale.Y != 0 ? NewScale.Y / ParentScale.Y : 0.0,
                               ParentScale.Z != 0 ? NewScale.Z / ParentScale.Z : 0.0));
}

// Turns the target into a delta for the virtual MoveComponent, so a subclass's override governs
// this move too.
void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    MoveComponent(NewLocation - WorldLocation, WorldRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    MoveComponent(FVector::ZeroVector, NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    MoveComponent(NewLocation - WorldLocation, NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    MoveComponent(DeltaLocation, WorldRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool, FHitResult* OutHit,
                                    EMoveComponentFlags, ETeleportType)
{
    if (OutHit)
    {
        // Reset drops the trace ends here, so they are filled in afterwards. This comes before the
        // mobility test, so a refused move also leaves a cleared hit.
        OutHit->Reset(1.f, false);
        OutHit->TraceStart = WorldLocation;
        OutHit->TraceEnd = WorldLocation + Delta;
    }
    // Static and stationary components can still be placed until they are registered.
    if (Mobility != EComponentMobility::Movable && IsRegistered())
    {
        return false;
    }
    // An unchanged transform skips the hook and the walk over all descendants.
    if (Delta.IsZero() && NewRotation.Equals(WorldRotation, 0.0))
    {
        return true;
    }
    SetWorldTransformInternal(WorldLocation + Delta, NewRotation);
    return true;
}

void USceneComponent::SetupAttachment(USceneComponent* InParent)
{
    if (!InParent || InParent == this || AttachParent == InParent)
    {
        return;
    }
    AttachParent = InParent;
    InParent->AttachChildren.AddUnique(this);
    UpdateComponentToWorld();
}

void USceneComponent::AttachToComponent(USceneComponent* InParent, bool bKeepWorldTransform)
{
    if (!InParent || InParent == this)
    {
        return;
    }
    const FVector KeptLocation = WorldLocation;
    const FQuat KeptRotation = WorldRotation;
    // Takes this component out of the old parent's list before AttachParent is overwritten; does
    // nothing when unattached.
    DetachFromComponent(true);
    AttachParent = InParent;
    InParent->AttachChildren.AddUnique(this);
    if (bKeepWorldTransform)
    {
        // AttachParent must already be the new parent, since the relative transform is derived
        // against it.
        SetWorldTransformInternal(KeptLocation, KeptRotation);
    }
    else
    {
        UpdateComponentToWorld();
    }
}

void USceneComponent::DetachFromComponent(bool bKeepWorldTransform)
{
    if (!AttachParent)
    {
        return;
    }
    const FVector KeptLocation = WorldLocation;
    const FQuat KeptRotation = WorldRotation;
    // Needs AttachParent, so it precedes the clearing; the update below then takes the branch
    // without a parent.
    AttachParent->AttachChildren.Remove(this);
    AttachParent = nullptr;
    if (bKeepWorldTransform)
    {
        SetWorldTransformInternal(KeptLocation, KeptRotation);
    }
    else
    {
        // The relative values now count as world values: a child at relative (10, 0, 0) jumps to
        // world (10, 0, 0).
        UpdateComponentToWorld();
    }
}
