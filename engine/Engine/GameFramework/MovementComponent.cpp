/*
 * Moves one component and deals with what blocks it. Plain moves go through MoveUpdatedComponent;
 * the safe move adds a way out of penetration and one retry, and sliding is built on safe moves.
 * Each step hands its result on in the hit, which later moves overwrite. MoveComponentFlags is
 * shared by all these moves, so code that changes it for a while must put it back before
 * returning.
 */
#include "GameFramework/MovementComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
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
        // Setting the same component again derives UpdatedPrimitive from it, which a component
        // assigned straight to the field would otherwise lack.
        SetUpdatedComponent(UpdatedComponent);
    }
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    // Null when the component is no primitive; ResolvePenetration then gives up and
    // InitCollisionParams leaves its settings as they were.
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
    // The component holds its own copy of the velocity, which would keep the old value without
    // this.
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
           UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, OutHit, MoveComponentFlags, Teleport);
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult& OutHit, ETeleportType Teleport)
{
    if (!UpdatedComponent)
    {
        // A time of 1 with no block reads as an unobstructed move, so the caller never sees
        // results left from an earlier one.
        OutHit.Reset(1.f);
        return false;
    }
    const EMoveComponentFlags SavedFlags = MoveComponentFlags;
    // A start in penetration has to be reported for the code below to resolve it.
    MoveComponentFlags = EMoveComponentFlags(MoveComponentFlags | MOVECOMP_NeverIgnoreBlockingOverlaps);
    bool bMoveResult = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
    // Restored before resolving, because ResolvePenetration saves and changes the flags itself.
    MoveComponentFlags = SavedFlags;

    if (OutHit.bStartPenetrating && UpdatedComponent)
    {
        const FVector RequestedAdjustment = GetPenetrationAdjustment(OutHit);
        if (ResolvePenetration(RequestedAdjustment, OutHit, NewRotation))
        {
            // The full Delta is tried again from the new place. OutHit now describes this second
            // try, and a start that still penetrates is not resolved again.
            bMoveResult = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
        }
    }
    return bMoveResult;
}

FVector UMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
    using namespace MovementComponentConstants;
    if (!Hit.bStartPenetrating)
    {
        return FVector::ZeroVector;
    }
    const float PenetrationDepth = Hit.PenetrationDepth > 0.f ? Hit.PenetrationDepth : PenetrationPullBackDistance;
    // A reported depth of 2 gives 2.125 units along the normal; with no depth reported it is 0.125
    // + 0.125 = 0.25.
    return Hit.Normal * (PenetrationDepth + PenetrationPullBackDistance);
}

bool UMovementComponent::ResolvePenetration(const FVector& ProposedAdjustment, const FHitResult& Hit,
                                            const FQuat& NewRotation)
{
    const FVector Adjustment = ProposedAdjustment;
    const AActor* ActorOwner = UpdatedComponent ? UpdatedComponent->GetOwner() : nullptr;
    if (Adjustment.IsZero() || !UpdatedPrimitive || !ActorOwner)
    {
        return false;
    }
    const FCollisionShape InflatedShape =
        UpdatedPrimitive->GetCollisionShape(MovementComponentConstants::PenetrationOverlapInflation);
    // The test is made from where the blocked move started, with the rotation the move wanted and
    // the owner itself left out.
    const bool bEncroached = OverlapTest(Hit.TraceStart + Adjustment, NewRotation,
                                         UpdatedPrimitive->GetCollisionObjectType(), InflatedShape, ActorOwner);
    if (!bEncroached)
    {
        // No sweep is needed, as the destination was just found free. A sweep would start inside
        // the very surface being left.
        MoveUpdatedComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
        return true;
    }

    // Sweeping out must be able to leave the penetration it starts in.
    const EMoveComponentFlags SavedFlags = MoveComponentFlags;
    MoveComponentFlags = EMoveComponentFlags(MoveComponentFlags & ~MOVECOMP_NeverIgnoreBlockingOverlaps);
    // Starts as a hit at time 1, so the penetration check below reads a defined value even if the
    // move fills in nothing.
    FHitResult SweepOutHit(1.f);
    bool bMoved = MoveUpdatedComponent(Adjustment, NewRotation, true, &SweepOutHit, ETeleportType::TeleportPhysics);
    if (!bMoved && SweepOutHit.bStartPenetrating)
    {
        // Two ways out combined get out of two surfaces at once.
        const FVector SecondAdjustment = GetPenetrationAdjustment(SweepOutHit);
        const FVector CombinedAdjustment = Adjustment + SecondAdjustment;
        // An equal second adjustment means the same surface again, and opposite ones cancel out;
        // neither gives a new direction to try.
        if (SecondAdjustment != Adjustment && !CombinedAdjustment.IsZero())
        {
            bMoved = MoveUpdatedComponent(CombinedAdjustment, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
        }
    }
    if (!bMoved)
    {
        // The way out plus the move that was asked for can get past several surfaces.
        const FVector MoveDelta = Hit.TraceEnd - Hit.TraceStart;
        if (!MoveDelta.IsZero())
        {
            bMoved = MoveUpdatedComponent(Adjustment + MoveDelta, NewRotation, true, nullptr,
                                          ETeleportType::TeleportPhysics);
        }
    }
    MoveComponentFlags = SavedFlags;
    return bMoved;
}

// Needs an updated component once Hit is blocking. Hit is both input and output: on return it
// describes the last move made here.
float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                            bool bHandleImpact)
{
    if (!Hit.bBlockingHit)
    {
        return 0.f;
    }
    // Copied because Normal may refer to Hit.Normal, which the next move overwrites, while
    // TwoWallAdjust still needs the first wall.
    const FVector OldHitNormal = Normal;
    // With Delta (10, 0, -10), a floor normal of (0, 0, 1) and half the move left, the slide is
    // (5, 0, 0). A move straight into the surface gives zero and ends below.
    FVector SlideDelta = ComputeSlideVector(Delta, Time, Normal, Hit);
    if ((SlideDelta | Delta) <= 0.0)
    {
        return 0.f;
    }
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
    const float FirstHitPercent = Hit.Time;
    float PercentTimeApplied = FirstHitPercent;
    if (Hit.IsValidBlockingHit())
    {
        if (bHandleImpact)
        {
            HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
        }
        TwoWallAdjust(SlideDelta, Hit, OldHitNormal);
        // Only a second move of some length that still goes the asked way.
        constexpr double MinSecondSlideComponent = 1e-3;
        if (!SlideDelta.IsNearlyZero(MinSecondSlideComponent) && (SlideDelta | Delta) > 0.0)
        {
            SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
            // The second slide covers only what the first left over. If the first stops at 0.4 and
            // the second at 0.5 of its own length, the second adds 0.5 * 0.6 = 0.3, which makes
            // 0.7 in all.
            const float SecondHitPercent = Hit.Time * (1.f - FirstHitPercent);
            PercentTimeApplied += SecondHitPercent;
            if (bHandleImpact && Hit.bBlockingHit)
            {
                HandleImpact(Hit, SecondHitPercent * Time, SlideDelta);
            }
        }
    }
    return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                               const FHitResult&) const
{
    // Takes away the part of Delta along the normal. That holds only for a normal of unit length;
    // a longer one would take away too much.
    return (Delta - Normal * (Delta | Normal)) * Time;
}

