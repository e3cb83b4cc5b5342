#include "ZVCharacterMovementComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Character.h"
#include "GameFramework/MovementBaseUtility.h"
#include "Templates/Casts.h"
#include "ZVCharacter.h"
#include "ZVConsoleVariables.h"

namespace
{
using ZVMovementConstants::UP_TOLERANCE;
/** Squared lengths at or below this are not normalised. */
constexpr float UP_NORMALIZE_TOLERANCE = 1e-8f;

/** Angles within this of their target count as reached, degrees (single precision, compared in double). */
constexpr float ANGLE_TOLERANCE = 1e-3f;
/** A turn that moves the capsule's axis by less than this (unit vectors) leaves its footprint as it was. */
constexpr double CAPSULE_AXIS_TOLERANCE = 1e-6;
/** A floor normal this close to the up direction is the floor itself, not a slope to slide off. */
constexpr float MAX_FLOOR_NORMAL_UP = 0.99999f;
/** The floor sweeps shorten the capsule by (1 - factor) of its straight part: a little, then much. */
constexpr float FIRST_SWEEP_SHRINK = 0.9f;
constexpr float SECOND_SWEEP_SHRINK = 0.1f;
/** The flat-base box fits inside the capsule: its half width is this share of the radius. */
constexpr float FLAT_BASE_BOX_FACTOR = 0.707f;
/** The flat-base box turned 45 degrees about world Z, its corners on the world axes. */
const FQuat FLAT_BASE_TURNED(0.0, 0.0, -0.38268343236508978, 0.92387953251128674);

/** A jump's apex closer than this, seconds, is not worth a sub-step of its own. */
constexpr float MIN_TIME_TO_APEX = 1e-4f;
/** A falling character that moved less than this per second, along world Z (units) and in world X-Y (units
 *  squared), is stuck perched in a ditch. */
constexpr float PERCH_STUCK_Z_SPEED = 0.2f;
constexpr float PERCH_STUCK_XY_SPEED_SQ = 4.f;
/** The perch nudge: a random push of up to half this share of the maximum speed each way in X and Y, and a
 *  lift of this share of the jump speed, at least the minimum lift (units per second). */
constexpr float PERCH_NUDGE_SHARE = 0.25f;
constexpr float PERCH_MIN_LIFT = 1.f;

/** Params as a fresh set with this tag, simple collision and only Ignored ignored, keeping their memory. */
void ResetQueryParams(FCollisionQueryParams& Params, FName TraceTag, const AActor* Ignored)
{
    Params.TraceTag = TraceTag;
    Params.bTraceComplex = false;
    Params.bIgnoreBlocks = false;
    Params.bIgnoreTouches = false;
    Params.IgnoredActors.Reset();
    Params.IgnoredComponents.Reset();
    Params.AddIgnoredActor(Ignored);
}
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

// Walking

bool UZVCharacterMovementComponent::HasOverridingRootMotion() const
{
    return HasAnimRootMotion() || CurrentRootMotion.HasOverrideVelocity();
}

bool UZVCharacterMovementComponent::CanSimulateWalking() const
{
    return CharacterOwner && (CharacterOwner->GetController() || bRunPhysicsWithNoController ||
                              HasOverridingRootMotion() || CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy);
}

bool UZVCharacterMovementComponent::MustJumpFrom(const UPrimitiveComponent* OldBase, bool bZeroDelta)
{
    return bZeroDelta || !OldBase ||
           (!OldBase->IsQueryCollisionEnabled() && MovementBaseUtility::IsDynamicBase(OldBase));
}

void UZVCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
    using namespace CharacterMovementConstants;
    // 1-3. Something to simulate, someone to simulate it for, and a capsule that queries the world.
    if (DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    if (!CanSimulateWalking())
    {
        Acceleration = FVector::ZeroVector;
        Velocity = FVector::ZeroVector;
        return;
    }
    if (!UpdatedPrimitive || !UpdatedPrimitive->IsQueryCollisionEnabled())
    {
        SetMovementMode(MOVE_Walking);
        return;
    }

    // 4. The axes hold for the whole routine: the frame is a reference that the up direction's setter remakes.
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    bJustTeleported = false;
    bool bCheckedFall = false;
    bool bTriedLedgeMove = false;
    float RemainingTime = DeltaTime;

    // 5. Sub-steps.
    while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations && CanSimulateWalking())
    {
        // 5.1
        ++Iterations;
        bJustTeleported = false;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;

        // 5.2 What to go back to.
        UPrimitiveComponent* const OldBase = GetMovementBase();
        const FVector PreviousBaseLocation = OldBase ? OldBase->GetComponentLocation() : FVector::ZeroVector;
        const FVector OldLocation = UpdatedComponent->GetComponentLocation();
        const FFindFloorResult OldFloor = CurrentFloor;

        // 5.3-5.7 The velocity of this sub-step.
        RestorePreAdditiveRootMotionVelocity();
        MaintainHorizontalGroundVelocity(Frame);
        const FVector OldVelocity = Velocity;
        // Unlike the engine's routine, the up-axis component of the acceleration is zeroed, not Z.
        Frame.SetUpComponent(Acceleration, 0.0);
        if (!HasOverridingRootMotion())
        {
            CalcVelocity(TimeTick, GroundFriction, false, GetMaxBrakingDeceleration());
        }
        ApplyRootMotionToVelocity(TimeTick);

        // 5.8 Root motion may have lifted the character off.
        if (IsFalling())
        {
            StartNewPhysics(RemainingTime + TimeTick, Iterations - 1);
            return;
        }

        // 5.9-5.10 The move.
        const FVector MoveVelocity = Velocity;
        const FVector Delta = TimeTick * MoveVelocity;
        const bool bZeroDelta = Delta.IsNearlyZero(UE_KINDA_SMALL_NUMBER);
        FStepDownResult& StepDownResult = StepDownScratch;
        StepDownResult.bComputedFloor = false;
        if (bZeroDelta)
        {
            RemainingTime = 0.f;
        }
        else
        {
            MoveAlongFloor(MoveVelocity, TimeTick, &StepDownResult);
            if (IsFalling())
            {
                // The engine's refund, kept: only the world X-Y part of the distance moved counts.
                const float DesiredDist = static_cast<float>(Delta.Size());
                if (DesiredDist > UE_KINDA_SMALL_NUMBER)
                {
                    const float ActualDist =
                        static_cast<float>((UpdatedComponent->GetComponentLocation() - OldLocation).Size2D());
                    RemainingTime += TimeTick * (1.f - FMath::Min(1.f, ActualDist / DesiredDist));
                }
                StartNewPhysics(RemainingTime, Iterations);
                return;
            }
            if (IsSwimming())
            {
                StartSwimming(OldLocation, OldVelocity, TimeTick, RemainingTime, Iterations);
                return;
            }
        }

        // 5.11 The floor after the move.
        if (StepDownResult.bComputedFloor)
        {
            CurrentFloor = StepDownResult.FloorResult;
        }
        else
        {
            FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, bZeroDelta, nullptr);
        }

