#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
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
    ClearAllButHit();
    HitResult.Reset(1.f, false);
}

void FFindFloorResult::ClearAllButHit()
{
    bBlockingHit = false;
    bWalkableFloor = false;
    bLineTrace = false;
    FloorDist = 0.f;
    LineDist = 0.f;
}

void FFindFloorResult::SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
{
    bBlockingHit = InHit.IsValidBlockingHit();
    bWalkableFloor = bIsWalkableFloor;
    bLineTrace = false;
    FloorDist = InSweepFloorDist;
    LineDist = 0.f;
    // A sweep may have been made into this result's own hit.
    if (&InHit != &HitResult)
    {
        HitResult = InHit;
    }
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
    // Carried by the base as it moved since the last update.
    MaybeUpdateBasedMovement(DeltaSeconds);

    // Root-motion sources that ended go first, so that the pushes and launches below have the last word.
    if (!CurrentRootMotion.RootMotionSources.IsEmpty())
    {
        CurrentRootMotion.CleanUpInvalidRootMotion();
    }

    // Pushes and launches. Without a launch or a vertical push, the pushes only add to the velocity (the same
    // sum as the full step, which also turns a negative zero positive).
    if (PendingImpulseToApply.Z != 0.0 || PendingForceToApply.Z != 0.0 || !PendingLaunchVelocity.IsZero())
    {
        ApplyAccumulatedForces(DeltaSeconds);
        HandlePendingLaunch();
    }
    else
    {
        Velocity += PendingImpulseToApply + PendingForceToApply * DeltaSeconds;
    }
    ClearAccumulatedForces();

    // The remaining sources give this update's velocity.
    CurrentRootMotion.PrepareRootMotion(DeltaSeconds);
    if (CurrentRootMotion.HasOverrideVelocity() && DeltaSeconds > 0.f)
    {
        ApplyOverrideRootMotionVelocity(DeltaSeconds);
    }

    // The jump request is cleared before the physics, so that what happens in it may request the next one.
    CharacterOwner->ClearJumpInput(DeltaSeconds);
    NumJumpApexAttempts = 0;

    StartNewPhysics(DeltaSeconds, 0);
    if (!HasValidData())
    {
        return;
    }
    PhysicsRotation(DeltaSeconds);
    MaybeSaveBaseLocation();
    UpdateComponentVelocity();
}

void UCharacterMovementComponent::ApplyOverrideRootMotionVelocity(float DeltaSeconds)
{
    CurrentRootMotion.AccumulateOverrideRootMotionVelocity(DeltaSeconds, Velocity);
    // A falling character keeps what is left of a base's velocity; Z too, unless the source keeps its own Z.
    if (IsFalling())
    {
        Velocity += CurrentRootMotion.HasOverrideVelocityWithIgnoreZAccumulate()
                        ? FVector(DecayingFormerBaseVelocity.X, DecayingFormerBaseVelocity.Y, 0.0)
                        : DecayingFormerBaseVelocity;
    }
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
    if (CanEverSwim() && IsInWater())
    {
        SetMovementMode(DefaultWaterMovementMode);
        return;
    }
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
            // The restore step puts back the velocity saved before additive root motion: it must keep the base's.
            if (bMovementInProgress && CurrentRootMotion.HasAdditiveVelocity())
            {
                CurrentRootMotion.LastPreAdditiveVelocity += DecayingFormerBaseVelocity;
            }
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
    case MOVE_NavWalking: return IsCrouching() ? MaxWalkSpeedCrouched : MaxWalkSpeed;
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

void UCharacterMovementComponent::MaybeSaveBaseLocation()
{
    SaveBaseLocation();
}

inline void UCharacterMovementComponent::MaybeUpdateBasedMovement(float DeltaSeconds)
{
    // The update checks the data itself: only a character with a base that moves needs it.
    if (MovementBaseUtility::UseRelativeLocation(GetMovementBase()))
    {
        UpdateBasedMovement(DeltaSeconds);
    }
}

void UCharacterMovementComponent::UpdateBasedMovement(float)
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

inline bool UCharacterMovementComponent::ShouldComputePerchResult(const FHitResult& InHit, bool bCheckRadius) const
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


// Velocity

float UCharacterMovementComponent::GetMinAnalogSpeed() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
    case MOVE_Falling: return MinAnalogWalkSpeed;
    default: return 0.f;
    }
}

