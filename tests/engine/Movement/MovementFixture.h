#pragma once

// A world with a character whose movement is the engine's, given a plain world-Z floor search (the game's
// subclass brings its own) and mode physics that only record what they were handed, so that the engine's
// operations can be driven one at a time.

#include "../Collision/WorldCollisionFixture.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "UObject/CodeGen.h"

#include <gtest/gtest.h>

namespace MovementTest
{
using namespace CollisionTest;

/** A call of a mode's physics: which mode, with how much time and after how many iterations. */
struct FPhysicsCall
{
    EMovementMode Mode = MOVE_None;
    float DeltaTime = 0.f;
    int32 Iterations = 0;
};

class UTestCharacterMovement : public UCharacterMovementComponent
{
public:
    explicit UTestCharacterMovement(const FObjectInitializer& ObjectInitializer)
        : UCharacterMovementComponent(ObjectInitializer)
    {
    }

    static UClass* StaticClass()
    {
        static UClass* Class = nullptr;
        static const UE::CodeGen::FClassParams Params = {
            &GetTransientPackage, "TestCharacterMovement", nullptr, &UE::CodeGen::ConstructObject<UTestCharacterMovement>,
            &UCharacterMovementComponent::StaticClass, &UObject::StaticClass, sizeof(UTestCharacterMovement),
            alignof(UTestCharacterMovement), CLASS_None, nullptr, 0, nullptr, 0};
        UE::CodeGen::ConstructUClass(Class, Params);
        return Class;
    }

    /** One capsule sweep straight down, started a little inside the capsule so that a floor it touches counts. */
    void ComputeFloorDist(const FVector& CapsuleLocation, float, float SweepDistance, FFindFloorResult& OutFloorResult,
                          float SweepRadius, const FHitResult*) const override
    {
        constexpr float StartInside = 10.f;
        OutFloorResult.Clear();
        if (bFindNoFloor)
        {
            return;
        }
        float Radius = 0.f;
        float HalfHeight = 0.f;
        GetCharacterOwner()->GetCapsuleComponent()->GetScaledCapsuleSize(Radius, HalfHeight);
        const float TraceDist = SweepDistance + StartInside;
        FCollisionQueryParams Params(SCENE_QUERY_STAT(TestFloor), false, GetCharacterOwner());
        FHitResult Hit(1.f);
        GetWorld()->SweepSingleByChannel(Hit, CapsuleLocation, CapsuleLocation - FVector(0.0, 0.0, TraceDist),
                                         FQuat::Identity, ECC_Pawn,
                                         FCollisionShape::MakeCapsule(SweepRadius, HalfHeight - StartInside), Params);
        if (!Hit.bBlockingHit)
        {
            OutFloorResult.FloorDist = SweepDistance;
            return;
        }
        const float Dist = Hit.Time * TraceDist - StartInside;
        OutFloorResult.SetFromSweep(Hit, Dist, IsWalkable(Hit) && Dist <= SweepDistance);
    }
    bool IsWalkable(const FHitResult& Hit) const override
    {
        return Hit.IsValidBlockingHit() && Hit.ImpactNormal.Z >= WalkableFloorZ;
    }
    bool IsValidLandingSpot(const FVector&, const FHitResult& Hit) const override { return IsWalkable(Hit); }
    void AdjustFloorHeight() override {}
    void MaintainHorizontalGroundVelocity() override { Velocity.Z = 0.0; }

    void PhysWalking(float DeltaTime, int32 Iterations) override { Record(MOVE_Walking, DeltaTime, Iterations); }
    void PhysFalling(float DeltaTime, int32 Iterations) override { Record(MOVE_Falling, DeltaTime, Iterations); }
    void PhysCustom(float DeltaTime, int32 Iterations) override { Record(MOVE_Custom, DeltaTime, Iterations); }

    TArray<FPhysicsCall> PhysicsCalls;
    /** The floor search finds nothing, wherever it looks. */
    bool bFindNoFloor = false;

private:
    void Record(EMovementMode Mode, float DeltaTime, int32 Iterations) { PhysicsCalls.Add({Mode, DeltaTime, Iterations}); }
};

/** A character with the test movement that counts what it is told. */
class ATestCharacter : public ACharacter
{
public:
    explicit ATestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacter(ObjectInitializer.SetDefaultSubobjectClass<UTestCharacterMovement>(
              ACharacter::CharacterMovementComponentName))
    {
    }

    static UClass* StaticClass()
    {
        static UClass* Class = nullptr;
        static const UE::CodeGen::FClassParams Params = {
            &GetTransientPackage, "TestCharacter", nullptr, &UE::CodeGen::ConstructObject<ATestCharacter>,
            &ACharacter::StaticClass, &UObject::StaticClass, sizeof(ATestCharacter), alignof(ATestCharacter),
            CLASS_None, nullptr, 0, nullptr, 0};
        UE::CodeGen::ConstructUClass(Class, Params);
        return Class;
    }

    void Landed(const FHitResult& Hit) override
    {
        ++NumLanded;
        ACharacter::Landed(Hit);
        if (ModeOnLanded != MOVE_None)
        {
            GetCharacterMovement()->SetMovementMode(ModeOnLanded);
        }
    }
    void OnWalkingOffLedge_Implementation(const FVector&, const FVector&, const FVector&, float TimeDelta) override
    {
        ++NumWalkedOffLedge;
        LedgeTimeDelta = TimeDelta;
    }
    void OnJumped_Implementation() override { ++NumJumped; }

    int32 NumLanded = 0;
    int32 NumWalkedOffLedge = 0;
    int32 NumJumped = 0;
    float LedgeTimeDelta = 0.f;
    /** A mode that the landing notification switches to (none: it leaves the mode alone). */
    EMovementMode ModeOnLanded = MOVE_None;
};

class FMovementFixture : public FWorldFixture
{
protected:
    /** A character at Location in Mode, set as is: no mode-change work runs. */
    UTestCharacterMovement* PlaceCharacter(const FVector& Location, EMovementMode Mode = MOVE_Falling)
    {
        Character = World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), Location);
        Movement = static_cast<UTestCharacterMovement*>(Character->GetCharacterMovement());
        Movement->bRunPhysicsWithNoController = true;
        Movement->MovementMode = Mode;
        return Movement;
    }

    /** A character standing on the floor (top face at Z = 0), walking: floor found and made its base. */
    UTestCharacterMovement* PlaceWalkingCharacter(double Y = 0.0)
    {
        PlaceCharacter(FVector(0.0, Y, CharacterHalfHeight + 2.0));
        Movement->SetMovementMode(MOVE_Walking);
        return Movement;
    }

    FVector GetLocation() const { return Character->GetActorLocation(); }

    ATestCharacter* Character = nullptr;
    UTestCharacterMovement* Movement = nullptr;
};
} // namespace MovementTest
