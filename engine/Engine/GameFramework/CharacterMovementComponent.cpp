#include "GameFramework/CharacterMovementComponent.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementConsoleVariables.h"
#include "GameFramework/Controller.h"
#include "GameFramework/MovementBaseUtility.h"
#include "GameFramework/PhysicsVolume.h"
#include "Misc/NotProvided.h"
#include "Templates/Casts.h"

using namespace CharacterMovementConstants;

// Floor results

void FFindFloorResult::Clear()
{
    bBlockingHit = false;
    bWalkableFloor = false;
    bLineTrace = false;
    FloorDist = 0.f;
    LineDist = 0.f;
    HitResult.Reset(1.f, false);
}

void FFindFloorResult::SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
{
    bBlockingHit = InHit.IsValidBlockingHit();
    bWalkableFloor = bIsWalkableFloor;
    bLineTrace = false;
    FloorDist = InSweepFloorDist;
    LineDist = 0.f;
    HitResult = InHit;
}

void FFindFloorResult::SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist,
                                        bool bIsWalkableFloor)
{
    // The line trace refines a sweep's floor: it needs one, and it keeps where the sweep touched.
    if (!HitResult.bBlockingHit || !InHit.bBlockingHit)
    {
        return;
    }
    const FHitResult OldHit = HitResult;
    HitResult = InHit;
    HitResult.Time = OldHit.Time;
    HitResult.ImpactPoint = OldHit.ImpactPoint;
    HitResult.Location = OldHit.Location;
    HitResult.TraceStart = OldHit.TraceStart;
    HitResult.TraceEnd = OldHit.TraceEnd;
    bLineTrace = true;
    FloorDist = InSweepFloorDist;
    LineDist = InLineDist;
    bWalkableFloor = bIsWalkableFloor;
}

// Construction and the frame

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

bool UCharacterMovementComponent::HasValidData() const
{
    return UpdatedComponent && IsValid(CharacterOwner);
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    const FVector InputVector = ConsumeInputVector();
    if (!HasValidData())
    {
        return;
    }
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (CharacterOwner->GetController() || bRunPhysicsWithNoController)
    {
        ControlledCharacterMove(InputVector, DeltaTime);
    }
}

void UCharacterMovementComponent::ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds)
{
    CharacterOwner->CheckJumpInput(DeltaSeconds);
    Acceleration = ScaleInputAcceleration(ConstrainInputAcceleration(InputVector));
    AnalogInputModifier = ComputeAnalogInputModifier();
    PerformMovement(DeltaSeconds);
}

void UCharacterMovementComponent::PerformMovement(float DeltaSeconds)
{
    if (!HasValidData())
    {
        return;
    }
    if (MovementMode == MOVE_None || UpdatedComponent->Mobility != EComponentMobility::Movable)
    {
        ClearAccumulatedForces();
        return;
    }
    MaybeUpdateBasedMovement(DeltaSeconds);
    ClearAccumulatedForces();
    // The jump request is cleared before the physics, so that what happens in it may request the next one.
    CharacterOwner->ClearJumpInput(DeltaSeconds);
    NumJumpApexAttempts = 0;
    StartNewPhysics(DeltaSeconds, 0);
    if (!HasValidData())
    {
        return;
    }
    PhysicsRotation(DeltaSeconds);
    UpdateComponentVelocity();
    SaveBaseLocation();
}

void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
    if (DeltaTime < MIN_TICK_TIME || Iterations >= MaxSimulationIterations || !HasValidData())
    {
        return;
    }
    const bool bSavedMovementInProgress = bMovementInProgress;
    bMovementInProgress = true;
    switch (MovementMode)
    {
    case MOVE_None: break;
    case MOVE_Walking: PhysWalking(DeltaTime, Iterations); break;
    case MOVE_NavWalking: PhysNavWalking(DeltaTime, Iterations); break;
    case MOVE_Falling: PhysFalling(DeltaTime, Iterations); break;
    case MOVE_Flying: PhysFlying(DeltaTime, Iterations); break;
    case MOVE_Swimming: PhysSwimming(DeltaTime, Iterations); break;
    case MOVE_Custom: PhysCustom(DeltaTime, Iterations); break;
    default: SetMovementMode(MOVE_None); break;
    }
    bMovementInProgress = bSavedMovementInProgress;
}

float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        // Halve what is left near the end, so that the last step is not a sliver.
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(MIN_TICK_TIME, RemainingTime);
}

