#pragma once

// A world for collision tests: boxes and capsules of static actors, characters and platforms, placed in the
// play plane (Y across, Z up) at depth X = 0 unless a test says otherwise.

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/MovingPlatform.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace CollisionTest
{
// The engine's default character capsule.
inline constexpr float CharacterRadius = 34.f;
inline constexpr float CharacterHalfHeight = 88.f;

/** Rotation by Degrees about world X, right-handed: positive turns +Y toward +Z. */
inline FQuat TurnAboutX(double Degrees)
{
    return FQuat(FVector::ForwardVector, Degrees * std::numbers::pi / 180.0);
}

/** The character capsule as a query shape. */
inline FCollisionShape CharacterShape()
{
    return FCollisionShape::MakeCapsule(CharacterRadius, CharacterHalfHeight);
}

/** Checks every component of A against B within Tolerance. */
inline void ExpectNear(const FVector& A, const FVector& B, double Tolerance)
{
    EXPECT_NEAR(A.X, B.X, Tolerance);
    EXPECT_NEAR(A.Y, B.Y, Tolerance);
    EXPECT_NEAR(A.Z, B.Z, Tolerance);
}

class FWorldFixture : public ::testing::Test
{
protected:
    void SetUp() override { World = UWorld::CreateWorld(); }

    /** A box of an actor of its own: centre, half extents and rotation in world units; Static unless asked. */
    UBoxComponent* AddBox(const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation = FQuat::Identity,
                          EComponentMobility Mobility = EComponentMobility::Static)
    {
        AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass());
        UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
        Box->SetBoxExtent(HalfExtent);
        Box->SetWorldLocationAndRotation(Center, Rotation);
        Box->Mobility = Mobility;
        Owner->SetRootComponent(Box);
        Box->RegisterComponent();
        return Box;
    }

    /** A floor whose top face is at Z = 0, 2000 wide and 1000 deep. */
    UBoxComponent* AddFloor() { return AddBox(FVector(0.0, 0.0, -50.0), FVector(500.0, 1000.0, 50.0)); }

    /** A movable capsule of an actor of its own. */
    UCapsuleComponent* AddCapsule(const FVector& Center, float Radius = CharacterRadius,
                                  float HalfHeight = CharacterHalfHeight)
    {
        AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass());
        UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Owner);
        Capsule->InitCapsuleSize(Radius, HalfHeight);
        Capsule->SetWorldLocation(Center);
        Owner->SetRootComponent(Capsule);
        Capsule->RegisterComponent();
        return Capsule;
    }

    /** A character whose movement runs no physics routine (custom mode) and needs no controller. */
    ACharacter* AddCharacter(const FVector& Location)
    {
        ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), Location);
        UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
        Movement->bRunPhysicsWithNoController = true;
        Movement->SetMovementMode(MOVE_Custom);
        return Character;
    }

    /** A platform box of HalfExtent placed at the first point of its path. */
    AMovingPlatform* AddPlatform(const TArray<FVector>& Path, const FVector& HalfExtent, float Speed)
    {
        AMovingPlatform* Platform = World->SpawnActor<AMovingPlatform>(AMovingPlatform::StaticClass(), Path[0]);
        Platform->PathPoints = Path;
        Platform->Speed = Speed;
        Platform->GetBox()->SetBoxExtent(HalfExtent);
        return Platform;
    }

    /** Sweeps the character capsule (turned by Rotation) from Start to End on the pawn channel. */
    bool SweepCharacter(FHitResult& OutHit, const FVector& Start, const FVector& End,
                        const FQuat& Rotation = FQuat::Identity) const
    {
        return World->SweepSingleByChannel(OutHit, Start, End, Rotation, ECC_Pawn, CharacterShape());
    }

    UWorld* World = nullptr;
};
} // namespace CollisionTest
