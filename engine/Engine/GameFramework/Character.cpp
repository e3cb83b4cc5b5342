/*
 * Builds a character from a capsule, a mesh and a movement component, and keeps the state of its
 * jumps and of its base. Jump only records a request; the movement update calls CheckJumpInput,
 * which may start the jump through DoJump, and then ClearJumpInput, which ages the request before
 * the physics runs. Mode changes come back through OnMovementModeChanged, which resets the jump
 * unless it is still held in the air.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

namespace
{
constexpr float DefaultCapsuleRadius = 34.f;
constexpr float DefaultCapsuleHalfHeight = 88.f;
} // namespace

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->InitCapsuleSize(DefaultCapsuleRadius, DefaultCapsuleHalfHeight);
    CapsuleComponent->SetCollisionObjectType(ECC_Pawn);
    RootComponent = CapsuleComponent;

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    CharacterMovement->UpdatedComponent = CapsuleComponent;

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
    Mesh->SetupAttachment(CapsuleComponent);
    Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void ACharacter::Jump()
{
    bPressedJump = true;
    JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    ResetJumpState();
}

bool ACharacter::CanJump() const
{
    return CanJumpInternal_Implementation();
}

bool ACharacter::CanJumpInternal_Implementation() const
{
    if (!CharacterMovement || !CharacterMovement->CanAttemptJump())
    {
        return false;
    }
    if (!bWasJumping || GetJumpMaxHoldTime() <= 0.f)
    {
        // A first jump made while already falling uses up one of the jumps.
        if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
        {
            return JumpCurrentCount + 1 < JumpMaxCount;
        }
        return JumpCurrentCount < JumpMaxCount;
    }
    // From here on a jump is being held. Its start already raised the count, so a count equal to
    // the maximum still passes: with JumpMaxCount 1 the count is 1, and only the hold time ends
    // the jump.
    const bool bJumpKeyHeld = bPressedJump && JumpKeyHoldTime < GetJumpMaxHoldTime();
    return bJumpKeyHeld && (JumpCurrentCount < JumpMaxCount || (bWasJumping && JumpCurrentCount == JumpMaxCount));
}

void ACharacter::CheckJumpInput(float)
{
    JumpCurrentCountPreJump = JumpCurrentCount;
    if (!CharacterMovement || !bPressedJump)
    {
        return;
    }
    // Walking off a ledge uses up the first jump: with JumpMaxCount 2 the count becomes 1 and one
    // air jump is left; with 1, CanJump refuses.
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
    {
        ++JumpCurrentCount;
    }
    const bool bDidJump = CanJump() && CharacterMovement->DoJump(false);
    // A held jump goes through DoJump again in later updates; only its first one counts and raises
    // OnJumped.
    if (bDidJump && !bWasJumping)
    {
        ++JumpCurrentCount;
        JumpForceTimeRemaining = GetJumpMaxHoldTime();
        OnJumped();
    }
    bWasJumping = bDidJump;
}

void ACharacter::ClearJumpInput(float DeltaTime)
{
    if (bPressedJump)
    {
        // With a maximum of 0.25 s and steps of 0.125 s the request ends in the second update.
        // With the default of 0 it ends in the first.
        JumpKeyHoldTime += DeltaTime;
        // A jump that can no longer be held is released, so it is not made again.
        if (JumpKeyHoldTime >= GetJumpMaxHoldTime())
        {
            bPressedJump = false;
        }
    }
    else
    {
        JumpForceTimeRemaining = 0.f;
        bWasJumping = false;
    }
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    bWasJumping = false;
    JumpKeyHoldTime = 0.f;
    JumpForceTimeRemaining = 0.f;
    // In the air the count stays, or releasing and pressing again would renew the jumps.
    if (CharacterMovement && !CharacterMovement->IsFalling())
    {
        JumpCurrentCount = 0;
        JumpCurrentCountPreJump = 0;
    }
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
    if (!bPressedJump || !CharacterMovement->IsFalling())
    {
        ResetJumpState();
    }
    K2_OnMovementModeChanged(PrevMovementMode, CharacterMovement->MovementMode, PreviousCustomMode,
                             CharacterMovement->CustomMovementMode);
    MovementModeChangedDelegate.Broadcast(this, PrevMovementMode, PreviousCustomMode);
}

void ACharacter::NotifyJumpApex()
{
    OnReachedJumpApex.Broadcast();
}

void ACharacter::Landed(const FHitResult& Hit)
{
    // The movement component calls this while still falling, so the jump count is not reset yet.
    // It picks the next mode afterwards, and only if the handlers left the character falling.
    OnLanded(Hit);
    LandedDelegate.Broadcast(Hit);
}

void ACharacter::OnWalkingOffLedge_Implementation(const FVector&, const FVector&, const FVector&, float)
{
}

void ACharacter::OnJumped_Implementation()
{
}

bool ACharacter::IsJumpProvidingForce() const
{
    return JumpForceTimeRemaining > 0.f;
}

void ACharacter::SetBase(UPrimitiveComponent* NewBase, FName BoneName, bool)
{
    if (BasedMovement.MovementBase == NewBase && BasedMovement.BoneName == BoneName)
    {
        return;
    }
    BasedMovement.MovementBase = NewBase;
    BasedMovement.BoneName = BoneName;
    // Comes after the new base is stored, since SaveBaseLocation reads it from here. The next
    // carry is then measured from this base, not from the last one.
    if (CharacterMovement)
    {
        CharacterMovement->SaveBaseLocation();
    }
}

void ACharacter::Restart()
{
    Super::Restart();
    // Cleared here because ResetJumpState keeps the count while falling.
    JumpCurrentCount = 0;
    bPressedJump = false;
    ResetJumpState();
    if (CharacterMovement)
    {
        CharacterMovement->SetDefaultMovementMode();
    }
}

void ACharacter::TurnOff()
{
    if (CharacterMovement)
    {
        CharacterMovement->StopMovementImmediately();
        CharacterMovement->DisableMovement();
    }
    Super::TurnOff();
}