bool UCharacterMovementComponent::IsExceedingMaxSpeed(float MaxSpeed) const
{
    const float MaxSpeedSquared = FMath::Square(FMath::Max(0.f, MaxSpeed));
    return Velocity.SizeSquared() > MaxSpeedSquared * OVER_VELOCITY_PERCENT;
}

bool UCharacterMovementComponent::IsCrouching() const
{
    return CharacterOwner && CharacterOwner->bIsCrouched;
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
    if (!HasValidData() || HasAnimRootMotion() || DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    Friction = FMath::Max(0.f, Friction);
    const float MaxInputSpeed = FMath::Max(GetMaxSpeed() * AnalogInputModifier, GetMinAnalogSpeed());

    // Brake without input, or down to the limit when over it.
    const bool bZeroAcceleration = Acceleration.IsZero();
    const bool bVelocityOverMax = IsExceedingMaxSpeed(MaxInputSpeed);
    if (bZeroAcceleration || bVelocityOverMax)
    {
        const FVector OldVelocity = Velocity;
        const float ActualBrakingFriction = bUseSeparateBrakingFriction ? BrakingFriction : Friction;
        ApplyVelocityBraking(DeltaTime, ActualBrakingFriction, BrakingDeceleration);
        // Braking never takes a character that keeps pushing on below the limit it started above.
        if (bVelocityOverMax && Velocity.SizeSquared() < FMath::Square(MaxInputSpeed) && (Acceleration | OldVelocity) > 0.0)
        {
            Velocity = OldVelocity.GetSafeNormal() * MaxInputSpeed;
        }
    }
    else
    {
        // Friction sets how quickly the velocity turns toward the input.
        const FVector AccelDir = Acceleration.GetSafeNormal();
        const double VelSize = Velocity.Size();
        Velocity = Velocity - (Velocity - AccelDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
    }

    if (bFluid)
    {
        Velocity = Velocity * (1.f - FMath::Min(Friction * DeltaTime, 1.f));
    }

    if (!bZeroAcceleration)
    {
        // Input never takes the speed over the limit, nor over a speed already above it.
        const double NewMaxInputSpeed = IsExceedingMaxSpeed(MaxInputSpeed) ? Velocity.Size() : MaxInputSpeed;
        Velocity += Acceleration * DeltaTime;
        Velocity = Velocity.GetClampedToMaxSize(NewMaxInputSpeed);
    }
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (Velocity.IsZero() || !HasValidData() || HasAnimRootMotion() || DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    Friction = FMath::Max(0.f, Friction * FMath::Max(0.f, BrakingFrictionFactor));
    BrakingDeceleration = FMath::Max(0.f, BrakingDeceleration);
    const bool bZeroFriction = Friction == 0.f;
    const bool bZeroBraking = BrakingDeceleration == 0.f;
    if (bZeroFriction && bZeroBraking)
    {
        return;
    }

    // Sub-steps keep braking alike at low frame rates; a constant deceleration alone needs none.
    const FVector OldVel = Velocity;
    const float MaxTimeStep = FMath::Clamp(BrakingSubStepTime, MIN_BRAKING_SUBSTEP_TIME, MAX_BRAKING_SUBSTEP_TIME);
    const FVector RevAccel = bZeroBraking ? FVector::ZeroVector : -BrakingDeceleration * Velocity.GetSafeNormal();
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MIN_TICK_TIME)
    {
        const float Dt = (RemainingTime > MaxTimeStep && !bZeroFriction) ? FMath::Min(MaxTimeStep, RemainingTime * 0.5f)
                                                                         : RemainingTime;
        RemainingTime -= Dt;
        Velocity = Velocity + (-Friction * Velocity + RevAccel) * Dt;
        // Braking stops; it never turns the character around.
        if ((Velocity | OldVel) <= 0.0)
        {
            Velocity = FVector::ZeroVector;
            return;
        }
    }

    const double VSizeSq = Velocity.SizeSquared();
    if (VSizeSq <= UE_KINDA_SMALL_NUMBER || (!bZeroBraking && VSizeSq <= FMath::Square(BRAKE_TO_STOP_VELOCITY)))
    {
        Velocity = FVector::ZeroVector;
    }
}

float UCharacterMovementComponent::GetMaxJumpHeight() const
{
    const float Gravity = GetGravityZ();
    return FMath::Abs(Gravity) > UE_KINDA_SMALL_NUMBER ? FMath::Square(JumpZVelocity) / (-2.f * Gravity) : 0.f;
}

float UCharacterMovementComponent::GetMaxJumpHeightWithJumpTime() const
{
    const float MaxJumpHeight = GetMaxJumpHeight();
    // With gravity acting while the jump is held, the real height stays below this.
    return CharacterOwner ? MaxJumpHeight + JumpZVelocity * CharacterOwner->JumpMaxHoldTime : MaxJumpHeight;
}

void UCharacterMovementComponent::ApplyAccumulatedForces(float DeltaSeconds)
{
    if (PendingImpulseToApply.Z != 0.0 || PendingForceToApply.Z != 0.0)
    {
        // Lifts off only when the push beats gravity.
        if (IsMovingOnGround() &&
            PendingImpulseToApply.Z + PendingForceToApply.Z * DeltaSeconds + GetGravityZ() * DeltaSeconds > UE_SMALL_NUMBER)
        {
            SetMovementMode(MOVE_Falling);
        }
    }
    Velocity += PendingImpulseToApply + PendingForceToApply * DeltaSeconds;
    // The launch velocity stays pending for the launch step.
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
}

bool UCharacterMovementComponent::HandlePendingLaunch()
{
    if (PendingLaunchVelocity.IsZero() || !HasValidData())
    {
        return false;
    }
    Velocity = PendingLaunchVelocity;
    SetMovementMode(MOVE_Falling);
    PendingLaunchVelocity = FVector::ZeroVector;
    bForceNextFloorCheck = true;
    return true;
}

// Walking support

void UCharacterMovementComponent::MoveAlongFloor(const FVector&, float, FStepDownResult*)
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::MoveAlongFloor");
}

FVector UCharacterMovementComponent::ComputeGroundMovementDelta(const FVector&, const FHitResult&, const bool) const
{
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::ComputeGroundMovementDelta");
}

void UCharacterMovementComponent::StartSwimming(FVector, FVector, float, float, int32)
{
    // No physics volume is water here, so nothing can start swimming.
    ENGINE_NOT_PROVIDED("UCharacterMovementComponent::StartSwimming");
}

void UCharacterMovementComponent::OnCharacterStuckInGeometry(const FHitResult*)
{
    // A move that could not get out says nothing about the velocity.
    bJustTeleported = true;
}

bool UCharacterMovementComponent::CanStepUp(const FHitResult& Hit) const
{
    if (!Hit.IsValidBlockingHit() || !HasValidData() || MovementMode == MOVE_Falling)
    {
        return false;
    }
    // A hit without a component or actor is a made-up one on a known base: it may be stepped on.
    const UPrimitiveComponent* HitComponent = Hit.GetComponent();
    if (!HitComponent)
    {
        return true;
    }
    if (!HitComponent->CanCharacterStepUp(CharacterOwner))
    {
        return false;
    }
    const AActor* HitActor = Hit.GetActor();
    return !HitActor || HitActor->CanBeBaseForCharacter(CharacterOwner);
}

bool UCharacterMovementComponent::StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& InHit,
                                         FStepDownResult* OutStepDownResult)
{
    if (!CanStepUp(InHit) || MaxStepHeight <= 0.f)
    {
        return false;
    }
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FQuat PawnRotation = UpdatedComponent->GetComponentQuat();
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);

    // Refused: the top of the capsule hit it (world Z), or there is no gravity to step against.
    const float InitialImpactZ = static_cast<float>(InHit.ImpactPoint.Z);
    if (InitialImpactZ > OldLocation.Z + (PawnHalfHeight - PawnRadius) || GravDir.IsZero())
    {
        return false;
    }

    // Travel: the step height is measured from the floor, not from the capsule hovering over it.
    float StepTravelUpHeight = MaxStepHeight;
    float StepTravelDownHeight = StepTravelUpHeight;
    const float StepSideZ = static_cast<float>(-(InHit.ImpactNormal | GravDir));
    float PawnInitialFloorBaseZ = static_cast<float>(OldLocation.Z) - PawnHalfHeight;
    float PawnFloorPointZ = PawnInitialFloorBaseZ;
    if (IsMovingOnGround() && CurrentFloor.IsWalkableFloor())
    {
        const float FloorDist = FMath::Max(0.f, CurrentFloor.GetDistanceToFloor());
        PawnInitialFloorBaseZ -= FloorDist;
        StepTravelUpHeight = FMath::Max(StepTravelUpHeight - FloorDist, 0.f);
        StepTravelDownHeight = MaxStepHeight + MAX_FLOOR_DIST * 2.f;
        const bool bHitVerticalFace = !IsWithinEdgeTolerance(InHit.Location, InHit.ImpactPoint, PawnRadius);
        if (!CurrentFloor.bLineTrace && !bHitVerticalFace)
        {
            PawnFloorPointZ = static_cast<float>(CurrentFloor.HitResult.ImpactPoint.Z);
        }
        else
        {
            PawnFloorPointZ -= CurrentFloor.FloorDist;
        }
    }
    // Refused: the obstacle is at or below the feet.
    if (InitialImpactZ <= PawnInitialFloorBaseZ)
    {
        return false;
    }

    // The three moves are one: any refusal puts the capsule back where it started.
    auto Refuse = [this, &OldLocation, &PawnRotation]()
    {
        UpdatedComponent->SetWorldLocationAndRotation(OldLocation, PawnRotation);
        return false;
    };

    // Up, as against a wall.
    FHitResult SweepUpHit(1.f);
    MoveUpdatedComponent(-GravDir * StepTravelUpHeight, PawnRotation, true, &SweepUpHit);
    if (SweepUpHit.bStartPenetrating)
    {
        return Refuse();
    }

    // Forward.
    FHitResult Hit(1.f);
    MoveUpdatedComponent(Delta, PawnRotation, true, &Hit);
    if (Hit.bBlockingHit)
    {
        if (Hit.bStartPenetrating)
        {
            return Refuse();
        }
        // Blocked above and ahead: both are impacts. Blocked only above, nothing stopped us.
        if (SweepUpHit.bBlockingHit)
        {
            HandleImpact(SweepUpHit);
        }
        HandleImpact(Hit);
        if (IsFalling())
        {
            return true;
        }
        const float ForwardHitTime = Hit.Time;
        const float ForwardSlideAmount = SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
        if (IsFalling())
        {
            return Refuse();
        }
        // Neither the move nor the slide got anywhere: no point in stepping.
        if (ForwardHitTime == 0.f && ForwardSlideAmount == 0.f)
        {
            return Refuse();
        }
    }

    // Down.
    MoveUpdatedComponent(GravDir * StepTravelDownHeight, UpdatedComponent->GetComponentQuat(), true, &Hit);
    if (Hit.bStartPenetrating)
    {
        return Refuse();
    }

    FStepDownResult StepDownResult;
    if (Hit.IsValidBlockingHit())
    {
        // Higher than a step allows.
        const float DeltaZ = static_cast<float>(Hit.ImpactPoint.Z) - PawnFloorPointZ;
        if (DeltaZ > MaxStepHeight)
        {
            return Refuse();
        }
        // An unwalkable surface may be stepped down onto, to slide off it, but not up onto, nor against the move.
        if (!IsWalkable(Hit))
        {
            const bool bNormalTowardsMe = (Delta | Hit.ImpactNormal) < 0.0;
            if (bNormalTowardsMe || Hit.Location.Z > OldLocation.Z)
            {
                return Refuse();
            }
        }
        // Too close to the rim, as the floor search would reject it.
        if (!IsWithinEdgeTolerance(Hit.Location, Hit.ImpactPoint, PawnRadius))
        {
            return Refuse();
        }
        if (DeltaZ > 0.f && !CanStepUp(Hit))
        {
            return Refuse();
        }
        // The floor found here saves the caller the search.
        if (OutStepDownResult)
        {
            FindFloor(UpdatedComponent->GetComponentLocation(), StepDownResult.FloorResult, false, &Hit);
            // Up a real step with nowhere to perch: better to slide along it.
            if (Hit.Location.Z > OldLocation.Z && !StepDownResult.FloorResult.bBlockingHit && StepSideZ < MAX_STEP_SIDE_Z)
            {
                return Refuse();
            }
            StepDownResult.bComputedFloor = true;
        }
    }
    if (OutStepDownResult)
    {
        *OutStepDownResult = StepDownResult;
    }
    // The height change of a step is no velocity, unless vertical speed is kept.
    bJustTeleported |= !bMaintainHorizontalGroundVelocity;
    return true;
}

