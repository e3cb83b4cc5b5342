#include "ZVCharacterMovementComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Character.h"
#include "Templates/Casts.h"
#include "ZVCharacter.h"
#include "ZVConsoleVariables.h"

namespace
{
/** Below this a component counts as zero in the up-direction tests (single precision, compared in double). */
constexpr float UP_TOLERANCE = 1e-4f;
/** Squared lengths at or below this are not normalised. */
constexpr float UP_NORMALIZE_TOLERANCE = 1e-8f;

/** Angles within this of their target count as reached, degrees (single precision, compared in double). */
constexpr float ANGLE_TOLERANCE = 1e-3f;
/** A floor normal this close to the up direction is the floor itself, not a slope to slide off. */
constexpr float MAX_FLOOR_NORMAL_UP = 0.99999f;
/** The floor sweeps shorten the capsule by (1 - factor) of its straight part: a little, then much. */
constexpr float FIRST_SWEEP_SHRINK = 0.9f;
constexpr float SECOND_SWEEP_SHRINK = 0.1f;
/** The flat-base box fits inside the capsule: its half width is this share of the radius. */
constexpr float FLAT_BASE_BOX_FACTOR = 0.707f;
/** The flat-base box turned 45 degrees about world Z, its corners on the world axes. */
const FQuat FLAT_BASE_TURNED(0.0, 0.0, -0.38268343236508978, 0.92387953251128674);
} // namespace

UZVCharacterMovementComponent::UZVCharacterMovementComponent()
    : CharacterUpDirection(FZVPlayPlaneFrame::WorldUp), PlaneFrame(CharacterUpDirection)
{
}

FVector UZVCharacterMovementComponent::GetCharacterUpDirection() const
{
    return CharacterUpDirection;
}

float UZVCharacterMovementComponent::GetRollFromCharacterUpDir(const FVector& UpDir) const
{
    return FZVPlayPlaneFrame::RollOf(UpDir);
}

bool UZVCharacterMovementComponent::IsCharacterUpAlignedToWorldUp() const
{
    return GetPlaneFrame().IsVertical();
}

void UZVCharacterMovementComponent::SetCharacterUpDirection(FVector NewUpDirection)
{
    NewUpDirection.Normalize(UP_NORMALIZE_TOLERANCE);
    // Only a turn of 90 degrees or more changes gravity; the same or a nearer direction is dropped silently.
    if (FVector::DotProduct(NewUpDirection, CharacterUpDirection) > UP_TOLERANCE)
    {
        return;
    }
    CharacterUpDirection = NewUpDirection;
    PlaneFrame = FZVPlayPlaneFrame(CharacterUpDirection);
    // Content hears of the change while the old movement mode still holds.
    if (AZVCharacter* Character = Cast<AZVCharacter>(CharacterOwner))
    {
        Character->OnGravityDirectionChanged(CharacterUpDirection);
    }
    SetMovementMode(MOVE_Falling);
}

// Ground velocity, input and slides

void UZVCharacterMovementComponent::MaintainHorizontalGroundVelocity()
{
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    if (Frame.UpComponent(Velocity) == 0.0)
    {
        return;
    }
    if (bMaintainHorizontalGroundVelocity)
    {
        Velocity = Frame.WithoutUp(Velocity);
        return;
    }
    // Keep the speed, turned onto the lateral plane.
    const double Speed = Velocity.Size();
    Velocity = Frame.WithoutUp(Velocity).GetSafeNormal(UP_NORMALIZE_TOLERANCE) * Speed;
}

FVector UZVCharacterMovementComponent::ConstrainInputAcceleration(const FVector& InputAcceleration) const
{
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    if (Frame.UpComponent(InputAcceleration) != 0.0 && (IsMovingOnGround() || IsFalling()))
    {
        return Frame.WithoutUp(InputAcceleration);
    }
    return InputAcceleration;
}

