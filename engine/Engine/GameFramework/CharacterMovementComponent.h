#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/RootMotionSource.h"
#include "Math/RandomStream.h"

#include "CharacterMovementComponent.generated.h"

class ACharacter;
class UCapsuleComponent;
struct FCollisionQueryParams;
struct FCollisionResponseParams;
struct FCollisionShape;

/** The floor under a character: what the floor search found and how far below the capsule it is. */
struct FFindFloorResult
{
    bool bBlockingHit = false;  // the search hit something
    bool bWalkableFloor = false; // and it can be stood on
    bool bLineTrace = false;     // the distance came from the line trace, not the sweep
    float FloorDist = 0.f;       // from the capsule to the floor along the sweep, world units
    float LineDist = 0.f;        // from the capsule's base to the floor along the line trace, world units
    FHitResult HitResult;

    /** A floor that can be stood on was found. */
    bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
    /** The distance that measured the floor: the line trace's when it did, else the sweep's. */
    float GetDistanceToFloor() const { return bLineTrace ? LineDist : FloorDist; }
    /** All flags cleared, both distances 0, the hit reset. */
    void Clear();
    /** All flags cleared and both distances 0; the hit is left for a query that writes it whole. */
    void ClearAllButHit();
    /** Records a sweep: blocking exactly when the hit is a valid blocking hit; not from a line trace. */
    void SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor);
    /** Records a line trace over a sweep: acts only when both hits block; keeps the sweep's time, points and
     *  trace ends. */
    void SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor);
};

/** What a step-up found under the character after stepping, so that the floor need not be searched again. */
struct FStepDownResult
{
    bool bComputedFloor = false;
    FFindFloorResult FloorResult;
};

/** The engine's movement constants, world units and seconds. */
namespace CharacterMovementConstants
{
inline constexpr float MIN_TICK_TIME = 1e-6f;   // shorter steps are not simulated
inline constexpr float MIN_FLOOR_DIST = 1.9f;   // a walking capsule is kept at least this far above its floor
inline constexpr float MAX_FLOOR_DIST = 2.4f;   // and at most this far
inline constexpr float SWEEP_EDGE_REJECT_DISTANCE = 0.15f; // floor hits this close to the capsule's edge are retried
inline constexpr float BRAKE_TO_STOP_VELOCITY = 10.f;      // braking stops a character below this speed
inline constexpr float MAX_STEP_SIDE_Z = 0.08f;    // a step whose side normal has less Z is sheer: it needs a floor on top
inline constexpr float VERTICAL_SLOPE_NORMAL_Z = 0.001f; // normals with less Z than this count as vertical walls
inline constexpr float OVER_VELOCITY_PERCENT = 1.01f;    // speeds within 1% over the limit are rounding, not over it
inline constexpr float MIN_BRAKING_SUBSTEP_TIME = 1.f / 75.f; // braking sub-steps are kept between these two
inline constexpr float MAX_BRAKING_SUBSTEP_TIME = 1.f / 20.f;
inline constexpr float DEFAULT_BRAKING_SUBSTEP_TIME = 1.f / 33.f;
inline constexpr float MIN_XY_FALLING_SPEED_SQ = 0.001f;  // a falling character's X-Y speed squared below this is none
inline constexpr uint32 RANDOM_STREAM_SEED = 0x5A56;    // fixed, so that every run draws the same numbers
} // namespace CharacterMovementConstants

/**
 * Walking, falling, flying and swimming of a character. Each frame a controlled character's pending input
 * becomes its acceleration and the movement update runs the physics of the current mode, then the rotation
 * update. The walking and falling physics and the floor search belong to the game's subclass; the operations
 * they call are here, with the engine's world-Z tests.
 */
UCLASS()
class UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY()