// Movement modes

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    if (NewMovementMode != MOVE_Custom)
    {
        NewCustomMode = 0;
    }
    // Nav walking needs navigation data, which this engine layer has none of.
    if (NewMovementMode == MOVE_NavWalking)
    {
        NewMovementMode = MOVE_Walking;
    }
    if (MovementMode == NewMovementMode && (NewMovementMode != MOVE_Custom || NewCustomMode == CustomMovementMode))
    {
        return;
    }
    const EMovementMode PrevMovementMode = MovementMode;
    const uint8 PrevCustomMode = CustomMovementMode;
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    // A mode may be set before there is anything to move, for example at start-up.
    if (!HasValidData())
    {
        return;
    }
    OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::SetGroundMovementMode(EMovementMode NewGroundMovementMode)
{
    if (NewGroundMovementMode != MOVE_Walking && NewGroundMovementMode != MOVE_NavWalking)
    {
        return;
    }
    GroundMovementMode = NewGroundMovementMode;
    // A character already on the ground switches to the other ground mode when that is the one chosen.
    if (IsMovingOnGround() && MovementMode != NewGroundMovementMode)
    {
        SetMovementMode(NewGroundMovementMode);
    }
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
    if (CharacterOwner && MovementMode == DefaultLandMovementMode)
    {
        return;
    }
    const double SavedVelocityZ = Velocity.Z;
    SetMovementMode(DefaultLandMovementMode);
    // Walking that found nothing to stand on falls at once, keeping its vertical speed.
    if (MovementMode == MOVE_Walking && !GetMovementBase())
    {
        Velocity.Z = SavedVelocityZ;
        SetMovementMode(MOVE_Falling);
    }
}

void UCharacterMovementComponent::DisableMovement()
{
    SetMovementMode(MOVE_None);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
    if (!HasValidData())
    {
        return;
    }
    if (MovementMode == MOVE_Walking)
    {
        // Walking keeps only lateral velocity and stands on a walkable floor, its base.
        Velocity.Z = 0.0;
        bCrouchMaintainsBaseLocation = true;
        GroundMovementMode = MovementMode;
        FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false);
        AdjustFloorHeight();
        SetBaseFromFloor(CurrentFloor);
    }
    else
    {
        CurrentFloor.Clear();
        bCrouchMaintainsBaseLocation = false;
        if (MovementMode == MOVE_Falling)
        {
            DecayingFormerBaseVelocity = GetImpartedMovementBaseVelocity();
            Velocity += DecayingFormerBaseVelocity;
            if (!CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling ||
                FormerBaseVelocityDecayHalfLife == 0.f)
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
    CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
}

void UCharacterMovementComponent::SetNavWalkingPhysics(bool)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::SetNavWalkingPhysics");
}

bool UCharacterMovementComponent::TryToLeaveNavWalking()
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::TryToLeaveNavWalking");
}

// Input and the jump

FVector UCharacterMovementComponent::ConstrainInputAcceleration(const FVector& InputAcceleration) const
{
    if (InputAcceleration.Z != 0.0 && (IsMovingOnGround() || IsFalling()))
    {
        return FVector(InputAcceleration.X, InputAcceleration.Y, 0.0);
    }
    return InputAcceleration;
}

FVector UCharacterMovementComponent::ScaleInputAcceleration(const FVector& InputAcceleration) const
{
    return GetMaxAcceleration() * InputAcceleration.GetClampedToMaxSize(1.0);
}

float UCharacterMovementComponent::ComputeAnalogInputModifier() const
{
    const float MaxAccel = GetMaxAcceleration();
    if (Acceleration.SizeSquared() > 0.0 && MaxAccel > UE_SMALL_NUMBER)
    {
        return FMath::Clamp(static_cast<float>(Acceleration.Size()) / MaxAccel, 0.f, 1.f);
    }
    return 0.f;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
    case MOVE_Falling: return MaxWalkSpeed;
    case MOVE_Swimming: return MaxSwimSpeed;
    case MOVE_Flying: return MaxFlySpeed;
    case MOVE_Custom: return MaxCustomMovementSpeed;
    default: return 0.f;
    }
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return Super::GetGravityZ() * GravityScale;
}

bool UCharacterMovementComponent::DoJump(bool)
{
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    Velocity.Z = FMath::Max<double>(Velocity.Z, JumpZVelocity);
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::ClearAccumulatedForces()
{
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
    PendingLaunchVelocity = FVector::ZeroVector;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    Super::StopMovementImmediately();
    Acceleration = FVector::ZeroVector;
}

void UCharacterMovementComponent::StopMovementKeepPathing()
{
    Velocity = FVector::ZeroVector;
    Acceleration = FVector::ZeroVector;
    UpdateComponentVelocity();
}

// Routines of the game's subclass

void UCharacterMovementComponent::PhysWalking(float, int32)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::PhysWalking");
}