FVector UZVCharacterMovementComponent::ConstrainSlideNormal(const FVector& Delta, const FVector& Normal,
                                                           const FHitResult& Hit) const
{
    if (!IsMovingOnGround())
    {
        return Normal;
    }
    const float NormalUp = static_cast<float>(FVector::DotProduct(Normal, CharacterUpDirection));
    FVector Constrained = Normal;
    if (NormalUp > 0.f)
    {
        if (IsWalkable(Hit))
        {
            return Normal;
        }
    }
    else if (NormalUp < -UP_TOLERANCE && CurrentFloor.FloorDist < CharacterMovementConstants::MIN_FLOOR_DIST &&
             CurrentFloor.bBlockingHit)
    {
        const FVector FloorNormal = CurrentFloor.HitResult.Normal;
        const float FloorUp = static_cast<float>(FVector::DotProduct(FloorNormal, CharacterUpDirection));
        if (FVector::DotProduct(Delta, FloorNormal) < 0.0 && FloorUp < MAX_FLOOR_NORMAL_UP)
        {
            Constrained = FloorNormal;
        }
    }
    else
    {
        return Normal;
    }
    // Flattened, and scaled back to unit length: the slide below projects the move onto the normal's plane,
    // which removes the whole push into the surface only for a unit normal (the engine flattens the same way).
    const FVector Flat = GetPlaneFrame().WithoutUp(Constrained.GetSafeNormal(UP_NORMALIZE_TOLERANCE));
    return Flat.GetSafeNormal(UP_NORMALIZE_TOLERANCE);
}

float UZVCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal,
                                                       FHitResult& Hit, bool bHandleImpact)
{
    if (!Hit.bBlockingHit)
    {
        return 0.f;
    }
    return Super::SlideAlongSurface(Delta, Time, ConstrainSlideNormal(Delta, Normal, Hit), Hit, bHandleImpact);
}

// Floor search and walkability

bool UZVCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    // Any surface that leans toward up at all can be stood on: there is no slope limit.
    return Hit.IsValidBlockingHit() &&
           static_cast<float>(FVector::DotProduct(Hit.ImpactNormal, CharacterUpDirection)) >= UP_TOLERANCE;
}

bool UZVCharacterMovementComponent::IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const
{
    if (!Hit.bBlockingHit)
    {
        return false;
    }
    if (Hit.bStartPenetrating)
    {
        if (static_cast<float>(FVector::DotProduct(Hit.Normal, CharacterUpDirection)) < UP_TOLERANCE)
        {
            return false;
        }
    }
    else if (!IsWalkable(Hit))
    {
        return false;
    }
    FFindFloorResult FloorResult;
    FindFloor(CapsuleLocation, FloorResult, false, &Hit);
    return FloorResult.IsWalkableFloor();
}

bool UZVCharacterMovementComponent::FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                                   ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                                   const FCollisionQueryParams& Params,
                                                   const FCollisionResponseParams& ResponseParam) const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    if (!bUseFlatBaseForFloorChecks)
    {
        // Unlike the engine's sweep, the capsule's long axis lies on the up axis; being symmetric, one turn
        // serves both signs.
        return World->SweepSingleByChannel(OutHit, Start, End, GetPlaneFrame().GetCapsuleTurn(), TraceChannel,
                                           CollisionShape, Params, ResponseParam);
    }
    // A box inside the capsule, first with its corners on the world axes, then square to them (world Z).
    const float Radius = CollisionShape.GetCapsuleRadius();
    const FCollisionShape Box = FCollisionShape::MakeBox(
        FVector(Radius * FLAT_BASE_BOX_FACTOR, Radius * FLAT_BASE_BOX_FACTOR, CollisionShape.GetCapsuleHalfHeight()));
    if (World->SweepSingleByChannel(OutHit, Start, End, FLAT_BASE_TURNED, TraceChannel, Box, Params, ResponseParam))
    {
        return true;
    }
    OutHit.Reset(1.f, false);
    return World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, TraceChannel, Box, Params, ResponseParam);
}

