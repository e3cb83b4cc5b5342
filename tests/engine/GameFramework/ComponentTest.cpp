/*
 * Checks material slots, capsule sizes and attached transforms on the components of a character
 * spawned into a new world. In the transform tests the mesh is the child: the actor is moved or
 * turned, and the mesh's world location must follow from its relative one. Those comparisons allow
 * a small tolerance, because turning by 90 degrees leaves rounding errors.
 */
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Materials/MaterialInstance.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(Components, MeshSlotsTakeOverridesAndAnEmptyOneShowsTheMeshsOwn)
{
    UWorld* World = UWorld::CreateWorld();
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass());
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    // No mesh is assigned here, so the slot count is set by hand. It bounds the indices that
    // SetMaterial accepts: 0 and 1.
    Mesh->NumMaterialSlots = 2;
    UMaterialInstance* Material = NewObject<UMaterialInstance>(nullptr, UBlueprintGeneratedClass::Create(
                                                                            "MI_Test", UMaterialInstance::StaticClass()));
    ASSERT_NE(Material, nullptr) << "materials are content classes of the engine's abstract instance";

    Mesh->SetMaterial(1, Material);
    EXPECT_EQ(Mesh->GetMaterial(1), Material);
    // Slot 0 has no override and there is no mesh to supply a material of its own, so the answer
    // is null.
    EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
    Mesh->SetMaterial(2, Material); // the mesh has no third slot
    EXPECT_EQ(Mesh->GetMaterial(2), nullptr);
    Mesh->SetMaterial(1, nullptr);
    EXPECT_EQ(Mesh->GetMaterial(1), nullptr) << "an empty material clears the override";
}

TEST(Components, CapsuleSizeScalesByTheSmallerLateralScaleAndTheVerticalOne)
{
    UWorld* World = UWorld::CreateWorld();
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass());
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 34.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 88.f);
    // Three different scales show which one was used: the radius takes the smaller of 2 and 0.5,
    // giving 34 * 0.5 = 17, and the half height takes the vertical 3, giving 88 * 3 = 264.
    Capsule->SetWorldScale3D(FVector(2.0, 0.5, 3.0));
    float Radius = 0.f;
    float HalfHeight = 0.f;
    Capsule->GetScaledCapsuleSize(Radius, HalfHeight);
    EXPECT_EQ(Radius, 17.f);
    EXPECT_EQ(HalfHeight, 264.f);
}

TEST(Components, ChildrenFollowTheirParentsTransform)
{
    UWorld* World = UWorld::CreateWorld();
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(0.0, 100.0, 200.0),
                                                          FRotator(0.0, 0.0, 90.0));
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    // Fifty units down in the capsule's space become fifty units off world Y: 100 - 50 = 50, with
    // Z still 200.
    Mesh->SetRelativeLocation(FVector(0.0, 0.0, -50.0));
    // Rolled 90 degrees, the capsule's down (-Z) points along world -Y.
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0.0, 50.0, 200.0), 1e-9));
    // Only the location changes. The roll stays, so the offset is still -50 along world Y.
    Character->SetActorLocation(FVector(0.0, 0.0, 0.0));
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0.0, -50.0, 0.0), 1e-9));
}

TEST(Components, AChildsNewRelativeTransformHoldsAsItsParentMovesAndTurns)
{
    UWorld* World = UWorld::CreateWorld();
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass());
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    // This offset and the move after it give the mesh a world transform that the later relative
    // change must replace; a stale one would bring the -50 back into the final location.
    Mesh->SetRelativeLocation(FVector(0.0, 0.0, -50.0));
    Character->SetActorLocation(FVector(0.0, 100.0, 0.0));
    // Changed while the parent stands still, then carried by a move that does not turn the parent.
    Mesh->SetRelativeLocation(FVector(0.0, 10.0, 0.0));
    Mesh->SetRelativeRotation(FRotator(0.0, 90.0, 0.0));
    // The parent is not turned yet, so the offset adds directly, 200 + 10 = 210, and the mesh's
    // world yaw equals its relative one.
    Character->SetActorLocation(FVector(0.0, 200.0, 0.0));
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0.0, 210.0, 0.0), 1e-9));
    EXPECT_TRUE(Mesh->GetComponentRotation().Equals(FRotator(0.0, 90.0, 0.0), 1e-6));
    // Rolled 90 degrees, the parent's +Y points along world -Z: the offset turns with it.
    Character->SetActorRotation(FRotator(0.0, 0.0, 90.0));
    // The offset of 10 no longer adds to Y, which is back at the parent's 200, and appears as -10
    // in Z.
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0.0, 200.0, -10.0), 1e-9));
}
