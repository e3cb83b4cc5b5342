#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateCombinations.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResultStructure.h"
#include "GameFramework/Pawn.h"

#include "Character.generated.h"

class ACharacter;
class UCapsuleComponent;
class UCharacterMovementComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FMovementModeChangedSignature, ACharacter*, Character,
                                               EMovementMode, PrevMovementMode, uint8, PreviousCustomMode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCharacterReachedApexSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLandedSignature, const FHitResult&, Hit);

/** The base a character stands on, and where on it. */
struct FBasedMovementInfo
{
    UPrimitiveComponent* MovementBase = nullptr;
    FName BoneName;
    FVector Location;  // relative to the base
    FRotator Rotation; // relative to the base
};

/** A pawn that walks: a capsule (the root), a skeletal mesh and a character movement component, a jump and
 *  the base it stands on. */
UCLASS(config=Game, BlueprintType)
class ACharacter : public APawn
{
    GENERATED_BODY()

public:
    ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Subobject names that derived classes use to replace the classes of the three components. */
    static FName CapsuleComponentName;
    static FName MeshComponentName;
    static FName CharacterMovementComponentName;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }

    /** Requests a jump, made by the movement component's next update. */
    UFUNCTION(BlueprintCallable)
    virtual void Jump();
    /** Releases the jump request. */
    UFUNCTION(BlueprintCallable)
    virtual void StopJumping();
    /** Whether a jump may start now. */
    bool CanJump() const;
    /** The jump rules: on the ground or falling, within JumpMaxCount jumps, within the hold time when held. */
    virtual bool CanJumpInternal_Implementation() const;
    /** Whether a held jump still pushes. */
    bool IsJumpProvidingForce() const;
    /** The movement component's per-frame jump check: starts a requested jump when it may. */
    virtual void CheckJumpInput(float DeltaTime);
    /** Ends the frame's jump request once its hold time has run out. */
    virtual void ClearJumpInput(float DeltaTime);
    /** Clears the jump request, hold time and force time; the count too when not falling. */
    virtual void ResetJumpState();
    float GetJumpMaxHoldTime() const { return JumpMaxHoldTime; }

    /** The movement component's report of a changed movement mode. */
    virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
    /** The movement component's report that a jump reached its highest point. */
    virtual void NotifyJumpApex();
    /** Called when the character starts falling. */
    virtual void Falling() {}
    /** Called when the character lands after falling: raises OnLanded and the landed delegate. */
    virtual void Landed(const FHitResult& Hit);
    /** Content's event of a landing. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnLanded(const FHitResult& Hit);
    /** Called when the character walks off a ledge. */
    UFUNCTION(BlueprintNativeEvent)
    void OnWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal,
                           const FVector& PreviousLocation, float TimeDelta);
    virtual void OnWalkingOffLedge_Implementation(const FVector& PreviousFloorImpactNormal,
                                                  const FVector& PreviousFloorContactNormal,
                                                  const FVector& PreviousLocation, float TimeDelta);

    /** Called when the character's movement is blocked by what Impact hit. */
    virtual void MoveBlockedBy(const FHitResult& Impact) {}

    /** Sets the base the character stands on; null leaves its base. */
    virtual void SetBase(UPrimitiveComponent* NewBase, FName BoneName = NAME_None, bool bNotifyActor = true);
    UPrimitiveComponent* GetMovementBase() const { return BasedMovement.MovementBase; }
    const FBasedMovementInfo& GetBasedMovement() const { return BasedMovement; }
    FBasedMovementInfo& GetBasedMovement() { return BasedMovement; }

    void Restart() override;
    void TurnOff() override;

    UFUNCTION(BlueprintImplementableEvent)
    void K2_OnMovementModeChanged(EMovementMode PrevMovementMode, EMovementMode NewMovementMode, uint8 PrevCustomMode,
                                  uint8 NewCustomMode);

    UPROPERTY(BlueprintAssignable)
    FMovementModeChangedSignature MovementModeChangedDelegate;

    UPROPERTY(BlueprintAssignable)
    FCharacterReachedApexSignature OnReachedJumpApex;

    UPROPERTY(BlueprintAssignable)
    FLandedSignature LandedDelegate;

    /** Crouching is not built here; it only changes the speed and ledge rules when set. */
    bool bIsCrouched = false;

    /** A jump is requested (held). */
    bool bPressedJump = false;
    bool bWasJumping = false;
    /** How long the jump request has been held, seconds. */
    float JumpKeyHoldTime = 0.f;
    /** How much longer the jump keeps pushing, seconds. */
    float JumpForceTimeRemaining = 0.f;
    /** Longest a held jump keeps pushing, seconds. */
    float JumpMaxHoldTime = 0.f;
    int32 JumpMaxCount = 1;
    int32 JumpCurrentCount = 0;
    /** The jump count before this frame's jump check. */
    int32 JumpCurrentCountPreJump = 0;

    /** Called when a jump starts. */
    UFUNCTION(BlueprintNativeEvent)
    void OnJumped();
    virtual void OnJumped_Implementation();

protected:
    UPROPERTY()
    TObjectPtr<UCapsuleComponent> CapsuleComponent;

    UPROPERTY()
    TObjectPtr<USkeletalMeshComponent> Mesh;

    UPROPERTY()
    TObjectPtr<UCharacterMovementComponent> CharacterMovement;

    FBasedMovementInfo BasedMovement;
};