FVector UCharacterMovementComponent::GetLedgeMove(const FVector& OldLocation, const FVector& Delta,
                                                  const FVector& GravDir) const
{
    if (!HasValidData() || Delta.IsZero())
    {
        return FVector::ZeroVector;
    }
    // Left of the move in the world X-Y plane, then right.
    FVector SideDir(Delta.Y, -Delta.X, 0.0);
    if (CheckLedgeDirection(OldLocation, SideDir, GravDir))
    {
        return SideDir;
    }
    SideDir *= -1.0;
    if (CheckLedgeDirection(OldLocation, SideDir, GravDir))
    {
        return SideDir;
    }
    return FVector::ZeroVector;
}

bool UCharacterMovementComponent::CheckLedgeDirection(const FVector& OldLocation, const FVector& SideStep,
                                                      const FVector& GravDir) const
{
    UWorld* World = GetWorld();
    if (!World || !UpdatedPrimitive)
    {
        return false;
    }
    const FVector SideDest = OldLocation + SideStep;
    FCollisionQueryParams CapsuleParams(SCENE_QUERY_STAT(CheckLedgeDirection), false, CharacterOwner);
    FCollisionResponseParams ResponseParam;
    InitCollisionParams(CapsuleParams, ResponseParam);
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
    const FCollisionShape CapsuleShape = FCollisionShape::MakeCapsule(PawnRadius, PawnHalfHeight);
    const ECollisionChannel CollisionChannel = UpdatedPrimitive->GetCollisionObjectType();
    FHitResult Result(1.f);
    World->SweepSingleByChannel(Result, OldLocation, SideDest, FQuat::Identity, CollisionChannel, CapsuleShape,
                                CapsuleParams, ResponseParam);
    if (Result.bBlockingHit && !IsWalkable(Result))
    {
        return false;
    }
    if (!Result.bBlockingHit)
    {
        World->SweepSingleByChannel(Result, SideDest, SideDest + GravDir * (MaxStepHeight + LedgeCheckThreshold),
                                    FQuat::Identity, CollisionChannel, CapsuleShape, CapsuleParams, ResponseParam);
    }
    return Result.Time < 1.f && IsWalkable(Result);
}