void UCharacterMovementComponent::PhysNavWalking(float, int32)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::PhysNavWalking");
}

void UCharacterMovementComponent::PhysFalling(float, int32)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::PhysFalling");
}

void UCharacterMovementComponent::PhysFlying(float, int32)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::PhysFlying");
}

void UCharacterMovementComponent::PhysSwimming(float, int32)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::PhysSwimming");
}

void UCharacterMovementComponent::PhysCustom(float, int32)
{
}

void UCharacterMovementComponent::MaintainHorizontalGroundVelocity()
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::MaintainHorizontalGroundVelocity");
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
    if (!(bOrientRotationToMovement || bUseControllerDesiredRotation) || !HasValidData())
    {
        return;
    }
    if (!CharacterOwner->GetController() && !bRunPhysicsWithNoController)
    {
        return;
    }
    const FRotator CurrentRotation = UpdatedComponent->GetComponentRotation();
    FRotator DeltaRot = GetDeltaRotation(DeltaTime);
    FRotator DesiredRotation = CurrentRotation;
    if (bOrientRotationToMovement)
    {
        DesiredRotation = ComputeOrientToMovementRotation(CurrentRotation, DeltaTime, DeltaRot);
    }
    else if (const AController* Controller = CharacterOwner->GetController())
    {
        DesiredRotation = Controller->GetDesiredRotation();
    }
    else if (const AController* OwnerController = Cast<AController>(CharacterOwner->GetOwner()))
    {
        DesiredRotation = OwnerController->GetDesiredRotation();
    }

    if (ShouldRemainVertical())
    {
        DesiredRotation.Pitch = 0.0;
        DesiredRotation.Yaw = FRotator::NormalizeAxis(DesiredRotation.Yaw);
        DesiredRotation.Roll = 0.0;
    }
    else
    {
        DesiredRotation.Normalize();
    }

    // Turn only when some axis is off by more than the tolerance.
    constexpr float AngleTolerance = 1e-3f;
    if (CurrentRotation.Equals(DesiredRotation, AngleTolerance))
    {
        return;
    }
    if (!FMath::IsNearlyEqual(CurrentRotation.Pitch, DesiredRotation.Pitch, AngleTolerance))
    {
        DesiredRotation.Pitch = FMath::FixedTurn(static_cast<float>(CurrentRotation.Pitch),
                                                 static_cast<float>(DesiredRotation.Pitch), static_cast<float>(DeltaRot.Pitch));
    }
    if (!FMath::IsNearlyEqual(CurrentRotation.Yaw, DesiredRotation.Yaw, AngleTolerance))
    {
        DesiredRotation.Yaw = FMath::FixedTurn(static_cast<float>(CurrentRotation.Yaw),
                                               static_cast<float>(DesiredRotation.Yaw), static_cast<float>(DeltaRot.Yaw));
    }
    if (!FMath::IsNearlyEqual(CurrentRotation.Roll, DesiredRotation.Roll, AngleTolerance))
    {
        DesiredRotation.Roll = FMath::FixedTurn(static_cast<float>(CurrentRotation.Roll),
                                                static_cast<float>(DesiredRotation.Roll), static_cast<float>(DeltaRot.Roll));
    }
    MoveUpdatedComponent(FVector::ZeroVector, DesiredRotation.Quaternion(), false);
}

float UCharacterMovementComponent::GetAxisDeltaRotation(float InAxisRotationRate, float DeltaTime)
{
    // A negative rate turns at once.
    return InAxisRotationRate >= 0.f ? FMath::Min(InAxisRotationRate * DeltaTime, 360.f) : 360.f;
}

FRotator UCharacterMovementComponent::GetDeltaRotation(float DeltaTime) const
{
    return FRotator(GetAxisDeltaRotation(static_cast<float>(RotationRate.Pitch), DeltaTime),
                    GetAxisDeltaRotation(static_cast<float>(RotationRate.Yaw), DeltaTime),
                    GetAxisDeltaRotation(static_cast<float>(RotationRate.Roll), DeltaTime));
}

FRotator UCharacterMovementComponent::ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime,
                                                                      FRotator& DeltaRotation) const
{
    if (Acceleration.SizeSquared() < UE_KINDA_SMALL_NUMBER)
    {
        // No acceleration: keep facing as now (this engine layer has no path following to face along).
        return CurrentRotation;
    }
    return Acceleration.GetSafeNormal().Rotation();
}

bool UCharacterMovementComponent::ShouldRemainVertical() const
{
    return IsMovingOnGround() || IsFalling();
}

// Base

UPrimitiveComponent* UCharacterMovementComponent::GetMovementBase() const
{
    return CharacterOwner ? CharacterOwner->GetMovementBase() : nullptr;
}

