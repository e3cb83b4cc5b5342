#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "ZVPlayPlaneFrame.h"

#include "Templates/IsSameBits.h"

#include "ZVCharacterMovementComponent.generated.h"

class AController;

/**
 * The character movement component that follows the character's own up direction in the play plane (Y-Z).
 * Under vertical gravity (the up direction has a Z component) the up axis is world Z and the character walks
 * along world Y; under sideways gravity the up axis is world Y and it walks along world Z. Final, so that its
 * routines call one another without virtual dispatch.
 */
UCLASS()
class ZELVORNGAME_API UZVCharacterMovementComponent final : public UCharacterMovementComponent
{
    GENERATED_BODY()

public:
    UZVCharacterMovementComponent();

    /** The up direction as stored. */
    UFUNCTION(BlueprintCallable, BlueprintPure)
    FVector GetCharacterUpDirection() const;

    /** The roll, in degrees, that turns the character's own up axis onto UpDir: 0, 90, 180 or 270. */
    UFUNCTION(BlueprintCallable, BlueprintPure)
    float GetRollFromCharacterUpDir(const FVector& UpDir) const;

    /** True under vertical gravity: the up direction's Z component is not within the small number of 0. */
    UFUNCTION(BlueprintCallable, BlueprintPure)
    bool IsCharacterUpAlignedToWorldUp() const;

    /** Normalises the direction and, when it is at least 90 degrees from the current one, stores it, tells the
     *  character and starts falling; a nearer direction is dropped. */
    UFUNCTION(BlueprintCallable)
    void SetCharacterUpDirection(FVector NewUpDirection);

    // Engine operations that follow the up direction, in the order of the engine's virtual table.
    float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                            bool bHandleImpact = false) override;
    void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) override;
    void AdjustFloorHeight() override;
    void PhysFalling(float DeltaTime, int32 Iterations) override;
    FVector GetFallingLateralAcceleration(float DeltaTime) override;
    void PhysicsRotation(float DeltaTime) override;
    bool IsWalkable(const FHitResult& Hit) const override;
    void PhysWalking(float DeltaTime, int32 Iterations) override;
    FVector ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit,
                                       const bool bHitFromLineTrace) const override;
    void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds,
                        FStepDownResult* OutStepDownResult = nullptr) override;
    void MaintainHorizontalGroundVelocity() override { MaintainHorizontalGroundVelocity(GetPlaneFrame()); }
    /** The same, with the play plane's axes already in hand. */
    void MaintainHorizontalGroundVelocity(const FZVPlayPlaneFrame& Frame)
    {
        // Most ground velocities have no up-axis part: the test is inline, where the walking routine sees it.
        if (Frame.UpComponent(Velocity) != 0.0)
        {
            TurnVelocityOntoLateralPlane();
        }
    }
    void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance,
                          FFindFloorResult& OutFloorResult, float SweepRadius,
                          const FHitResult* DownwardSweepResult = nullptr) const override;
    bool FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                        const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                        const FCollisionResponseParams& ResponseParam) const override;
    bool IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const override;
    FVector ConstrainInputAcceleration(const FVector& InputAcceleration) const override;

    /** The axes of the play plane for the current up direction (made again only when that has changed). */
    const FZVPlayPlaneFrame& GetPlaneFrame() const
    {
        // Compared bit for bit, which is quicker than by value: a zero that changed its sign only makes the
        // same frame again.
        if (!IsSameBits(PlaneFrame.GetUp(), CharacterUpDirection))
        {
            PlaneFrame = FZVPlayPlaneFrame(CharacterUpDirection);
        }
        return PlaneFrame;
    }
    /** Whether a floor move's first hit, part of the way along, is a ramp to sweep the rest of the move on. */
    bool IsRampForRetry(const FHitResult& Hit) const;
    /** The floor move's steps after a first sweep that was blocked part of the way: the ramp re-try, then the
     *  step-up or the slide. Split off, so that the move that meets nothing stays small. */
    void ContinueBlockedFloorMove(const FVector& Delta, float DeltaSeconds, FVector RampVector, FHitResult& Hit,
                                  FStepDownResult* OutStepDownResult);
    /** The normal that a walking slide hands to the engine's slide: an unwalkable surface facing up, or a
     *  ceiling over a floor that the move runs into, loses its up-axis component so that the slide neither
     *  climbs nor digs in. */
    FVector ConstrainSlideNormal(const FVector& Delta, const FVector& Normal, const FHitResult& Hit) const;

    /** The direction the character treats as up; gravity pulls against it. */
    FVector CharacterUpDirection;