bool UCharacterMovementComponent::CanWalkOffLedges() const
{
    if (!bCanWalkOffLedgesWhenCrouching && IsCrouching())
    {
        return false;
    }
    return bCanWalkOffLedges;
}

bool UCharacterMovementComponent::CheckFall(const FFindFloorResult& OldFloor, const FHitResult&, const FVector& Delta,
                                            const FVector& OldLocation, float remainingTime, float timeTick,
                                            int32 Iterations, bool bMustJump)
{
    if (!HasValidData() || !(bMustJump || CanWalkOffLedges()))
    {
        return false;
    }
    HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation, timeTick);
    // A mode that the notification chose is kept.
    if (IsMovingOnGround())
    {
        StartFalling(Iterations, remainingTime, timeTick, Delta, OldLocation);
    }
    return true;
}

void UCharacterMovementComponent::StartFalling(int32 Iterations, float remainingTime, float timeTick,
                                               const FVector& Delta, const FVector& subLoc)
{
    // The part of the step not walked is given back to falling, measured in the world X-Y plane.
    const float DesiredDist = static_cast<float>(Delta.Size());
    const float ActualDist = static_cast<float>((UpdatedComponent->GetComponentLocation() - subLoc).Size2D());
    remainingTime = DesiredDist < UE_KINDA_SMALL_NUMBER
                        ? 0.f
                        : remainingTime + timeTick * (1.f - FMath::Min(1.f, ActualDist / DesiredDist));
    if (IsMovingOnGround())
    {
        SetMovementMode(MOVE_Falling);
    }
    StartNewPhysics(remainingTime, Iterations);
}