void UCharacterMovementComponent::SetBase(UPrimitiveComponent* NewBase, FName BoneName, bool bNotifyActor)
{
    if (CharacterOwner)
    {
        CharacterOwner->SetBase(NewBase, NewBase ? BoneName : NAME_None, bNotifyActor);
    }
}

void UCharacterMovementComponent::SetBaseFromFloor(const FFindFloorResult& FloorResult)
{
    if (FloorResult.IsWalkableFloor())
    {
        SetBase(FloorResult.HitResult.GetComponent(), FloorResult.HitResult.BoneName);
    }
    else
    {
        SetBase(nullptr);
    }
}

FVector UCharacterMovementComponent::GetImpartedMovementBaseVelocity() const
{
    FVector Result = FVector::ZeroVector;
    const UPrimitiveComponent* MovementBase = GetMovementBase();
    if (!CharacterOwner || !MovementBaseUtility::IsDynamicBase(MovementBase))
    {
        return Result;
    }
    const FName BoneName = CharacterOwner->GetBasedMovement().BoneName;
    FVector BaseVelocity = MovementBaseUtility::GetMovementBaseVelocity(MovementBase, BoneName);
    if (bImpartBaseAngularVelocity)
    {
        // The turning base carries the character's feet: one scaled half height below its centre, on world Z.
        const FVector CharacterBasePosition =
            UpdatedComponent->GetComponentLocation() -
            FVector(0.0, 0.0, CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
        BaseVelocity += MovementBaseUtility::GetMovementBaseTangentialVelocity(MovementBase, BoneName,
                                                                               CharacterBasePosition);
    }
    Result.X = bImpartBaseVelocityX ? BaseVelocity.X : 0.0;
    Result.Y = bImpartBaseVelocityY ? BaseVelocity.Y : 0.0;
    Result.Z = bImpartBaseVelocityZ ? BaseVelocity.Z : 0.0;
    return Result;
}

void UCharacterMovementComponent::SaveBaseLocation()
{
    if (!HasValidData())
    {
        return;
    }
    const UPrimitiveComponent* MovementBase = GetMovementBase();
    if (MovementBaseUtility::UseRelativeLocation(MovementBase))
    {
        MovementBaseUtility::GetMovementBaseTransform(MovementBase, CharacterOwner->GetBasedMovement().BoneName,
                                                      OldBaseLocation, OldBaseQuat);
    }
}

void UCharacterMovementComponent::MaybeUpdateBasedMovement(float)
{
    if (!HasValidData())
    {
        return;
    }
    UPrimitiveComponent* MovementBase = GetMovementBase();
    if (!MovementBaseUtility::UseRelativeLocation(MovementBase))
    {
        return;
    }
    if (!IsValid(MovementBase) || !IsValid(MovementBase->GetOwner()))
    {
        SetBase(nullptr);
        return;
    }
    FVector NewBaseLocation;
    FQuat NewBaseQuat;
    if (!MovementBaseUtility::GetMovementBaseTransform(MovementBase, CharacterOwner->GetBasedMovement().BoneName,
                                                       NewBaseLocation, NewBaseQuat))
    {
        return;
    }
    const bool bRotationChanged = !OldBaseQuat.Equals(NewBaseQuat, 1e-8);
    if (!bRotationChanged && OldBaseLocation == NewBaseLocation)
    {
        return;
    }
    // The character's feet keep their place in the base's frame: move them where the base took that place.
    const float HalfHeight = CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    const FVector BaseOffset(0.0, 0.0, HalfHeight);
    const FVector Location = UpdatedComponent->GetComponentLocation();
    const FVector LocalBasePosition = OldBaseQuat.UnrotateVector(Location - BaseOffset - OldBaseLocation);
    const FVector NewWorldPosition = NewBaseQuat.RotateVector(LocalBasePosition) + NewBaseLocation + BaseOffset;
    FVector DeltaPosition = NewWorldPosition - Location;
    const FVector BaseMoveDelta = NewBaseLocation - OldBaseLocation;
    // Skip the round trip's rounding on axes the base did not move along.
    if (!bRotationChanged && BaseMoveDelta.X == 0.0 && BaseMoveDelta.Y == 0.0)
    {
        DeltaPosition.X = 0.0;
        DeltaPosition.Y = 0.0;
    }
    // The base itself must not block the move that follows it.
    const EMoveComponentFlags SavedFlags = MoveComponentFlags;
    MoveComponentFlags = EMoveComponentFlags(MoveComponentFlags | MOVECOMP_IgnoreBases);
    FHitResult MoveOnBaseHit(1.f);
    MoveUpdatedComponent(DeltaPosition, UpdatedComponent->GetComponentQuat(), true, &MoveOnBaseHit);
    MoveComponentFlags = SavedFlags;
}

// Moves against the world

float UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal,
                                                     FHitResult& Hit, bool bHandleImpact)
{
    if (!Hit.bBlockingHit)
    {
        return 0.f;
    }
    FVector Normal = InNormal;
    if (IsMovingOnGround())
    {
        if (Normal.Z > 0.0)
        {
            // Not pushed up a surface we cannot walk on.
            if (!IsWalkable(Hit))
            {
                Normal = Normal.GetSafeNormal2D();
            }
        }
        else if (Normal.Z < -UE_KINDA_SMALL_NUMBER && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
        {
            // Not pushed down into the floor by a hit on the top of the capsule.
            // A floor this close to level (the engine's DELTA) never takes over the normal.
            constexpr double LevelFloorTolerance = 0.00001;
            const FVector FloorNormal = CurrentFloor.HitResult.Normal;
            const bool bFloorOpposedToMovement = (Delta | FloorNormal) < 0.0 && FloorNormal.Z < 1.0 - LevelFloorTolerance;
            if (bFloorOpposedToMovement)
            {
                Normal = FloorNormal;
            }
            Normal = Normal.GetSafeNormal2D();
        }
    }
    return Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact);
}