// OutDelta comes in as the slide along the first wall and leaves as the second move, already
// shortened to the part that Hit.Time left over.
void UMovementComponent::TwoWallAdjust(FVector& OutDelta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
    const FVector DesiredDir = OutDelta;
    const FVector HitNormal = Hit.Normal;
    FVector Delta = OutDelta;
    if ((OldHitNormal | HitNormal) <= 0.0)
    {
        // A corner of 90 degrees or less: only along the crease of the two walls.
        const FVector NewDir = (HitNormal ^ OldHitNormal).GetSafeNormal();
        // NewDir enters twice, so it does not matter which way along the crease the cross product
        // points. With a slide of (3, 0, 4), a vertical crease and Hit.Time 0.5, the result is (0,
        // 0, 2). Walls that face each other have no crease: NewDir is zero and so is the slide.
        Delta = (Delta | NewDir) * (1.f - Hit.Time) * NewDir;
        if ((DesiredDir | Delta) < 0.0)
        {
            Delta = -Delta;
        }
    }
    else
    {
        Delta = ComputeSlideVector(Delta, 1.f - Hit.Time, HitNormal, Hit);
        // The same wall again (rounding put us back on it): nudge off it.
        constexpr double SameWallTolerance = 1e-4;
        if ((Delta | DesiredDir) <= 0.0)
        {
            // A zero slide makes SlideAlongSurface skip its second move.
            Delta = FVector::ZeroVector;
        }
        else if (FMath::Abs((HitNormal | OldHitNormal) - 1.0) < SameWallTolerance)
        {
            constexpr double SameWallNudge = 0.01;
            Delta += HitNormal * SameWallNudge;
        }
    }
    OutDelta = Delta;
}

void UMovementComponent::HandleImpact(const FHitResult&, float, const FVector&)
{
}

void UMovementComponent::InitCollisionParams(FCollisionQueryParams& OutParams,
                                             FCollisionResponseParams& OutResponseParam) const
{
    // Without a primitive the caller's settings stay untouched.
    if (UpdatedPrimitive)
    {
        UpdatedPrimitive->InitSweepCollisionParams(OutParams, OutResponseParam);
    }
}

bool UMovementComponent::OverlapTest(const FVector& Location, const FQuat& RotationQuat,
                                     ECollisionChannel CollisionChannel, const FCollisionShape& CollisionShape,
                                     const AActor* IgnoreActor) const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams QueryParams(SCENE_QUERY_STAT(MovementOverlapTest), false, IgnoreActor);
    FCollisionResponseParams ResponseParam;
    // Uses the same responses as the primitive's sweeps, so a place found free here is judged by
    // the rules the next move will meet.
    InitCollisionParams(QueryParams, ResponseParam);
    return World->OverlapBlockingTestByChannel(Location, RotationQuat, CollisionChannel, CollisionShape, QueryParams,
                                               ResponseParam);
}