void UCharacterMovementComponent::HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal,
                                                        const FVector& PreviousFloorContactNormal,
                                                        const FVector& PreviousLocation, float TimeDelta)
{
    if (CharacterOwner)
    {
        CharacterOwner->OnWalkingOffLedge(PreviousFloorImpactNormal, PreviousFloorContactNormal, PreviousLocation,
                                          TimeDelta);
    }
}

void UCharacterMovementComponent::RevertMove(const FVector& OldLocation, UPrimitiveComponent* OldBase,
                                             const FVector& PreviousBaseLocation, const FFindFloorResult& OldFloor,
                                             bool bFailMove)
{
    UpdatedComponent->SetWorldLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
    bJustTeleported = false;
    // The old base and floor hold only if the base could not have moved meanwhile.
    const bool bBaseUnmoved = IsValid(OldBase) && (!MovementBaseUtility::IsDynamicBase(OldBase) ||
                                                   OldBase->Mobility == EComponentMobility::Static ||
                                                   OldBase->GetComponentLocation() == PreviousBaseLocation);
    if (bBaseUnmoved)
    {
        CurrentFloor = OldFloor;
        SetBase(OldBase, OldFloor.HitResult.BoneName);
    }
    else
    {
        SetBase(nullptr);
    }
    if (bFailMove)
    {
        Velocity = FVector::ZeroVector;
        Acceleration = FVector::ZeroVector;
    }
}