void UZVCharacterMovementComponent::ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance,
                                                     float SweepDistance, FFindFloorResult& OutFloorResult,
                                                     float SweepRadius, const FHitResult* DownwardSweepResult) const
{
    using namespace CharacterMovementConstants;
    OutFloorResult.Clear();
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);

    // 1. A supplied sweep stands in for ours only when it ran straight down world Z (the engine's own test,
    //    kept for every up direction: under other gravity a fresh sweep is made).
    bool bSkipSweep = false;
    if (DownwardSweepResult && DownwardSweepResult->IsValidBlockingHit() &&
        DownwardSweepResult->TraceStart.Z > DownwardSweepResult->TraceEnd.Z &&
        (DownwardSweepResult->TraceStart - DownwardSweepResult->TraceEnd).SizeSquared2D() <= UP_TOLERANCE &&
        IsWithinEdgeTolerance(DownwardSweepResult->Location, DownwardSweepResult->ImpactPoint, PawnRadius))
    {
        bSkipSweep = true;
        const bool bIsWalkable = IsWalkable(*DownwardSweepResult);
        const float FloorDist = static_cast<float>(CapsuleLocation.Z - DownwardSweepResult->Location.Z);
        OutFloorResult.SetFromSweep(*DownwardSweepResult, FloorDist, bIsWalkable);
        if (bIsWalkable)
        {
            return;
        }
    }

    // 2. The sweep result cannot stand for a line trace longer than itself.
    if (LineDistance > SweepDistance)
    {
        return;
    }

    // 3. Queries on the capsule's channel, ignoring the character itself.
    FCollisionQueryParams QueryParams(FName(TEXT("ComputeFloorDist")), false, CharacterOwner);
    FCollisionResponseParams ResponseParam;
    InitCollisionParams(QueryParams, ResponseParam);
    const ECollisionChannel CollisionChannel = UpdatedPrimitive->GetCollisionObjectType();
    const float MaxPenetrationAdjust = FMath::Max(MAX_FLOOR_DIST, PawnRadius);

    // 4. Sweep along the down direction with a shortened capsule, so that a start on a surface still finds it
    //    and penetrations can be pulled out of; retry narrower when the first contact is at the capsule's side.
    if (!bSkipSweep && SweepDistance > 0.f && SweepRadius > 0.f)
    {
        float ShrinkHeight = (PawnHalfHeight - PawnRadius) * (1.f - FIRST_SWEEP_SHRINK);
        float TraceDist = SweepDistance + ShrinkHeight;
        float Radius = SweepRadius;
        float HalfHeight = PawnHalfHeight - ShrinkHeight;
        FHitResult Hit(1.f);
        bool bBlockingHit = FloorSweepTest(Hit, CapsuleLocation, CapsuleLocation - CharacterUpDirection * TraceDist,
                                           CollisionChannel, FCollisionShape::MakeCapsule(Radius, HalfHeight),
                                           QueryParams, ResponseParam);
        if (bBlockingHit)
        {
            if (Hit.bStartPenetrating || !IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, Radius))
            {
                Radius = FMath::Max(0.f, Radius - SWEEP_EDGE_REJECT_DISTANCE - UP_TOLERANCE);
                if (Radius > UP_TOLERANCE)
                {
                    ShrinkHeight = (PawnHalfHeight - PawnRadius) * (1.f - SECOND_SWEEP_SHRINK);
                    TraceDist = SweepDistance + ShrinkHeight;
                    HalfHeight = FMath::Max(PawnHalfHeight - ShrinkHeight, Radius);
                    Hit.Reset(1.f, false);
                    bBlockingHit = FloorSweepTest(Hit, CapsuleLocation,
                                                  CapsuleLocation - CharacterUpDirection * TraceDist, CollisionChannel,
                                                  FCollisionShape::MakeCapsule(Radius, HalfHeight), QueryParams,
                                                  ResponseParam);
                }
            }
            // The distance may be negative (down to the penetration limit): that pulls us out of penetrations.
            const float SweepResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceDist - ShrinkHeight);
            OutFloorResult.SetFromSweep(Hit, SweepResult, false);
            if (Hit.IsValidBlockingHit() && IsWalkable(Hit) && SweepResult <= SweepDistance)
            {
                OutFloorResult.bWalkableFloor = true;
                return;
            }
        }
    }

    // 5. A sweep that met nothing ends here; one stuck in penetration still gets the line trace.
    if (!OutFloorResult.bBlockingHit && !OutFloorResult.HitResult.bStartPenetrating)
    {
        OutFloorResult.FloorDist = SweepDistance;
        return;
    }

    // 6. Line trace from the capsule's centre along the down direction.
    if (LineDistance > 0.f)
    {
        const float ShrinkHeight = PawnHalfHeight;
        const float TraceDist = LineDistance + ShrinkHeight;
        QueryParams.TraceTag = FName(TEXT("FloorLineTrace"));
        FHitResult Hit(1.f);
        const bool bBlockingHit =
            GetWorld()->LineTraceSingleByChannel(Hit, CapsuleLocation, CapsuleLocation - CharacterUpDirection * TraceDist,
                                                 CollisionChannel, QueryParams, ResponseParam);
        if (bBlockingHit && Hit.Time > 0.f)
        {
            const float LineResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceDist - ShrinkHeight);
            OutFloorResult.bBlockingHit = true;
            if (LineResult <= LineDistance && IsWalkable(Hit))
            {
                OutFloorResult.SetFromLineTrace(Hit, OutFloorResult.FloorDist, LineResult, true);
                return;
            }
        }
    }

    // 7. Nothing acceptable.
    OutFloorResult.bWalkableFloor = false;
}