FVector UCharacterMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                                        const FHitResult& Hit) const
{
    const FVector SlideResult = Super::ComputeSlideVector(Delta, Time, Normal, Hit);
    if (!IsFalling() || SlideResult.Z <= 0.0)
    {
        return SlideResult;
    }
    // Slope boosting: a falling slide never rises more than the move asked for.
    const double ZLimit = Delta.Z * Time;
    if (SlideResult.Z - ZLimit <= UE_KINDA_SMALL_NUMBER)
    {
        return SlideResult;
    }
    // Rescaling the whole vector keeps its direction; turning it would head straight back into the surface.
    FVector Result = ZLimit > 0.0 ? SlideResult * (ZLimit / SlideResult.Z) : FVector::ZeroVector;
    // What is left goes level, along the surface.
    const FVector RemainderXY = (SlideResult - Result) * FVector(1.0, 1.0, 0.0);
    Result += Super::ComputeSlideVector(RemainderXY, 1.f, Normal.GetSafeNormal2D(), Hit);
    return Result;
}

void UCharacterMovementComponent::TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
    const FVector InDelta = Delta;
    Super::TwoWallAdjust(Delta, Hit, OldHitNormal);
    if (!IsMovingOnGround())
    {
        return;
    }
    if (Delta.Z > 0.0)
    {
        // Up walkable surfaces only; an unwalkable one is a wall.
        if ((Hit.Normal.Z >= WalkableFloorZ || IsWalkable(Hit)) && Hit.Normal.Z > UE_KINDA_SMALL_NUMBER)
        {
            // Keep the lateral move, rising along the surface.
            const float Time = 1.f - Hit.Time;
            const FVector ScaledDelta = Delta.GetSafeNormal() * InDelta.Size();
            Delta = FVector(InDelta.X, InDelta.Y, ScaledDelta.Z / Hit.Normal.Z) * Time;
            // Rather lose lateral speed than rise more than a step.
            if (Delta.Z > MaxStepHeight)
            {
                Delta *= MaxStepHeight / Delta.Z;
            }
        }
        else
        {
            Delta.Z = 0.0;
        }
    }
    else if (Delta.Z < 0.0 && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
    {
        // Not pushed down into the floor.
        Delta.Z = 0.0;
    }
}

void UCharacterMovementComponent::HandleImpact(const FHitResult& Hit, float, const FVector&)
{
    if (CharacterOwner)
    {
        CharacterOwner->MoveBlockedBy(Hit);
    }
}

FVector UCharacterMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
    const FVector Result = Super::GetPenetrationAdjustment(Hit);
    if (!CharacterOwner)
    {
        return Result;
    }
    const bool bHitPawn = Cast<APawn>(Hit.GetActor()) != nullptr;
    return Result.GetClampedToMaxSize(bHitPawn ? MaxDepenetrationWithPawn : MaxDepenetrationWithGeometry);
}

bool UCharacterMovementComponent::ResolvePenetration(const FVector& ProposedAdjustment, const FHitResult& Hit,
                                                     const FQuat& NewRotation)
{
    // Velocity must not be derived from a move out of a penetration.
    const bool bMoved = Super::ResolvePenetration(ProposedAdjustment, Hit, NewRotation);
    bJustTeleported |= bMoved;
    return bMoved;
}

// Floor search