// Falling support

FVector UCharacterMovementComponent::GetFallingLateralAcceleration(float DeltaTime)
{
    FVector FallAcceleration(Acceleration.X, Acceleration.Y, 0.0);
    // A falling character has little say over its path.
    if (!HasAnimRootMotion() && FallAcceleration.SizeSquared2D() > 0.0)
    {
        FallAcceleration = GetAirControl(DeltaTime, AirControl, FallAcceleration);
        FallAcceleration = FallAcceleration.GetClampedToMaxSize(GetMaxAcceleration());
    }
    return FallAcceleration;
}

bool UCharacterMovementComponent::ShouldLimitAirControl(float, const FVector& FallAcceleration) const
{
    return FallAcceleration.SizeSquared2D() > 0.0;
}

FVector UCharacterMovementComponent::GetAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration)
{
    if (TickAirControl != 0.f)
    {
        TickAirControl = BoostAirControl(DeltaTime, TickAirControl, FallAcceleration);
    }
    return TickAirControl * FallAcceleration;
}

float UCharacterMovementComponent::BoostAirControl(float, float TickAirControl, const FVector&)
{
    // A burst of control for a character nearly at rest in the air.
    if (AirControlBoostMultiplier > 0.f && Velocity.SizeSquared2D() < FMath::Square(AirControlBoostVelocityThreshold))
    {
        TickAirControl = FMath::Min(1.f, AirControlBoostMultiplier * TickAirControl);
    }
    return TickAirControl;
}

FVector UCharacterMovementComponent::LimitAirControl(float, const FVector& FallAcceleration, const FHitResult& HitResult,
                                                     bool bCheckForValidLandingSpot)
{
    FVector Result(FallAcceleration);
    if (HitResult.IsValidBlockingHit() && HitResult.Normal.Z > VERTICAL_SLOPE_NORMAL_Z)
    {
        if (!bCheckForValidLandingSpot || !IsValidLandingSpot(HitResult.Location, HitResult))
        {
            // Along the wall, not into it: pushing into a slope would lift us up it.
            if ((FallAcceleration | HitResult.Normal) < 0.0)
            {
                const FVector Normal2D = HitResult.Normal.GetSafeNormal2D();
                Result = FVector::VectorPlaneProject(FallAcceleration, Normal2D);
            }
        }
    }
    else if (HitResult.bStartPenetrating)
    {
        // Only out of the penetration.
        return (Result | HitResult.Normal) > 0.0 ? Result : FVector::ZeroVector;
    }
    return Result;
}

FVector UCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity,
                                                     float DeltaTime) const
{
    FVector Result = InitialVelocity;
    if (DeltaTime <= 0.f)
    {
        return Result;
    }
    Result += Gravity * DeltaTime;
    // Only the part along gravity is held at terminal velocity; the rest is free.
    const APhysicsVolume* Volume = GetPhysicsVolume();
    const float TerminalLimit = Volume ? FMath::Abs(Volume->TerminalVelocity) : 0.f;
    if (Volume && Result.SizeSquared() > FMath::Square(TerminalLimit))
    {
        const FVector GravityDir = Gravity.GetSafeNormal();
        if ((Result | GravityDir) > TerminalLimit)
        {
            Result = FVector::VectorPlaneProject(Result, GravityDir) + GravityDir * TerminalLimit;
        }
    }
    return Result;
}