        // 5.12 A character that must not walk off ledges sidesteps along the edge, or stops.
        if (!CanWalkOffLedges() && !CurrentFloor.IsWalkableFloor())
        {
            // The ledge move looks along world down for every up direction, as the engine's routine does.
            const FVector LedgeGravDir(0.0, 0.0, -1.0);
            const FVector NewDelta =
                bTriedLedgeMove ? FVector::ZeroVector : GetLedgeMove(OldLocation, Delta, LedgeGravDir);
            if (!NewDelta.IsZero())
            {
                RevertMove(OldLocation, OldBase, PreviousBaseLocation, OldFloor, false);
                bTriedLedgeMove = true;
                Velocity = NewDelta / TimeTick;
                RemainingTime += TimeTick;
                continue;
            }
            const bool bMustJump = MustJumpFrom(OldBase, bZeroDelta);
            if ((bMustJump || !bCheckedFall) && CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation,
                                                          RemainingTime, TimeTick, Iterations, bMustJump))
            {
                return;
            }
            RevertMove(OldLocation, OldBase, PreviousBaseLocation, OldFloor, true);
            break;
        }

        // 5.13 Stand on the floor, pop out of it, or fall.
        if (CurrentFloor.IsWalkableFloor())
        {
            if (ShouldCatchAir(OldFloor, CurrentFloor))
            {
                HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation,
                                      TimeTick);
                if (IsMovingOnGround())
                {
                    StartFalling(Iterations, RemainingTime, TimeTick, Delta, OldLocation);
                }
                return;
            }
            AdjustFloorHeight();
            SetBase(CurrentFloor.HitResult.GetComponent(), CurrentFloor.HitResult.BoneName);
        }
        else if (CurrentFloor.HitResult.bStartPenetrating && RemainingTime <= 0.f)
        {
            // The floor search started inside the floor: pop out of it rather than search lower.
            FHitResult Hit(CurrentFloor.HitResult);
            // Unlike the engine's routine, the pop-out trace runs along the up direction, not world +Z.
            Hit.TraceEnd = Hit.TraceStart + CharacterUpDirection * MAX_FLOOR_DIST;
            const FVector RequestedAdjustment = GetPenetrationAdjustment(Hit);
            ResolvePenetration(RequestedAdjustment, Hit, UpdatedComponent->GetComponentQuat());
            bForceNextFloorCheck = true;
        }
        if (IsSwimming())
        {
            StartSwimming(OldLocation, Velocity, TimeTick, RemainingTime, Iterations);
            return;
        }
        if (!CurrentFloor.IsWalkableFloor() && !CurrentFloor.HitResult.bStartPenetrating)
        {
            const bool bMustJump = bJustTeleported || MustJumpFrom(OldBase, bZeroDelta);
            if ((bMustJump || !bCheckedFall) && CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation,
                                                          RemainingTime, TimeTick, Iterations, bMustJump))
            {
                return;
            }
            bCheckedFall = true;
        }

        // 5.14 The velocity that the move really had.
        if (IsMovingOnGround() && !bJustTeleported && !HasOverridingRootMotion() && TimeTick >= MIN_TICK_TIME)
        {
            Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / TimeTick;
            MaintainHorizontalGroundVelocity(Frame);
        }

        // 5.15 A sub-step that moved nothing would be followed by more of the same.
        if (UpdatedComponent->GetComponentLocation() == OldLocation)
        {
            break;
        }
    }

    // 6.
    if (IsMovingOnGround())
    {
        MaintainHorizontalGroundVelocity(Frame);
    }
}