void UZVCharacterMovementComponent::AdjustFloorHeight()
{
    using namespace CharacterMovementConstants;
    if (!CurrentFloor.IsWalkableFloor())
    {
        return;
    }
    float OldFloorDist = CurrentFloor.FloorDist;
    if (CurrentFloor.bLineTrace)
    {
        // A line-trace floor close under a sweep that found the floor far: adjusting would climb walls.
        if (OldFloorDist < MIN_FLOOR_DIST && CurrentFloor.LineDist >= MIN_FLOOR_DIST)
        {
            return;
        }
        OldFloorDist = CurrentFloor.LineDist;
    }
    if (OldFloorDist >= MIN_FLOOR_DIST && OldFloorDist <= MAX_FLOOR_DIST)
    {
        return;
    }

    // Unlike the engine's routine, the move is along the up direction and measured on the up axis, not Z.
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    const float Sign = Frame.GetUpSign();
    const float InitialCoordinate = Frame.CoordinateOnUpAxis(UpdatedComponent->GetComponentLocation());
    const float AvgFloorDist = (MIN_FLOOR_DIST + MAX_FLOOR_DIST) * 0.5f;
    const float MoveDist = AvgFloorDist - OldFloorDist;
    FHitResult AdjustHit(1.f);
    SafeMoveUpdatedComponent(CharacterUpDirection * MoveDist, UpdatedComponent->GetComponentQuat(), true, AdjustHit);

    const float CurrentCoordinate = Frame.CoordinateOnUpAxis(UpdatedComponent->GetComponentLocation());
    if (!AdjustHit.IsValidBlockingHit())
    {
        CurrentFloor.FloorDist += MoveDist;
    }
    else if (MoveDist > 0.f)
    {
        CurrentFloor.FloorDist += Sign * (CurrentCoordinate - InitialCoordinate);
    }
    else
    {
        CurrentFloor.FloorDist = Sign * (CurrentCoordinate - Frame.CoordinateOnUpAxis(AdjustHit.Location));
        if (IsWalkable(AdjustHit))
        {
            CurrentFloor.SetFromSweep(AdjustHit, CurrentFloor.FloorDist, true);
        }
    }

    // Velocity must not be derived from this move; and the floor must be searched again next time.
    bJustTeleported |= !bMaintainHorizontalGroundVelocity || OldFloorDist < 0.f;
    if (CharacterOwner && CharacterOwner->GetLocalRole() != ROLE_SimulatedProxy)
    {
        bForceNextFloorCheck = true;
    }
}

// Movement-mode change

void UZVCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
    if (!HasValidData())
    {
        return;
    }

    // 1. Nav walking, entered or left (it needs navigation data, so it is never entered here).
    if (MovementMode == MOVE_NavWalking)
    {
        SetGroundMovementMode(MOVE_NavWalking);
        Velocity = GetPlaneFrame().WithoutUp(Velocity);
        SetNavWalkingPhysics(true);
    }
    else if (PreviousMovementMode == MOVE_NavWalking)
    {
        if (MovementMode == DefaultLandMovementMode || IsMovingOnGround())
        {
            if (!TryToLeaveNavWalking())
            {
                return;
            }
        }
        else
        {
            SetNavWalkingPhysics(false);
        }
    }

    // 2. Walking keeps only lateral velocity and stands on the floor below it, along its own down direction.
    if (MovementMode == MOVE_Walking)
    {
        Velocity = GetPlaneFrame().WithoutUp(Velocity);
        bCrouchMaintainsBaseLocation = true;
        SetGroundMovementMode(MovementMode);
        FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false);
        AdjustFloorHeight();
        SetBaseFromFloor(CurrentFloor);
    }
    // 3. Any other mode leaves the floor and the base; a fall takes the base's velocity with it.
    else
    {
        CurrentFloor.Clear();
        bCrouchMaintainsBaseLocation = false;
        if (MovementMode == MOVE_Falling)
        {
            DecayingFormerBaseVelocity = GetImpartedMovementBaseVelocity();
            Velocity += DecayingFormerBaseVelocity;
            // (Root motion, which would take the base velocity too, does not exist in this game.)
            if (!GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling || FormerBaseVelocityDecayHalfLife == 0.f)
            {
                DecayingFormerBaseVelocity = FVector::ZeroVector;
            }
            CharacterOwner->Falling();
        }
        SetBase(nullptr);
        if (MovementMode == MOVE_None)
        {
            StopMovementKeepPathing();
            CharacterOwner->ResetJumpState();
            ClearAccumulatedForces();
        }
    }

    // 4. The character is told last, so content sees the component's work done.
    CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
}

// Rotation toward movement

void UZVCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
    // 1-3. Only with an orientation mode, valid data, and a controller unless physics runs without one.
    if (!(bOrientRotationToMovement || bUseControllerDesiredRotation) || !HasValidData())
    {
        return;
    }
    const AController* Controller = CharacterOwner->GetController();
    if (!Controller && !bRunPhysicsWithNoController)
    {
        return;
    }

    // 4-5. What to face.
    const FRotator CurrentRotation = UpdatedComponent->GetComponentRotation();
    FRotator DeltaRot = GetDeltaRotation(DeltaTime);
    FRotator DesiredRotation = CurrentRotation;
    if (bOrientRotationToMovement)
    {
        DesiredRotation = ComputeOrientToMovementRotation(CurrentRotation, DeltaTime, DeltaRot);
    }
    else if (Controller)
    {
        DesiredRotation = Controller->GetDesiredRotation();
    }
    else if (const AController* OwnerController = Cast<AController>(CharacterOwner->GetOwner()))
    {
        DesiredRotation = OwnerController->GetDesiredRotation();
    }

    // 6. Upright for the up direction: turning about world Z under vertical gravity, about world Y under
    //    sideways gravity, rolled by the up direction's roll.
    if (ShouldRemainVertical())
    {
        const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
        if (Frame.IsVertical())
        {
            DesiredRotation.Pitch = 0.0;
            DesiredRotation.Yaw = FRotator::NormalizeAxis(DesiredRotation.Yaw);
        }
        else
        {
            DesiredRotation.Pitch = FRotator::NormalizeAxis(DesiredRotation.Pitch);
            DesiredRotation.Yaw = 0.0;
        }
        DesiredRotation.Roll = Frame.GetRoll();
    }
    else
    {
        DesiredRotation.Normalize();
    }

    // 7. Nothing to do when every axis is already there (compared after normalisation).
    if (CurrentRotation.Equals(DesiredRotation, ANGLE_TOLERANCE))
    {
        return;
    }

    // 8. Pitch and yaw turn at their rates; the roll is applied whole, so a change of gravity shows at once.
    if (!FMath::IsNearlyEqual(CurrentRotation.Pitch, DesiredRotation.Pitch, static_cast<double>(ANGLE_TOLERANCE)))
    {
        DesiredRotation.Pitch = FMath::FixedTurn(static_cast<float>(CurrentRotation.Pitch),
                                                 static_cast<float>(DesiredRotation.Pitch), static_cast<float>(DeltaRot.Pitch));
    }
    if (!FMath::IsNearlyEqual(CurrentRotation.Yaw, DesiredRotation.Yaw, static_cast<double>(ANGLE_TOLERANCE)))
    {
        DesiredRotation.Yaw = FMath::FixedTurn(static_cast<float>(CurrentRotation.Yaw),
                                               static_cast<float>(DesiredRotation.Yaw), static_cast<float>(DeltaRot.Yaw));
    }

    // 9. A turn in place.
    MoveUpdatedComponent(FVector::ZeroVector, DesiredRotation.Quaternion(), false);
}