bool UCharacterMovementComponent::IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint,
                                                        float CapsuleRadius) const
{
    const float DistFromCenterSq = static_cast<float>((TestImpactPoint - CapsuleLocation).SizeSquared2D());
    const float ReducedRadiusSq =
        FMath::Square(FMath::Max(SWEEP_EDGE_REJECT_DISTANCE + UE_KINDA_SMALL_NUMBER, CapsuleRadius - SWEEP_EDGE_REJECT_DISTANCE));
    return DistFromCenterSq < ReducedRadiusSq;
}

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult,
                                            bool bCanUseCachedLocation, const FHitResult* DownwardSweepResult) const
{
    if (!HasValidData() || !UpdatedPrimitive || !UpdatedPrimitive->IsQueryCollisionEnabled())
    {
        OutFloorResult.Clear();
        return;
    }
    // Walking looks a little further, so that the height adjustment cannot lose the floor it found.
    const float HeightCheckAdjust = IsMovingOnGround() ? MAX_FLOOR_DIST + UE_KINDA_SMALL_NUMBER : -MAX_FLOOR_DIST;
    const float FloorSweepTraceDist = FMath::Max(MAX_FLOOR_DIST, MaxStepHeight + HeightCheckAdjust);
    const float FloorLineTraceDist = FloorSweepTraceDist;
    const float PawnRadius = CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleRadius();
    auto* MutableThis = const_cast<UCharacterMovementComponent*>(this);
    bool bNeedToValidateFloor = true;

    if (bAlwaysCheckFloor || !bCanUseCachedLocation || bForceNextFloorCheck || bJustTeleported)
    {
        MutableThis->bForceNextFloorCheck = false;
        ComputeFloorDist(CapsuleLocation, FloorLineTraceDist, FloorSweepTraceDist, OutFloorResult, PawnRadius,
                         DownwardSweepResult);
    }
    else
    {
        // The cached floor holds only on a base that blocks us and cannot move away.
        const UPrimitiveComponent* MovementBase = GetMovementBase();
        const AActor* BaseActor = MovementBase ? MovementBase->GetOwner() : nullptr;
        const ECollisionChannel Channel = UpdatedPrimitive->GetCollisionObjectType();
        if (MovementBase)
        {
            MutableThis->bForceNextFloorCheck = !MovementBase->IsQueryCollisionEnabled() ||
                                                MovementBase->GetCollisionResponseToChannel(Channel) != ECR_Block ||
                                                MovementBaseUtility::IsDynamicBase(MovementBase);
        }
        const bool bBaseActorGoing = BaseActor && !IsValid(BaseActor);
        if (!bForceNextFloorCheck && !bBaseActorGoing && MovementBase)
        {
            OutFloorResult = CurrentFloor;
            bNeedToValidateFloor = false;
        }
        else
        {
            MutableThis->bForceNextFloorCheck = false;
            ComputeFloorDist(CapsuleLocation, FloorLineTraceDist, FloorSweepTraceDist, OutFloorResult, PawnRadius,
                             DownwardSweepResult);
        }
    }

    // A sweep's floor may still be perched on: standing on an edge with a narrower capsule.
    if (bNeedToValidateFloor && OutFloorResult.bBlockingHit && !OutFloorResult.bLineTrace &&
        ShouldComputePerchResult(OutFloorResult.HitResult, true))
    {
        float MaxPerchFloorDist = FMath::Max(MAX_FLOOR_DIST, MaxStepHeight + HeightCheckAdjust);
        if (IsMovingOnGround())
        {
            MaxPerchFloorDist += FMath::Max(0.f, PerchAdditionalHeight);
        }
        FFindFloorResult PerchFloorResult;
        if (ComputePerchResult(GetValidPerchRadius(), OutFloorResult.HitResult, MaxPerchFloorDist, PerchFloorResult))
        {
            // The height adjustment must not lift us past the perch distance, or we fall next time.
            const float AvgFloorDist = (MIN_FLOOR_DIST + MAX_FLOOR_DIST) * 0.5f;
            const float MoveUpDist = AvgFloorDist - OutFloorResult.FloorDist;
            if (MoveUpDist + PerchFloorResult.FloorDist >= MaxPerchFloorDist)
            {
                OutFloorResult.FloorDist = AvgFloorDist;
            }
            if (!OutFloorResult.bWalkableFloor)
            {
                OutFloorResult.SetFromLineTrace(PerchFloorResult.HitResult, OutFloorResult.FloorDist,
                                                FMath::Max(OutFloorResult.FloorDist, MIN_FLOOR_DIST), true);
            }
        }
        else
        {
            OutFloorResult.bWalkableFloor = false;
        }
    }
}