bool UCharacterMovementComponent::ShouldCheckForValidLandingSpot(float, const FVector&, const FHitResult& Hit) const
{
    // A hit on the lower rim of an edge: its normal is not the surface's, and a floor may lie on top.
    if (Hit.Normal.Z > UE_KINDA_SMALL_NUMBER && !Hit.Normal.Equals(Hit.ImpactNormal))
    {
        const FVector PawnLocation = UpdatedComponent->GetComponentLocation();
        return IsWithinEdgeTolerance(PawnLocation, Hit.ImpactPoint,
                                     CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleRadius());
    }
    return false;
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit, float remainingTime, int32 Iterations)
{
    if (CharacterOwner)
    {
        CharacterOwner->Landed(Hit);
    }
    // The landed notification may have chosen a mode of its own.
    if (IsFalling())
    {
        SetPostLandedPhysics(Hit);
    }
    StartNewPhysics(remainingTime, Iterations);
}

void UCharacterMovementComponent::SetPostLandedPhysics(const FHitResult&)
{
    if (!CharacterOwner)
    {
        return;
    }
    if (CanEverSwim() && IsInWater())
    {
        SetMovementMode(MOVE_Swimming);
        return;
    }
    if (DefaultLandMovementMode == MOVE_Walking || DefaultLandMovementMode == MOVE_NavWalking ||
        DefaultLandMovementMode == MOVE_Falling)
    {
        SetMovementMode(GetGroundMovementMode());
    }
    else
    {
        SetDefaultMovementMode();
    }
    // The engine pushes simulated bodies landed on here; none simulate.
}

void UCharacterMovementComponent::DecayFormerBaseVelocity(float DeltaTime)
{
    if (!CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling || FormerBaseVelocityDecayHalfLife == 0.f)
    {
        DecayingFormerBaseVelocity = FVector::ZeroVector;
    }
    else if (FormerBaseVelocityDecayHalfLife > 0.f)
    {
        DecayingFormerBaseVelocity *= FMath::Pow(2.f, -DeltaTime / FormerBaseVelocityDecayHalfLife);
    }
}

void UCharacterMovementComponent::NotifyJumpApex()
{
    if (CharacterOwner)
    {
        CharacterOwner->NotifyJumpApex();
    }
}

bool UCharacterMovementComponent::IsInWater() const
{
    const APhysicsVolume* Volume = GetPhysicsVolume();
    return Volume && Volume->bWaterVolume;
}

// Root motion

void UCharacterMovementComponent::ApplyRootMotionSourcesToVelocity(float deltaTime)
{
    // Animation root motion would take precedence here; there is none.
    const FVector OldVelocity = Velocity;
    bool bAppliedRootMotion = false;
    if (CurrentRootMotion.HasOverrideVelocity())
    {
        ApplyOverrideRootMotionVelocity(deltaTime);
        bAppliedRootMotion = true;
    }
    if (CurrentRootMotion.HasAdditiveVelocity())
    {
        // Kept so that the next step can take the additive part out again.
        CurrentRootMotion.LastPreAdditiveVelocity = Velocity;
        CurrentRootMotion.AccumulateAdditiveRootMotionVelocity(deltaTime, Velocity);
        CurrentRootMotion.bIsAdditiveVelocityApplied = true;
        bAppliedRootMotion = true;
    }
    // Root motion that lifts harder than gravity pulls takes the character off the ground.
    const double AppliedVelocityDeltaZ = Velocity.Z - OldVelocity.Z;
    if (bAppliedRootMotion && AppliedVelocityDeltaZ != 0.0 && IsMovingOnGround())
    {
        const float LiftoffBound = FMath::Max(-GetGravityZ() * deltaTime, UE_SMALL_NUMBER);
        if (AppliedVelocityDeltaZ > LiftoffBound)
        {
            SetMovementMode(MOVE_Falling);
        }
    }
}

uint16 UCharacterMovementComponent::ApplyRootMotionSource(const FRootMotionSource& Source)
{
    return CurrentRootMotion.ApplyRootMotionSource(Source);
}

void UCharacterMovementComponent::RemoveRootMotionSourceByName(FName InstanceName)
{
    CurrentRootMotion.RemoveRootMotionSource(InstanceName);
}