bool UZVCharacterMovementComponent::IsRampForRetry(const FHitResult& Hit) const
{
    // The engine asks for a hit Normal with world Z above the small number; a ramp here is one whose Normal
    // leans toward the up direction, so that floors, walls and ceilings get the same re-try.
    return Hit.Time > 0.f && static_cast<float>(FVector::DotProduct(Hit.Normal, CharacterUpDirection)) > UP_TOLERANCE &&
           IsWalkable(Hit);
}

void UZVCharacterMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds,
                                                   FStepDownResult* OutStepDownResult)
{
    // 1.
    if (!CurrentFloor.IsWalkableFloor())
    {
        return;
    }

    // 2-4. Unlike the engine's routine, only the lateral axis of the play plane moves the character, not X-Y.
    const FVector Delta = GetPlaneFrame().OnLateralAxis(InVelocity) * DeltaSeconds;
    FHitResult Hit(1.f);
    const FVector RampVector = ComputeGroundMovementDelta(Delta, CurrentFloor.HitResult, CurrentFloor.bLineTrace);
    SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);

    // 5. Started inside something: deflect off it.
    if (Hit.bStartPenetrating)
    {
        HandleImpact(Hit);
        SlideAlongSurface(Delta, 1.f, Hit.Normal, Hit, true);
        if (Hit.bStartPenetrating)
        {
            OnCharacterStuckInGeometry(&Hit);
        }
        return;
    }
    if (!Hit.bBlockingHit)
    {
        return;
    }
    ContinueBlockedFloorMove(Delta, DeltaSeconds, RampVector, Hit, OutStepDownResult);
}

void UZVCharacterMovementComponent::ContinueBlockedFloorMove(const FVector& Delta, float DeltaSeconds,
                                                             FVector RampVector, FHitResult& Hit,
                                                             FStepDownResult* OutStepDownResult)
{
    // 6.1 A ramp: sweep the rest of the move from where the first sweep stopped.
    float LastMoveTimeSlice = DeltaSeconds;
    float PercentTimeApplied = Hit.Time;
    if (IsRampForRetry(Hit))
    {
        const float InitialPercentRemaining = 1.f - PercentTimeApplied;
        RampVector = ComputeGroundMovementDelta(Delta * InitialPercentRemaining, Hit, false);
        LastMoveTimeSlice = InitialPercentRemaining * LastMoveTimeSlice;
        SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
        const float SecondHitPercent = Hit.Time * InitialPercentRemaining;
        PercentTimeApplied = FMath::Clamp(PercentTimeApplied + SecondHitPercent, 0.f, 1.f);
    }

    // 6.2 Still blocked: step up onto it, or slide along it.
    if (!Hit.IsValidBlockingHit())
    {
        return;
    }
    const UPrimitiveComponent* MovementBase = CharacterOwner->GetMovementBase();
    if (CanStepUp(Hit) || (MovementBase && Hit.HitObjectHandle == MovementBase->GetOwner()))
    {
        const FVector PreStepUpLocation = UpdatedComponent->GetComponentLocation();
        // Unlike the engine's routine, the step-up's gravity is against the up direction, not world -Z.
        const FVector GravDir = -CharacterUpDirection;
        if (!StepUp(GravDir, Delta * (1.f - PercentTimeApplied), Hit, OutStepDownResult))
        {
            HandleImpact(Hit, LastMoveTimeSlice, RampVector);
            SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
        }
        else if (!bMaintainHorizontalGroundVelocity)
        {
            bJustTeleported = true;
            const float StepUpTimeSlice = (1.f - PercentTimeApplied) * DeltaSeconds;
            if (!HasOverridingRootMotion() && StepUpTimeSlice >= UE_KINDA_SMALL_NUMBER)
            {
                Velocity = (UpdatedComponent->GetComponentLocation() - PreStepUpLocation) / StepUpTimeSlice;
                // Unlike the engine's routine, the up-axis component is zeroed, not Z.
                GetPlaneFrame().SetUpComponent(Velocity, 0.0);
            }
        }
    }
    else if (Hit.GetComponent() && !Hit.GetComponent()->CanCharacterStepUp(CharacterOwner))
    {
        HandleImpact(Hit, LastMoveTimeSlice, RampVector);
        SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
    }
}

FVector UZVCharacterMovementComponent::ComputeGroundMovementDelta(const FVector& Delta, const FHitResult&,
                                                                  const bool) const
{
    // Unlike the engine's routine, the move is never projected onto a ramp: it stays on the lateral axis and a
    // rising floor is met by the ramp re-try, the step-up or the slide.
    return Delta;
}