protected:
    /** The engine's routine; an input that gave an acceleration in the last update gives it again without
     *  working it out, while the kind of mode, the up direction and the acceleration limit stay the same. */
    void ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds) override;

private:
    /** The acceleration and analog modifier that an input gave, with what they were worked out from. */
    struct FInputAcceleration
    {
        FVector Input;
        FVector Up;
        float MaxAcceleration = 0.f;
        bool bConstrained = false; // walking or falling, where the input loses its up-axis part
        bool bMade = false;
        FVector Acceleration;
        float AnalogInputModifier = 0.f;

        /** Made from exactly these (bit for bit). */
        bool IsFor(const FVector& InInput, const FVector& InUp, float InMaxAcceleration, bool bInConstrained) const;
    };
    FInputAcceleration LastInputAcceleration;

    /** Root motion that decides the velocity: animation root motion or an overriding source. */
    bool HasOverridingRootMotion() const;
    /** A controller, or physics without one, or motion that needs none: what walking needs to simulate. */
    bool CanSimulateWalking() const;
    /** The velocity with its up-axis part dropped, or turned onto the lateral plane keeping its speed. */
    void TurnVelocityOntoLateralPlane();
    /** A walking move that lost its floor must fall: no move, no base, or a dynamic base without queries. */
    static bool MustJumpFrom(const UPrimitiveComponent* OldBase, bool bZeroDelta);

    /** The falling velocity's lateral part for one tick, its up-axis part held out of the velocity step. */
    void UpdateFallingLateralVelocity(const FVector& FallAcceleration, const FVector& OldVelocity, float TimeTick,
                                      float MaxDecel);
    /** Cuts the tick at a jump's apex (world Z); true when it did, with the refund made. */
    bool SubstepToJumpApex(const FVector& OldVelocityWithRootMotion, float& TimeTick, float& RemainingTime,
                           int32& Iterations);
    /** The velocity of a deflected fall; root motion that keeps its own lateral velocity takes only Z. */
    void SetDeflectedVelocity(const FVector& NewVelocity);
    /** The rotation update's steps after its early outs: what to face, and the turn toward it. Split off, so that
     *  the update of a character that already faces its way stays small. */
    void TurnTowardDesiredRotation(float DeltaTime, const AController* Controller, const FQuat& CurrentQuat,
                                   bool bRemainVertical);
    /** Pushes the capsule out of what blocks it after a turn in place to NewRotation. */
    void ResolveTurnPenetration(const FQuat& NewRotation);
    /** The floor-height adjustment's move, for a floor at OldFloorDist outside the band: split off, so that the
     *  test that nearly always finds the floor in the band stays small. */
    void MoveIntoFloorBand(float OldFloorDist);
    /** Nudges a character stuck perched between surfaces with a random lateral push and a lift. */
    void NudgeOutOfPerch(const FVector& OldLocation, const FVector& OldHitImpactNormal, const FQuat& PawnRotation,
                         float TimeTick, FHitResult& Hit);

    /** A facing that the rotation update found already reached, with what it was worked out from. */
    struct FReachedFacing
    {
        FQuat Rotation;
        FVector Acceleration;
        FVector Up;
        bool bRemainVertical = false;
        bool bReached = false;

        FReachedFacing() = default;
        FReachedFacing(const FQuat& InRotation, const FVector& InAcceleration, const FVector& InUp, bool bInRemainVertical)
            : Rotation(InRotation), Acceleration(InAcceleration), Up(InUp), bRemainVertical(bInRemainVertical),
              bReached(true)
        {
        }
        /** Made from exactly these (bit for bit). */
        bool IsFor(const FQuat& InRotation, const FVector& InAcceleration, const FVector& InUp,
                   bool bInRemainVertical) const;
    };
    /** Facing along the movement: while rotation, acceleration, up direction and uprightness stay as they were
     *  when it was reached, there is nothing to turn. */
    FReachedFacing ReachedFacing;

    /** What a walking sub-step's step-up found under the character; kept so that a sub-step does not make a
     *  whole floor result afresh, and read only when it says it computed the floor. */
    FStepDownResult StepDownScratch;

    /** The floor queries' parameters, set afresh by every floor-distance computation; kept so that their
     *  ignore list reuses its memory instead of allocating on every call. */
    mutable FCollisionQueryParams FloorQueryParams;
    /** Follows CharacterUpDirection; kept so that the axes are not worked out again in every routine. */
    mutable FZVPlayPlaneFrame PlaneFrame;
};