public:
    UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Movement modes.
    /** Changes the mode; a real change (or a change between custom modes) runs the mode-change hook when the
     *  component has an updated component and a live owning character. */
    virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    /** Stores a ground mode (walking or nav walking) as the one to land in. */
    void SetGroundMovementMode(EMovementMode NewGroundMovementMode);
    /** Walking (falling when it finds no base), or the water mode in water. */
    virtual void SetDefaultMovementMode();
    /** Stops movement and switches it off. */
    virtual void DisableMovement();
    bool IsMovingOnGround() const { return (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking) && UpdatedComponent; }
    bool IsFalling() const { return MovementMode == MOVE_Falling && UpdatedComponent; }
    bool IsSwimming() const { return MovementMode == MOVE_Swimming && UpdatedComponent; }
    bool IsFlying() const { return MovementMode == MOVE_Flying && UpdatedComponent; }
    bool IsWalking() const { return IsMovingOnGround(); }
    /** An updated component and an owning character that is not being destroyed. */
    virtual bool HasValidData() const;

    // Input and the jump.
    /** The input acceleration that the current mode allows. */
    virtual FVector ConstrainInputAcceleration(const FVector& InputAcceleration) const;
    /** The input (at most unit length) times the maximum acceleration. */
    virtual FVector ScaleInputAcceleration(const FVector& InputAcceleration) const;
    /** The share of the maximum acceleration that the acceleration uses, 0 to 1. */
    virtual float ComputeAnalogInputModifier() const;
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetMaxSpeed() const override;
    /** The slowest that analog input drives the character: MinAnalogWalkSpeed walking or falling, else 0. */
    virtual float GetMinAnalogSpeed() const;
    /** The deceleration of braking in the current mode. */
    virtual float GetMaxBrakingDeceleration() const;
    float GetGravityZ() const override;
    /** Whether the speed is over MaxSpeed by more than the rounding allowance. */
    bool IsExceedingMaxSpeed(float MaxSpeed) const;
    bool IsCrouching() const;
    /** The owner's jump: raises the world Z velocity to at least JumpZVelocity and starts falling. */
    virtual bool DoJump(bool bReplayingMoves);
    bool IsJumpAllowed() const { return bCanEverJump; }
    bool CanAttemptJump() const { return IsJumpAllowed() && (IsMovingOnGround() || IsFalling()); }
    /** The height of a jump at JumpZVelocity under the current gravity; 0 without gravity. */
    float GetMaxJumpHeight() const;
    /** The jump height plus what holding the jump for its longest hold time adds. */
    float GetMaxJumpHeightWithJumpTime() const;

    // Velocity.
    /** The velocity of one step: friction turns it toward the acceleration, braking slows it without input or
     *  over the limit, the acceleration adds to it up to the input's speed limit. */
    virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
    /** Slows the velocity by friction (times BrakingFrictionFactor) and the deceleration, in sub-steps; never
     *  turns it around. */
    virtual void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);

    // The movement update.
    /** The movement of one frame: forces, the jump, the physics of the mode, the rotation update. */
    virtual void PerformMovement(float DeltaTime);
    /** Runs the physics of the current mode for the time left, after Iterations sub-steps. */
    virtual void StartNewPhysics(float DeltaTime, int32 Iterations);
    /** The next sub-step: at most MaxSimulationTimeStep, halving what is left near the end; never below the
     *  shortest tick. */
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
    void ClearAccumulatedForces();
    /** Adds the pending impulse and force to the velocity; an upward push that beats gravity lifts off. */
    virtual void ApplyAccumulatedForces(float DeltaSeconds);
    /** A pending launch becomes the velocity and starts falling; true when there was one. */
    virtual bool HandlePendingLaunch();
    void StopMovementImmediately() override;
    void StopMovementKeepPathing();

    // The per-mode physics and the rotation update: the game's subclass provides them.
    virtual void PhysWalking(float DeltaTime, int32 Iterations);
    virtual void PhysNavWalking(float DeltaTime, int32 Iterations);
    virtual void PhysFalling(float DeltaTime, int32 Iterations);
    virtual void PhysFlying(float DeltaTime, int32 Iterations);
    virtual void PhysSwimming(float DeltaTime, int32 Iterations);
    virtual void PhysCustom(float DeltaTime, int32 Iterations);
    /** Drops the vertical part of a walking velocity (the game's subclass provides it). */
    virtual void MaintainHorizontalGroundVelocity();
    /** The walking move of one sub-step along the floor (the game's subclass provides it). */
    virtual void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr);
    /** The vector to sweep for a ground move over RampHit (the game's subclass provides it). */
    virtual FVector ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit,
                                               const bool bHitFromLineTrace) const;
    /** Swimming needs a water volume, of which there are none: this stops loudly. */
    virtual void StartSwimming(FVector OldLocation, FVector OldVelocity, float timeTick, float remainingTime,
                               int32 Iterations);
    /** The character is still inside geometry after trying to move out: its velocity is not taken from the move. */
    virtual void OnCharacterStuckInGeometry(const FHitResult* Hit);

    // Walking support.
    /**
     * Climbs the obstacle that Hit blocked the move Delta on: up against GravDir by up to MaxStepHeight, along
     * Delta, down again; reverted and false when the step is refused. The height tests are on world Z.
     */
    virtual bool StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit,
                        FStepDownResult* OutStepDownResult = nullptr);
    /** Whether what Hit met may be stepped up onto: a valid blocking hit, not while falling, a component and
     *  actor that allow it. */
    virtual bool CanStepUp(const FHitResult& Hit) const;
    /** A side step at a ledge, (D.Y, -D.X, 0) or its opposite, that keeps a floor under the character; zero when
     *  neither does. */
    virtual FVector GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir) const;
    /** Whether the side step is clear and ends above a walkable floor within reach along GravDir. */
    virtual bool CheckLedgeDirection(const FVector& OldLocation, const FVector& SideStep, const FVector& GravDir) const;
    virtual bool CanWalkOffLedges() const;
    /** The character lost its floor: when it must or may fall, tells it and starts falling; true when it did. */
    virtual bool CheckFall(const FFindFloorResult& OldFloor, const FHitResult& Hit, const FVector& Delta,
                           const FVector& OldLocation, float remainingTime, float timeTick, int32 Iterations,
                           bool bMustJump);
    /** Falls with the time back that the step did not use (measured in world X-Y), in the falling physics. */
    virtual void StartFalling(int32 Iterations, float remainingTime, float timeTick, const FVector& Delta,
                              const FVector& subLoc);
    /** Tells the character that it walked off a ledge. */
    virtual void HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal,
                                       const FVector& PreviousLocation, float TimeDelta);
    /** Whether a change of floor throws the character into the air: never here. */
    virtual bool ShouldCatchAir(const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor);
    /** Back to OldLocation, with the old base and floor when the base could not have moved; a failed move also
     *  stops. */
    virtual void RevertMove(const FVector& OldLocation, UPrimitiveComponent* OldBase, const FVector& InOldBaseLocation,
                            const FFindFloorResult& OldFloor, bool bFailMove);

    // Falling support.
    /** The acceleration a falling character steers with: the input's X-Y part, scaled by air control. */
    virtual FVector GetFallingLateralAcceleration(float DeltaTime);
    /** Whether the air control must be kept off surfaces it would push into: any X-Y acceleration. */
    virtual bool ShouldLimitAirControl(float DeltaTime, const FVector& FallAcceleration) const;
    /** The acceleration times the tick's air control (boosted when slow). */
    virtual FVector GetAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration);
    /** The tick's air control, AirControlBoostMultiplier times more (at most 1) below the boost speed in X-Y. */
    virtual float BoostAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration);
    /** The acceleration without its push into a wall that was hit (world Z decides what is a wall). */
    virtual FVector LimitAirControl(float DeltaTime, const FVector& FallAcceleration, const FHitResult& HitResult,
                                    bool bCheckForValidLandingSpot);
    /** The velocity after gravity for DeltaTime, its part along gravity held at the volume's TerminalVelocity. */
    virtual FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const;
    /** Whether a hit on the capsule's lower rim may have a floor on top worth searching (world Z, world X-Y). */
    virtual bool ShouldCheckForValidLandingSpot(float DeltaTime, const FVector& Delta, const FHitResult& Hit) const;
    /** The character lands, the mode becomes the post-landing one, the rest of the time goes to it. */
    virtual void ProcessLanded(const FHitResult& Hit, float remainingTime, int32 Iterations);
    /** The mode after landing: swimming in water, else the ground mode. */
    virtual void SetPostLandedPhysics(const FHitResult& Hit);
    /** The velocity kept from a base left behind fades with FormerBaseVelocityDecayHalfLife. */
    void DecayFormerBaseVelocity(float DeltaTime);
    /** Tells the character that its jump reached its highest point. */
    virtual void NotifyJumpApex();
    bool IsInWater() const;
    bool CanEverSwim() const { return bCanEverSwim; }
    EMovementMode GetGroundMovementMode() const { return GroundMovementMode; }

    // Root motion.
    /** Animation root motion: never, as there are no animations. */
    bool HasAnimRootMotion() const { return RootMotionParams.bHasRootMotion; }
    /** Takes the additive root-motion velocity of the last step back out of the velocity. */
    void RestorePreAdditiveRootMotionVelocity();
    /** Puts the root-motion sources' velocity into the velocity; rising from the ground by it starts falling. */
    void ApplyRootMotionToVelocity(float deltaTime)
    {
        // Without sources that give velocity there is nothing to put in, and nothing to lift off with.
        if (CurrentRootMotion.HasVelocity())
        {
            ApplyRootMotionSourcesToVelocity(deltaTime);
        }
    }
    /** Adds a root-motion source; returns its id. */
    uint16 ApplyRootMotionSource(const FRootMotionSource& Source);
    void RemoveRootMotionSourceByName(FName InstanceName);

    /** Turns the character toward its movement or its controller's desired rotation, at RotationRate. */
    virtual void PhysicsRotation(float DeltaTime);
    /** How far each axis may turn in DeltaTime: the rate times the time, at most 360; 360 for a negative rate. */
    virtual FRotator GetDeltaRotation(float DeltaTime) const;
    static float GetAxisDeltaRotation(float InAxisRotationRate, float DeltaTime);
    /** The rotation that faces along the acceleration; the current one without acceleration. */
    virtual FRotator ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime,
                                                     FRotator& DeltaRotation) const;
    /** Walking and falling characters keep upright. */
    virtual bool ShouldRemainVertical() const { return IsMovingOnGround() || IsFalling(); }

    // Mode change, floor and base.
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
    /** Nav walking's collision: on, the capsule ignores static and dynamic geometry; off, back to its class
     *  default. Nav walking needs navigation data, which this engine layer has none of. */
    virtual void SetNavWalkingPhysics(bool bEnable);
    /** Leaves nav walking where the character can stand; false (back in nav walking) where it cannot. */
    virtual bool TryToLeaveNavWalking();
    /** The floor search: the cached floor when it may be used, else a floor-distance computation. */
    virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation,
                           const FHitResult* DownwardSweepResult = nullptr) const;
    virtual void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance,
                                  FFindFloorResult& OutFloorResult, float SweepRadius,
                                  const FHitResult* DownwardSweepResult = nullptr) const;
    virtual bool FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const;
    virtual bool IsWalkable(const FHitResult& Hit) const;
    virtual bool IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const;
    virtual void AdjustFloorHeight();
    /** Whether the impact point is far enough inside the capsule's radius, measured in the world X-Y plane. */
    bool IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint, float CapsuleRadius) const;
    /** Whether a floor hit should be retried with a narrower capsule, for standing on an edge. */
    bool ShouldComputePerchResult(const FHitResult& InHit, bool bCheckRadius) const;
    /** The floor under a narrower capsule of TestRadius at the hit's location; true for a walkable one. */
    bool ComputePerchResult(float TestRadius, const FHitResult& InHit, float InMaxFloorDist,
                            FFindFloorResult& OutPerchFloorResult) const;
    float GetPerchRadiusThreshold() const;
    float GetValidPerchRadius() const;
    /** Makes a walkable floor the character's movement base, or leaves the base. */
    void SetBaseFromFloor(const FFindFloorResult& FloorResult);
    void SetBase(UPrimitiveComponent* NewBase, FName BoneName = NAME_None, bool bNotifyActor = true);
    UPrimitiveComponent* GetMovementBase() const;
    /** The velocity that the movement base gives a character that leaves it. */
    virtual FVector GetImpartedMovementBaseVelocity() const;
    /** Remembers where the character stands relative to its base. */
    void SaveBaseLocation();
    virtual void MaybeSaveBaseLocation();
    /** Carries the character with a moving base since the last update, when it stands on one. */
    void MaybeUpdateBasedMovement(float DeltaSeconds);
    /** Moves the character as its base moved since the last update. */
    virtual void UpdateBasedMovement(float DeltaSeconds);

    // Moves against the world, in world Z (the engine's versions).
    /** The base slide, after keeping a walking character from being pushed up an unwalkable surface or down
     *  into its floor: such a normal is flattened to the X-Y plane. */
    float SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal, FHitResult& Hit,
                            bool bHandleImpact = false) override;
    /** The base slide vector; while falling, never rising more than the move asked for (slope boosting). */
    FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                               const FHitResult& Hit) const override;
    /** The base adjustment; while walking, climbing only walkable surfaces (keeping the lateral move, at most
     *  MaxStepHeight up) and never pushing down into the floor. */
    void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const override;
    /** Tells the owning character what blocked it. */
    void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f, const FVector& MoveDelta = FVector::ZeroVector) override;
    /** The base adjustment, at most MaxDepenetrationWithGeometry long (MaxDepenetrationWithPawn out of a pawn). */
    FVector GetPenetrationAdjustment(const FHitResult& Hit) const override;
    /** The base resolution; a move out of a penetration counts as a teleport (bJustTeleported). */
    bool ResolvePenetration(const FVector& ProposedAdjustment, const FHitResult& Hit, const FQuat& NewRotation) override;

    ACharacter* GetCharacterOwner() const { return CharacterOwner; }

    // The engine's defaults.
    UPROPERTY(EditAnywhere) float GravityScale = 1.0f;
    UPROPERTY(EditAnywhere) float MaxStepHeight = 45.0f;
    UPROPERTY(EditAnywhere) float JumpZVelocity = 420.0f;
    UPROPERTY(EditAnywhere) float JumpOffJumpZFactor = 0.5f;
    float WalkableFloorAngle = 44.765f;
    float WalkableFloorZ = 0.71f;
    UPROPERTY(EditAnywhere) float GroundFriction = 8.0f;
    UPROPERTY(EditAnywhere) float MaxWalkSpeed = 600.0f;
    UPROPERTY(EditAnywhere) float MaxWalkSpeedCrouched = 300.0f;
    UPROPERTY(EditAnywhere) float MaxSwimSpeed = 300.0f;
    UPROPERTY(EditAnywhere) float MaxFlySpeed = 600.0f;
    UPROPERTY(EditAnywhere) float MaxCustomMovementSpeed = 600.0f;
    UPROPERTY(EditAnywhere) float MaxAcceleration = 2048.0f;
    UPROPERTY(EditAnywhere) float MinAnalogWalkSpeed = 0.0f;
    UPROPERTY(EditAnywhere) float BrakingFrictionFactor = 2.0f;
    UPROPERTY(EditAnywhere) float BrakingFriction = 0.0f;
    UPROPERTY(EditAnywhere) bool bUseSeparateBrakingFriction = false;
    UPROPERTY(EditAnywhere) float BrakingDecelerationWalking = 2048.0f;
    UPROPERTY(EditAnywhere) float BrakingDecelerationFalling = 0.0f;
    UPROPERTY(EditAnywhere) float BrakingDecelerationSwimming = 0.0f;
    UPROPERTY(EditAnywhere) float BrakingDecelerationFlying = 0.0f;
    UPROPERTY(EditAnywhere) float AirControl = 0.05f;
    UPROPERTY(EditAnywhere) float AirControlBoostMultiplier = 2.0f;
    UPROPERTY(EditAnywhere) float AirControlBoostVelocityThreshold = 25.0f;
    UPROPERTY(EditAnywhere) float FallingLateralFriction = 0.0f;
    UPROPERTY(EditAnywhere) float PerchRadiusThreshold = 0.0f;
    UPROPERTY(EditAnywhere) float PerchAdditionalHeight = 40.0f;
    UPROPERTY(EditAnywhere) FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
    UPROPERTY(EditAnywhere) bool bOrientRotationToMovement = false;
    UPROPERTY(EditAnywhere) bool bUseControllerDesiredRotation = false;
    UPROPERTY(EditAnywhere) bool bRunPhysicsWithNoController = false;
    UPROPERTY(EditAnywhere) float MaxSimulationTimeStep = 0.05f;
    UPROPERTY(EditAnywhere) int32 MaxSimulationIterations = 8;
    UPROPERTY(EditAnywhere) int32 MaxJumpApexAttemptsPerSimulation = 2;
    UPROPERTY(EditAnywhere) float MaxDepenetrationWithGeometry = 500.0f;
    UPROPERTY(EditAnywhere) float MaxDepenetrationWithPawn = 100.0f;
    UPROPERTY(EditAnywhere) bool bMaintainHorizontalGroundVelocity = true;
    UPROPERTY(EditAnywhere) bool bCanWalkOffLedges = true;
    UPROPERTY(EditAnywhere) bool bCanWalkOffLedgesWhenCrouching = false;
    UPROPERTY(EditAnywhere) float LedgeCheckThreshold = 4.0f;
    UPROPERTY(EditAnywhere) bool bApplyGravityWhileJumping = true;
    UPROPERTY(EditAnywhere) bool bNotifyApex = false;
    UPROPERTY(EditAnywhere) bool bUseFlatBaseForFloorChecks = false;
    UPROPERTY(EditAnywhere) bool bAlwaysCheckFloor = true;
    UPROPERTY(EditAnywhere) bool bImpartBaseVelocityX = true;
    UPROPERTY(EditAnywhere) bool bImpartBaseVelocityY = true;
    UPROPERTY(EditAnywhere) bool bImpartBaseVelocityZ = true;
    UPROPERTY(EditAnywhere) bool bImpartBaseAngularVelocity = true;
    UPROPERTY(EditAnywhere) float FormerBaseVelocityDecayHalfLife = 0.0f;
    UPROPERTY(EditAnywhere) float BrakingSubStepTime = CharacterMovementConstants::DEFAULT_BRAKING_SUBSTEP_TIME;
    bool bCanEverJump = true;
    bool bCanEverSwim = true;

    // State.
    EMovementMode MovementMode = MOVE_None;
    uint8 CustomMovementMode = 0;
    EMovementMode GroundMovementMode = MOVE_Walking;
    EMovementMode DefaultLandMovementMode = MOVE_Walking;
    EMovementMode DefaultWaterMovementMode = MOVE_Swimming;
    /** This frame's acceleration from input, world units per second squared. */
    FVector Acceleration;
    /** The share of the maximum acceleration that the input asks for, 0 to 1. */
    float AnalogInputModifier = 0.f;
    FFindFloorResult CurrentFloor;
    bool bForceNextFloorCheck = false;
    bool bJustTeleported = false;
    bool bCrouchMaintainsBaseLocation = false;
    bool bMovementInProgress = false;
    /** The share of a left base's velocity that decays while falling. */
    FVector DecayingFormerBaseVelocity;
    int32 NumJumpApexAttempts = 0;
    FVector PendingImpulseToApply;
    FVector PendingForceToApply;
    FVector PendingLaunchVelocity;
    /** The root-motion sources acting on the character. */
    FRootMotionSourceGroup CurrentRootMotion;
    FRootMotionMovementParams RootMotionParams;
    /** The component's own stream, seeded the same in every run so that a run repeats exactly. */
    FRandomStream RandomStream{static_cast<int32>(CharacterMovementConstants::RANDOM_STREAM_SEED)};