// Falling

FVector UZVCharacterMovementComponent::GetFallingLateralAcceleration(float DeltaTime)
{
    // 1. Unlike the engine's routine, the up-axis component is zeroed, not Z.
    FVector FallAcceleration = GetPlaneFrame().WithoutUp(Acceleration);

    // 2-5. Unlike the engine's routine, all three components count in the test for any steering at all (the
    //      lateral axis may be Z).
    if (!HasAnimRootMotion() && FallAcceleration.SizeSquared() > 0.0)
    {
        FallAcceleration = GetAirControl(DeltaTime, AirControl, FallAcceleration);
        FallAcceleration = FallAcceleration.GetClampedToMaxSize(GetMaxAcceleration());
    }
    return FallAcceleration;
}

void UZVCharacterMovementComponent::UpdateFallingLateralVelocity(const FVector& FallAcceleration,
                                                                 const FVector& OldVelocity, float TimeTick,
                                                                 float MaxDecel)
{
    // Unlike the engine's routine, the up-axis component of the velocity is held out, not Z.
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    const FVector SavedAcceleration = Acceleration;
    Acceleration = FallAcceleration;
    Frame.SetUpComponent(Velocity, 0.0);
    CalcVelocity(TimeTick, FallingLateralFriction, false, MaxDecel);
    Frame.SetUpComponent(Velocity, Frame.UpComponent(OldVelocity));
    Acceleration = SavedAcceleration;
}

bool UZVCharacterMovementComponent::SubstepToJumpApex(const FVector& OldVelocityWithRootMotion, float& TimeTick,
                                                      float& RemainingTime, int32& Iterations)
{
    // Unlike the engine's routine, switched by the module's own variable. The apex is on world Z, as in the
    // engine's routine: jumps push along world +Z whatever the up direction.
    if (GZVForceJumpPeakSubstep == 0 || OldVelocityWithRootMotion.Z <= 0.0 || Velocity.Z > 0.0 ||
        NumJumpApexAttempts >= MaxJumpApexAttemptsPerSimulation)
    {
        return false;
    }
    const FVector DerivedAccel = (Velocity - OldVelocityWithRootMotion) / TimeTick;
    if (FMath::IsNearlyZero(DerivedAccel.Z, static_cast<double>(UE_SMALL_NUMBER)))
    {
        return false;
    }
    // A tick already ending at the apex needs no sliver of a sub-step.
    const float TimeToApex = static_cast<float>(-(OldVelocityWithRootMotion.Z / DerivedAccel.Z));
    if (TimeToApex < MIN_TIME_TO_APEX || TimeToApex >= TimeTick)
    {
        return false;
    }
    const FVector ApexVelocity = OldVelocityWithRootMotion + DerivedAccel * TimeToApex;
    Velocity = FVector(ApexVelocity.X, ApexVelocity.Y, 0.0);
    const float TimeToRefund = TimeTick - TimeToApex;
    RemainingTime += TimeToRefund;
    TimeTick = TimeToApex;
    --Iterations;
    ++NumJumpApexAttempts;
    for (FRootMotionSource& Source : CurrentRootMotion.RootMotionSources)
    {
        Source.Time = FMath::Max(0.f, Source.Time - TimeToRefund);
    }
    return true;
}

void UZVCharacterMovementComponent::SetDeflectedVelocity(const FVector& NewVelocity)
{
    if (HasAnimRootMotion() || CurrentRootMotion.HasOverrideVelocityWithIgnoreZAccumulate())
    {
        Velocity = FVector(Velocity.X, Velocity.Y, NewVelocity.Z);
    }
    else
    {
        Velocity = NewVelocity;
    }
}

void UZVCharacterMovementComponent::NudgeOutOfPerch(const FVector& OldLocation, const FVector& OldHitImpactNormal,
                                                    const FQuat& PawnRotation, float TimeTick, FHitResult& Hit)
{
    // On world axes, as in the engine's routine: a ditch inside the perch radius that the fall cannot leave.
    if (GetPerchRadiusThreshold() <= 0.f || Hit.Time != 1.f || OldHitImpactNormal.Z < WalkableFloorZ)
    {
        return;
    }
    const FVector PawnLocation = UpdatedComponent->GetComponentLocation();
    const float ZMovedDist = static_cast<float>(FMath::Abs(PawnLocation.Z - OldLocation.Z));
    const float MovedDist2DSq = static_cast<float>((PawnLocation - OldLocation).SizeSquared2D());
    if (ZMovedDist > PERCH_STUCK_Z_SPEED * TimeTick || MovedDist2DSq > PERCH_STUCK_XY_SPEED_SQ * TimeTick)
    {
        return;
    }
    const float NudgeSpeed = PERCH_NUDGE_SHARE * GetMaxSpeed();
    Velocity.X += NudgeSpeed * (RandomStream.FRand() - 0.5f);
    Velocity.Y += NudgeSpeed * (RandomStream.FRand() - 0.5f);
    Velocity.Z = FMath::Max(JumpZVelocity * PERCH_NUDGE_SHARE, PERCH_MIN_LIFT);
    SafeMoveUpdatedComponent(Velocity * TimeTick, PawnRotation, true, Hit);
}

void UZVCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
    using namespace CharacterMovementConstants;
    // 1.
    if (DeltaTime < MIN_TICK_TIME)
    {
        return;
    }

    // 2-4. Steering for the whole call. Unlike the engine's routine, the up-axis component is zeroed, not Z.
    FVector FallAcceleration = GetFallingLateralAcceleration(DeltaTime);
    GetPlaneFrame().SetUpComponent(FallAcceleration, 0.0);
    const bool bHasLimitedAirControl = ShouldLimitAirControl(DeltaTime, FallAcceleration);
    float RemainingTime = DeltaTime;

    while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations)
    {
        // 5-6.
        ++Iterations;
        float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        const FVector OldLocation = UpdatedComponent->GetComponentLocation();
        const FQuat PawnRotation = UpdatedComponent->GetComponentQuat();
        bJustTeleported = false;

        // 7-8. Steering.
        const FVector OldVelocityWithRootMotion = Velocity;
        RestorePreAdditiveRootMotionVelocity();
        const FVector OldVelocity = Velocity;
        const float MaxDecel = GetMaxBrakingDeceleration();
        if (!HasOverridingRootMotion())
        {
            UpdateFallingLateralVelocity(FallAcceleration, OldVelocity, TimeTick, MaxDecel);
        }

        // 9. Unlike the engine's routine, gravity pulls against the up direction, not along world -Z.
        const FVector Gravity = CharacterUpDirection * GetGravityZ();

        // 10. A held jump may keep gravity off for a while.
        float GravityTime = TimeTick;
        bool bEndingJumpForce = false;
        if (CharacterOwner->JumpForceTimeRemaining > 0.f)
        {
            const float JumpForceTime = FMath::Min(CharacterOwner->JumpForceTimeRemaining, TimeTick);
            GravityTime = bApplyGravityWhileJumping ? TimeTick : FMath::Max(0.f, TimeTick - JumpForceTime);
            CharacterOwner->JumpForceTimeRemaining -= JumpForceTime;
            if (CharacterOwner->JumpForceTimeRemaining <= 0.f)
            {
                CharacterOwner->ResetJumpState();
                bEndingJumpForce = true;
            }
        }

        // 11-14. Gravity, the apex, root motion.
        Velocity = NewFallVelocity(Velocity, Gravity, GravityTime);
        SubstepToJumpApex(OldVelocityWithRootMotion, TimeTick, RemainingTime, Iterations);
        ApplyRootMotionToVelocity(TimeTick);
        DecayFormerBaseVelocity(TimeTick);
        // (The apex is passed on world Z, as in the engine's routine.)
        if (bNotifyApex && Velocity.Z < 0.0)
        {
            bNotifyApex = false;
            NotifyJumpApex();
        }

        // 15-16. The move, by the midpoint rule.
        FVector Adjusted = 0.5f * (OldVelocityWithRootMotion + Velocity) * TimeTick;
        if (bEndingJumpForce && !bApplyGravityWhileJumping)
        {
            // Constant speed while the jump force lasted, then gravity.
            const float NonGravityTime = FMath::Max(0.f, TimeTick - GravityTime);
            Adjusted = OldVelocityWithRootMotion * NonGravityTime +
                       0.5f * (OldVelocityWithRootMotion + Velocity) * GravityTime;
        }
        FHitResult Hit(1.f);
        SafeMoveUpdatedComponent(Adjusted, PawnRotation, true, Hit);

        // 17-19.
        if (!HasValidData())
        {
            return;
        }
        float LastMoveTimeSlice = TimeTick;
        float SubTimeTickRemaining = TimeTick * (1.f - Hit.Time);
        if (IsSwimming())
        {
            RemainingTime += SubTimeTickRemaining;
            StartSwimming(OldLocation, OldVelocity, TimeTick, RemainingTime, Iterations);
            return;
        }

        // 20-29. Something was hit: land on it, or deflect off it.
        if (Hit.bBlockingHit)
        {
            // 21.
            if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
            {
                RemainingTime += SubTimeTickRemaining;
                ProcessLanded(Hit, RemainingTime, Iterations);
                return;
            }

            // 22-23. Deflect by the final velocity, not the integration step; a rim hit may still have a floor.
            Adjusted = Velocity * TimeTick;
            if (!Hit.bStartPenetrating && ShouldCheckForValidLandingSpot(TimeTick, Adjusted, Hit))
            {
                const FVector PawnLocation = UpdatedComponent->GetComponentLocation();
                FFindFloorResult FloorResult;
                FindFloor(PawnLocation, FloorResult, false);
                if (FloorResult.IsWalkableFloor() && IsValidLandingSpot(PawnLocation, FloorResult.HitResult))
                {
                    RemainingTime += SubTimeTickRemaining;
                    ProcessLanded(FloorResult.HitResult, RemainingTime, Iterations);
                    return;
                }
            }

            // 24.
            HandleImpact(Hit, LastMoveTimeSlice, Adjusted);
            if (!HasValidData() || !IsFalling())
            {
                return;
            }

            // 25-26. Air control must not push into what was hit (world Z held out, as in the engine's routine).
            FVector VelocityNoAirControl = OldVelocity;
            FVector AirControlAccel = Acceleration;
            if (bHasLimitedAirControl)
            {
                const FVector SavedAcceleration = Acceleration;
                const FVector SavedVelocity = Velocity;
                Acceleration = FVector::ZeroVector;
                Velocity = OldVelocity;
                Velocity.Z = 0.0;
                CalcVelocity(TimeTick, FallingLateralFriction, false, MaxDecel);
                VelocityNoAirControl = FVector(Velocity.X, Velocity.Y, OldVelocity.Z);
                VelocityNoAirControl = NewFallVelocity(VelocityNoAirControl, Gravity, GravityTime);
                Acceleration = SavedAcceleration;
                Velocity = SavedVelocity;

                AirControlAccel = (Velocity - VelocityNoAirControl) / TimeTick;
                const FVector AirControlDeltaV =
                    LimitAirControl(LastMoveTimeSlice, AirControlAccel, Hit, false) * LastMoveTimeSlice;
                Adjusted = (VelocityNoAirControl + AirControlDeltaV) * LastMoveTimeSlice;
            }

            // 27-28. Slide along the surface, with the velocity of the slide.
            const FVector OldHitNormal = Hit.Normal;
            const FVector OldHitImpactNormal = Hit.ImpactNormal;
            FVector Delta = ComputeSlideVector(Adjusted, 1.f - Hit.Time, OldHitNormal, Hit);
            // Unlike the engine's routine, a simulated base's contact velocity is used with no console switch.
            const UPrimitiveComponent* HitComponent = Hit.GetComponent();
            // (A simulated base is one that simulates physics, as the engine's test has it.)
            if (!Velocity.IsNearlyZero(UE_KINDA_SMALL_NUMBER) && HitComponent && HitComponent->IsSimulatingPhysics())
            {
                const FVector ContactVelocity =
                    MovementBaseUtility::GetMovementBaseVelocity(HitComponent, NAME_None) +
                    MovementBaseUtility::GetMovementBaseTangentialVelocity(HitComponent, NAME_None, Hit.ImpactPoint);
                SetDeflectedVelocity(Velocity - Hit.ImpactNormal *
                                                    FVector::DotProduct(Velocity - ContactVelocity, Hit.ImpactNormal));
            }
            else if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && !bJustTeleported)
            {
                SetDeflectedVelocity(Delta / SubTimeTickRemaining);
            }

            // 29. The deflected move; a second surface ends it.
            if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && FVector::DotProduct(Delta, Adjusted) > 0.0)
            {
                SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
                if (Hit.bBlockingHit)
                {
                    // 29.1-29.3
                    LastMoveTimeSlice = SubTimeTickRemaining;
                    SubTimeTickRemaining = SubTimeTickRemaining * (1.f - Hit.Time);
                    if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
                    {
                        RemainingTime += SubTimeTickRemaining;
                        ProcessLanded(Hit, RemainingTime, Iterations);
                        return;
                    }
                    HandleImpact(Hit, LastMoveTimeSlice, Delta);
                    if (!HasValidData() || !IsFalling())
                    {
                        return;
                    }

                    // 29.4-29.7 Slide between the two surfaces, as if the last move had no air control (the
                    //           second surface judged on world Z, as in the engine's routine).
                    if (bHasLimitedAirControl && Hit.Normal.Z > VERTICAL_SLOPE_NORMAL_Z)
                    {
                        const FVector LastMoveNoAirControl = VelocityNoAirControl * LastMoveTimeSlice;
                        Delta = ComputeSlideVector(LastMoveNoAirControl, 1.f, OldHitNormal, Hit);
                    }
                    TwoWallAdjust(Delta, Hit, OldHitNormal);
                    if (bHasLimitedAirControl)
                    {
                        const FVector AirControlDeltaV =
                            LimitAirControl(SubTimeTickRemaining, AirControlAccel, Hit, false) * SubTimeTickRemaining;
                        // Never back into the first surface.
                        if (FVector::DotProduct(AirControlDeltaV, OldHitNormal) > 0.0)
                        {
                            Delta += AirControlDeltaV * SubTimeTickRemaining;
                        }
                    }
                    if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && !bJustTeleported)
                    {
                        SetDeflectedVelocity(Delta / SubTimeTickRemaining);
                    }

                    // 29.8 A ditch between two slopes, neither of them walkable (world Z).
                    const bool bDitch = OldHitImpactNormal.Z > 0.0 && Hit.ImpactNormal.Z > 0.0 &&
                                        FMath::Abs(Delta.Z) <= UE_KINDA_SMALL_NUMBER &&
                                        FVector::DotProduct(Hit.ImpactNormal, OldHitImpactNormal) < 0.0;

                    // 29.9-29.10 Move; stuck, side-step in the world X-Y plane.
                    SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
                    if (Hit.Time == 0.f)
                    {
                        FVector SideDelta = (OldHitNormal + Hit.ImpactNormal).GetSafeNormal2D();
                        if (SideDelta.IsNearlyZero(UE_KINDA_SMALL_NUMBER))
                        {
                            SideDelta = FVector(OldHitNormal.Y, -OldHitNormal.X, 0.0).GetSafeNormal();
                        }
                        SafeMoveUpdatedComponent(SideDelta, PawnRotation, true, Hit);
                    }

                    // 29.11-29.12 Wedged: land with no time left; perched in a ditch: nudge out.
                    if (bDitch || IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit) || Hit.Time == 0.f)
                    {
                        RemainingTime = 0.f;
                        ProcessLanded(Hit, RemainingTime, Iterations);
                        return;
                    }
                    NudgeOutOfPerch(OldLocation, OldHitImpactNormal, PawnRotation, TimeTick, Hit);
                }
            }
        }

        // 30. The engine's cut of a tiny world X-Y speed, kept: under sideways gravity it can stop the fall itself.
        if (Velocity.SizeSquared2D() <= MIN_XY_FALLING_SPEED_SQ)
        {
            Velocity.X = 0.0;
            Velocity.Y = 0.0;
        }
    }
}