float UCharacterMovementComponent::GetPerchRadiusThreshold() const
{
    return FMath::Max(0.f, PerchRadiusThreshold);
}

float UCharacterMovementComponent::GetValidPerchRadius() const
{
    if (!CharacterOwner)
    {
        return 0.f;
    }
    const float PawnRadius = CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleRadius();
    return FMath::Clamp(PawnRadius - GetPerchRadiusThreshold(), 0.11f, PawnRadius);
}

bool UCharacterMovementComponent::ShouldComputePerchResult(const FHitResult& InHit, bool bCheckRadius) const
{
    if (!InHit.IsValidBlockingHit() || GetPerchRadiusThreshold() <= SWEEP_EDGE_REJECT_DISTANCE)
    {
        return false;
    }
    if (bCheckRadius)
    {
        const float DistFromCenterSq = static_cast<float>((InHit.ImpactPoint - InHit.Location).SizeSquared2D());
        if (DistFromCenterSq <= FMath::Square(GetValidPerchRadius()))
        {
            return false; // already within the perch radius
        }
    }
    return true;
}

bool UCharacterMovementComponent::ComputePerchResult(float TestRadius, const FHitResult& InHit, float InMaxFloorDist,
                                                     FFindFloorResult& OutPerchFloorResult) const
{
    if (InMaxFloorDist <= 0.f)
    {
        return false;
    }
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
    // Sweep further than asked: the narrower capsule can miss what the full one touched.
    const float InHitAboveBase =
        FMath::Max(0.f, static_cast<float>(InHit.ImpactPoint.Z - (InHit.Location.Z - PawnHalfHeight)));
    const float PerchLineDist = FMath::Max(0.f, InMaxFloorDist - InHitAboveBase);
    const float PerchSweepDist = FMath::Max(0.f, InMaxFloorDist);
    const float ActualSweepDist = PerchSweepDist + PawnRadius;
    ComputeFloorDist(InHit.Location, PerchLineDist, ActualSweepDist, OutPerchFloorResult, TestRadius);
    if (!OutPerchFloorResult.IsWalkableFloor())
    {
        return false;
    }
    if (InHitAboveBase + OutPerchFloorResult.FloorDist > InMaxFloorDist)
    {
        OutPerchFloorResult.bWalkableFloor = false;
        return false;
    }
    return true;
}

void UCharacterMovementComponent::ComputeFloorDist(const FVector&, float, float, FFindFloorResult&, float,
                                                   const FHitResult*) const
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::ComputeFloorDist");
}

bool UCharacterMovementComponent::FloorSweepTest(FHitResult&, const FVector&, const FVector&, ECollisionChannel,
                                                 const FCollisionShape&, const FCollisionQueryParams&,
                                                 const FCollisionResponseParams&) const
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::FloorSweepTest");
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult&) const
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::IsWalkable");
}

bool UCharacterMovementComponent::IsValidLandingSpot(const FVector&, const FHitResult&) const
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::IsValidLandingSpot");
}

void UCharacterMovementComponent::AdjustFloorHeight()
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::AdjustFloorHeight");
}

// Operations still to come