protected:
    /** The per-frame move of a character with a controller: jump check, input into acceleration, movement. */
    virtual void ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds);
    /** The overriding root-motion sources set the velocity (with a left base's share while falling). */
    void ApplyOverrideRootMotionVelocity(float DeltaSeconds);
    /** The root-motion sources' velocity put into the velocity, when some source gives one. */
    void ApplyRootMotionSourcesToVelocity(float deltaTime);

    ACharacter* CharacterOwner = nullptr;
    /** Where the character stood on its base at the last update, in the base's frame. */
    FVector OldBaseLocation;
    FQuat OldBaseQuat = FQuat::Identity;
};

// Small steps of every walking sub-step and floor search, inline so that the game's movement routines inline them.

inline float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        // Halve what is left near the end, so that the last step is not a sliver.
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(CharacterMovementConstants::MIN_TICK_TIME, RemainingTime);
}

inline bool UCharacterMovementComponent::IsWithinEdgeTolerance(const FVector& CapsuleLocation,
                                                               const FVector& TestImpactPoint, float CapsuleRadius) const
{
    using namespace CharacterMovementConstants;
    const float DistFromCenterSq = static_cast<float>((TestImpactPoint - CapsuleLocation).SizeSquared2D());
    const float ReducedRadiusSq = FMath::Square(
        FMath::Max(SWEEP_EDGE_REJECT_DISTANCE + UE_KINDA_SMALL_NUMBER, CapsuleRadius - SWEEP_EDGE_REJECT_DISTANCE));
    return DistFromCenterSq < ReducedRadiusSq;
}

inline float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking: return BrakingDecelerationWalking;
    case MOVE_Falling: return BrakingDecelerationFalling;
    case MOVE_Swimming: return BrakingDecelerationSwimming;
    case MOVE_Flying: return BrakingDecelerationFlying;
    default: return 0.f;
    }
}

inline bool UCharacterMovementComponent::ShouldCatchAir(const FFindFloorResult&, const FFindFloorResult&)
{
    return false;
}

inline void UCharacterMovementComponent::RestorePreAdditiveRootMotionVelocity()
{
    if (CurrentRootMotion.bIsAdditiveVelocityApplied)
    {
        Velocity = CurrentRootMotion.LastPreAdditiveVelocity;
        CurrentRootMotion.bIsAdditiveVelocityApplied = false;
    }
}