// Ground velocity, input and slides

void UZVCharacterMovementComponent::TurnVelocityOntoLateralPlane()
{
    const FZVPlayPlaneFrame& Frame = GetPlaneFrame();
    if (bMaintainHorizontalGroundVelocity)
    {
        Velocity = Frame.WithoutUp(Velocity);
        return;
    }
    // Keep the speed, turned onto the lateral plane.
    const double Speed = Velocity.Size();
    Velocity = Frame.WithoutUp(Velocity).GetSafeNormal(UP_NORMALIZE_TOLERANCE) * Speed;
}

inline bool UZVCharacterMovementComponent::FInputAcceleration::IsFor(const FVector& InInput, const FVector& InUp,
                                                                     float InMaxAcceleration, bool bInConstrained) const
{
    return bMade && bConstrained == bInConstrained && IsSameBits(Input, InInput) && IsSameBits(Up, InUp) &&
           IsSameBits(MaxAcceleration, InMaxAcceleration);
}

void UZVCharacterMovementComponent::ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds)
{
    CharacterOwner->CheckJumpInput(DeltaSeconds);
    // What the input gives depends only on these, taken after the jump check, which may start a fall.
    const bool bConstrained = IsMovingOnGround() || IsFalling();
    FInputAcceleration& Last = LastInputAcceleration;
    if (!Last.IsFor(InputVector, CharacterUpDirection, MaxAcceleration, bConstrained))
    {
        Acceleration = ScaleInputAcceleration(ConstrainInputAcceleration(InputVector));
        AnalogInputModifier = ComputeAnalogInputModifier();
        Last = {InputVector, CharacterUpDirection, MaxAcceleration, bConstrained, true, Acceleration, AnalogInputModifier};
    }
    else
    {
        Acceleration = Last.Acceleration;
        AnalogInputModifier = Last.AnalogInputModifier;
    }
    PerformMovement(DeltaSeconds);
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

inline bool UZVCharacterMovementComponent::FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End,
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
    // A floor sweep below writes the whole hit (or clears it after a miss): the hit is cleared here only without
    // one.
    const bool bFloorSweep = LineDistance <= SweepDistance && SweepDistance > 0.f && SweepRadius > 0.f;
    if (bFloorSweep)
    {
        OutFloorResult.ClearAllButHit();
    }
    else
    {
        OutFloorResult.Clear();
    }
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);

    // 1. A supplied sweep stands in for ours only when it ran straight down world Z (the engine's own test,
    //    kept for every up direction: under other gravity a fresh sweep is made).
    bool bSkipSweep = false;
    if (DownwardSweepResult && DownwardSweepResult->IsValidBlockingHit() &&
        DownwardSweepResult->TraceStart.Z > DownwardSweepResult->TraceEnd.Z &&
        (DownwardSweepResult->TraceStart - DownwardSweepResult->TraceEnd).SizeSquared2D() <= UE_KINDA_SMALL_NUMBER &&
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
    // The scene-query labels are made once: a name made from text looks its text up in the name table.
    static const FName FloorSweepTag(TEXT("ComputeFloorDist"));
    static const FName FloorLineTraceTag(TEXT("FloorLineTrace"));
    FCollisionQueryParams& QueryParams = FloorQueryParams;
    ResetQueryParams(QueryParams, FloorSweepTag, CharacterOwner);
    FCollisionResponseParams ResponseParam;
    InitCollisionParams(QueryParams, ResponseParam);
    const ECollisionChannel CollisionChannel = UpdatedPrimitive->GetCollisionObjectType();
    const float MaxPenetrationAdjust = FMath::Max(MAX_FLOOR_DIST, PawnRadius);

    // 4. Sweep along the down direction with a shortened capsule, so that a start on a surface still finds it
    //    and penetrations can be pulled out of; retry narrower when the first contact is at the capsule's side.
    if (bFloorSweep && !bSkipSweep)
    {
        float ShrinkHeight = (PawnHalfHeight - PawnRadius) * (1.f - FIRST_SWEEP_SHRINK);
        float TraceDist = SweepDistance + ShrinkHeight;
        float Radius = SweepRadius;
        float HalfHeight = PawnHalfHeight - ShrinkHeight;
        // The sweep writes straight into the result's hit.
        FHitResult& Hit = OutFloorResult.HitResult;
        bool bBlockingHit = FloorSweepTest(Hit, CapsuleLocation, CapsuleLocation - CharacterUpDirection * TraceDist,
                                           CollisionChannel, FCollisionShape::MakeCapsule(Radius, HalfHeight),
                                           QueryParams, ResponseParam);
        if (bBlockingHit)
        {
            if (Hit.bStartPenetrating || !IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, Radius))
            {
                Radius = FMath::Max(0.f, Radius - SWEEP_EDGE_REJECT_DISTANCE - UE_KINDA_SMALL_NUMBER);
                if (Radius > UE_KINDA_SMALL_NUMBER)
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
        else
        {
            Hit.Reset(1.f, false);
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
        QueryParams.TraceTag = FloorLineTraceTag;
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
    MoveIntoFloorBand(OldFloorDist);
}

void UZVCharacterMovementComponent::MoveIntoFloorBand(float OldFloorDist)
{
    using namespace CharacterMovementConstants;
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
        // Unlike the engine's routine, the ground mode goes through its setter and the up-axis component of
        // the velocity is zeroed, not Z.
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
        // Unlike the engine's routine, the up-axis component is zeroed (not Z), first of the walking steps.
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
            // Additive root motion is taken out of the velocity again before the next step: its saved velocity
            // must carry the base's velocity too.
            if (bMovementInProgress && CurrentRootMotion.HasAdditiveVelocity())
            {
                CurrentRootMotion.LastPreAdditiveVelocity += DecayingFormerBaseVelocity;
            }
            // Unlike the engine's routine, the module's own switch decides whether the base's velocity decays.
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

inline bool UZVCharacterMovementComponent::FReachedFacing::IsFor(const FQuat& InRotation,
                                                                const FVector& InAcceleration, const FVector& InUp,
                                                                bool bInRemainVertical) const
{
    return bReached && bRemainVertical == bInRemainVertical && IsSameBits(Rotation, InRotation) &&
           IsSameBits(Acceleration, InAcceleration) && IsSameBits(Up, InUp);
}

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

    // A character that already faced along this same acceleration, turned as it is now and upright in the same
    // way, would only find again that it has nothing to turn.
    const FQuat CurrentQuat = UpdatedComponent->GetComponentQuat();
    const bool bRemainVertical = ShouldRemainVertical();
    if (bOrientRotationToMovement && ReachedFacing.IsFor(CurrentQuat, Acceleration, CharacterUpDirection, bRemainVertical))
    {
        return;
    }
    TurnTowardDesiredRotation(DeltaTime, Controller, CurrentQuat, bRemainVertical);
}

void UZVCharacterMovementComponent::TurnTowardDesiredRotation(float DeltaTime, const AController* Controller,
                                                              const FQuat& CurrentQuat, bool bRemainVertical)
{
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
    if (bRemainVertical)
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
        if (bOrientRotationToMovement)
        {
            ReachedFacing = {CurrentQuat, Acceleration, CharacterUpDirection, bRemainVertical};
        }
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
    const FVector OldAxis = UpdatedComponent->GetComponentQuat().GetAxisZ();
    const FQuat NewRotation = DesiredRotation.Quaternion();
    MoveUpdatedComponent(FVector::ZeroVector, NewRotation, false);

    // 10. Unlike the engine's routine, a turn that moves the capsule's axis is pushed out of what it then
    //     overlaps: in the play plane a yaw that leans a rolled capsule's axis out of the plane, or back into it,
    //     changes the capsule's footprint, which a turn about its own axis never does.
    if (!NewRotation.GetAxisZ().Equals(OldAxis, CAPSULE_AXIS_TOLERANCE))
    {
        ResolveTurnPenetration(NewRotation);
    }
}

void UZVCharacterMovementComponent::ResolveTurnPenetration(const FQuat& NewRotation)
{
    const UWorld* World = GetWorld();
    if (!World || !UpdatedPrimitive)
    {
        return;
    }
    const FVector At = UpdatedComponent->GetComponentLocation();
    FCollisionQueryParams Params(SCENE_QUERY_STAT(TurnPenetration), false, CharacterOwner);
    FCollisionResponseParams ResponseParam;
    InitCollisionParams(Params, ResponseParam);
    FHitResult Hit;
    if (World->SweepSingleByChannel(Hit, At, At, NewRotation, UpdatedPrimitive->GetCollisionObjectType(),
                                    UpdatedPrimitive->GetCollisionShape(), Params, ResponseParam) &&
        Hit.bStartPenetrating)
    {
        ResolvePenetration(GetPenetrationAdjustment(Hit), Hit, NewRotation);
    }
}