#define ZV_STUB(Op) ENGINE_NOT_PROVIDED("UCharacterMovementComponent::" Op)
float UCharacterMovementComponent::GetMinAnalogSpeed() const { ZV_STUB("GetMinAnalogSpeed"); }
float UCharacterMovementComponent::GetMaxBrakingDeceleration() const { ZV_STUB("GetMaxBrakingDeceleration"); }
bool UCharacterMovementComponent::IsExceedingMaxSpeed(float) const { ZV_STUB("IsExceedingMaxSpeed"); }
bool UCharacterMovementComponent::IsCrouching() const { return CharacterOwner && CharacterOwner->bIsCrouched; }
float UCharacterMovementComponent::GetMaxJumpHeight() const { ZV_STUB("GetMaxJumpHeight"); }
float UCharacterMovementComponent::GetMaxJumpHeightWithJumpTime() const { ZV_STUB("GetMaxJumpHeightWithJumpTime"); }
void UCharacterMovementComponent::CalcVelocity(float, float, bool, float) { ZV_STUB("CalcVelocity"); }
void UCharacterMovementComponent::ApplyVelocityBraking(float, float, float) { ZV_STUB("ApplyVelocityBraking"); }
void UCharacterMovementComponent::ApplyAccumulatedForces(float) { ZV_STUB("ApplyAccumulatedForces"); }
bool UCharacterMovementComponent::HandlePendingLaunch() { ZV_STUB("HandlePendingLaunch"); }
void UCharacterMovementComponent::MoveAlongFloor(const FVector&, float, FStepDownResult*) { ZV_STUB("MoveAlongFloor"); }
FVector UCharacterMovementComponent::ComputeGroundMovementDelta(const FVector&, const FHitResult&, const bool) const { ZV_STUB("ComputeGroundMovementDelta"); }
void UCharacterMovementComponent::StartSwimming(FVector, FVector, float, float, int32) { ZV_STUB("StartSwimming"); }
void UCharacterMovementComponent::OnCharacterStuckInGeometry(const FHitResult*) { ZV_STUB("OnCharacterStuckInGeometry"); }
bool UCharacterMovementComponent::StepUp(const FVector&, const FVector&, const FHitResult&, FStepDownResult*) { ZV_STUB("StepUp"); }
bool UCharacterMovementComponent::CanStepUp(const FHitResult&) const { ZV_STUB("CanStepUp"); }
FVector UCharacterMovementComponent::GetLedgeMove(const FVector&, const FVector&, const FVector&) const { ZV_STUB("GetLedgeMove"); }
bool UCharacterMovementComponent::CheckLedgeDirection(const FVector&, const FVector&, const FVector&) const { ZV_STUB("CheckLedgeDirection"); }
bool UCharacterMovementComponent::CanWalkOffLedges() const { ZV_STUB("CanWalkOffLedges"); }
bool UCharacterMovementComponent::CheckFall(const FFindFloorResult&, const FHitResult&, const FVector&, const FVector&, float, float, int32, bool) { ZV_STUB("CheckFall"); }
void UCharacterMovementComponent::StartFalling(int32, float, float, const FVector&, const FVector&) { ZV_STUB("StartFalling"); }
void UCharacterMovementComponent::HandleWalkingOffLedge(const FVector&, const FVector&, const FVector&, float) { ZV_STUB("HandleWalkingOffLedge"); }
bool UCharacterMovementComponent::ShouldCatchAir(const FFindFloorResult&, const FFindFloorResult&) { return false; }
void UCharacterMovementComponent::RevertMove(const FVector&, UPrimitiveComponent*, const FVector&, const FFindFloorResult&, bool) { ZV_STUB("RevertMove"); }
FVector UCharacterMovementComponent::GetFallingLateralAcceleration(float) { ZV_STUB("GetFallingLateralAcceleration"); }
bool UCharacterMovementComponent::ShouldLimitAirControl(float, const FVector&) const { ZV_STUB("ShouldLimitAirControl"); }
FVector UCharacterMovementComponent::GetAirControl(float, float, const FVector&) { ZV_STUB("GetAirControl"); }
float UCharacterMovementComponent::BoostAirControl(float, float, const FVector&) { ZV_STUB("BoostAirControl"); }
FVector UCharacterMovementComponent::LimitAirControl(float, const FVector&, const FHitResult&, bool) { ZV_STUB("LimitAirControl"); }
FVector UCharacterMovementComponent::NewFallVelocity(const FVector&, const FVector&, float) const { ZV_STUB("NewFallVelocity"); }
bool UCharacterMovementComponent::ShouldCheckForValidLandingSpot(float, const FVector&, const FHitResult&) const { ZV_STUB("ShouldCheckForValidLandingSpot"); }
void UCharacterMovementComponent::ProcessLanded(const FHitResult&, float, int32) { ZV_STUB("ProcessLanded"); }
void UCharacterMovementComponent::SetPostLandedPhysics(const FHitResult&) { ZV_STUB("SetPostLandedPhysics"); }
void UCharacterMovementComponent::DecayFormerBaseVelocity(float) { ZV_STUB("DecayFormerBaseVelocity"); }
void UCharacterMovementComponent::NotifyJumpApex() { ZV_STUB("NotifyJumpApex"); }
bool UCharacterMovementComponent::IsInWater() const { ZV_STUB("IsInWater"); }
void UCharacterMovementComponent::RestorePreAdditiveRootMotionVelocity() { ZV_STUB("RestorePreAdditiveRootMotionVelocity"); }
void UCharacterMovementComponent::ApplyRootMotionToVelocity(float) { ZV_STUB("ApplyRootMotionToVelocity"); }
uint16 UCharacterMovementComponent::ApplyRootMotionSource(const FRootMotionSource&) { ZV_STUB("ApplyRootMotionSource"); }
void UCharacterMovementComponent::RemoveRootMotionSourceByName(FName) { ZV_STUB("RemoveRootMotionSourceByName"); }
void UCharacterMovementComponent::MaybeSaveBaseLocation() { SaveBaseLocation(); }
void UCharacterMovementComponent::UpdateBasedMovement(float) { ZV_STUB("UpdateBasedMovement"); }
