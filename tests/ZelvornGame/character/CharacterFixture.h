#pragma once

// A game for the character's tests: a world with a floor, a game mode whose pawn is a content class of the
// character with input assets, and one local player whose character stands on the floor.

#include "Components/BoxComponent.h"
#include "Templates/Casts.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "Harness/GameHarness.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCharacter.h"
#include "ZVCharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace CharacterTest
{
/** Writes an object reference into a reflected object property. */
inline UBlueprintGeneratedClass::FPropertyWriter ObjectValue(UObject* Object)
{
    return [Object](const FProperty&, void* Value) { *static_cast<UObject**>(Value) = Object; };
}

/** A blocking hit (half-way along its query) on a surface that faces Normal. */
inline FHitResult SurfaceHit(const FVector& Normal)
{
    FHitResult Hit(0.5f);
    Hit.bBlockingHit = true;
    Hit.Normal = Normal;
    Hit.ImpactNormal = Normal;
    return Hit;
}

/** A static box of the world: centre and half extents in world units. */
inline UBoxComponent* AddBox(UWorld* World, const FVector& Center, const FVector& HalfExtent,
                             const FQuat& Rotation = FQuat::Identity)
{
    AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass(), Center);
    UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
    Box->SetBoxExtent(HalfExtent);
    Box->SetWorldLocationAndRotation(Center, Rotation);
    Box->Mobility = EComponentMobility::Static;
    Owner->SetRootComponent(Box);
    Box->RegisterComponent();
    return Box;
}

/** A static box turned about the depth axis by Degrees (+Y toward +Z); for a positive turn its top face rises
 *  toward +Y. */
inline UBoxComponent* AddTurnedBox(UWorld* World, const FVector& Center, const FVector& HalfExtent, double Degrees)
{
    return AddBox(World, Center, HalfExtent, FQuat(FVector(1.0, 0.0, 0.0), FMath::DegreesToRadians(Degrees)));
}

/** Two Axis2D actions: D/A along X and W/S along Y for moving, Right/Left and Up/Down for gravity; the left
 *  and right sticks give any value to each. */
struct FInputAssets
{
    UInputAction* Move = nullptr;
    UInputAction* Gravity = nullptr;
    UInputMappingContext* Context = nullptr;

    FInputAssets()
    {
        Move = NewObject<UInputAction>();
        Move->ValueType = EInputActionValueType::Axis2D;
        Gravity = NewObject<UInputAction>();
        Gravity->ValueType = EInputActionValueType::Axis2D;
        Context = NewObject<UInputMappingContext>();
        MapFourKeys(Move, EKeys::D, EKeys::A, EKeys::W, EKeys::S);
        MapFourKeys(Gravity, EKeys::Right, EKeys::Left, EKeys::Up, EKeys::Down);
        MapStick(Move, EKeys::Gamepad_LeftX, EKeys::Gamepad_LeftY);
        MapStick(Gravity, EKeys::Gamepad_RightX, EKeys::Gamepad_RightY);
    }

private:
    void MapStick(UInputAction* Action, FKey AxisX, FKey AxisY)
    {
        Context->MapKey(Action, AxisX);
        Context->MapKey(Action, AxisY).Modifiers.Add(NewObject<UInputModifierSwizzleAxis>());
    }

    void MapFourKeys(UInputAction* Action, FKey PositiveX, FKey NegativeX, FKey PositiveY, FKey NegativeY)
    {
        Context->MapKey(Action, PositiveX);
        Context->MapKey(Action, NegativeX).Modifiers.Add(NewObject<UInputModifierNegate>());
        Context->MapKey(Action, PositiveY).Modifiers.Add(NewObject<UInputModifierSwizzleAxis>());
        FEnhancedActionKeyMapping& Down = Context->MapKey(Action, NegativeY);
        Down.Modifiers.Add(NewObject<UInputModifierSwizzleAxis>());
        Down.Modifiers.Add(NewObject<UInputModifierNegate>());
    }
};

/** The game: content's character class records its gravity events. */
class FCharacterGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CharacterClass = UBlueprintGeneratedClass::Create("BP_TestCharacter", AZVCharacter::StaticClass());
        CharacterClass->SetPropertyDefault("DefaultMappingContext", ObjectValue(Assets.Context));
        CharacterClass->SetPropertyDefault("MoveAction", ObjectValue(Assets.Move));
        CharacterClass->SetPropertyDefault("ChangeGravityAction", ObjectValue(Assets.Gravity));
        CharacterClass->ImplementEvent("OnGravityDirectionChanged", [this](UObject* Self, void* Parms) {
            const auto* Movement = Cast<AZVCharacter>(Self)->GetCharacterMovement();
            GravityEvents.Add({*static_cast<FVector*>(Parms), Movement->MovementMode});
        });
        GameModeClass = UBlueprintGeneratedClass::Create("BP_TestGameMode", AGameModeBase::StaticClass());
        GameModeClass->SetPropertyDefault("DefaultPawnClass", ObjectValue(CharacterClass));

        FGameHarness::FOptions Options;
        Options.GameModeClass = GameModeClass;
        Options.bBeginPlay = false;
        Harness = std::make_unique<FGameHarness>(Options);
        AddBox(Harness->GetWorld(), FVector(0.0, 0.0, -50.0), FVector(500.0, 2000.0, 50.0));
        Harness->GetWorld()->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, 0.0, 98.15));
        Harness->BeginPlay();
        Harness->AddLocalPlayer();
    }

    AZVCharacter* Character() const { return Cast<AZVCharacter>(Harness->GetPawn(0)); }
    UZVCharacterMovementComponent* Movement() const
    {
        return Cast<UZVCharacterMovementComponent>(Character()->GetCharacterMovement());
    }
    APlayerController* Controller() const { return Harness->GetPlayerController(0); }
    UEnhancedInputLocalPlayerSubsystem* InputSubsystem() const
    {
        return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Harness->GetLocalPlayer(0));
    }
    /** One frame in which the move (or gravity) action has the value, through the player's stick; the
     *  character's movement does not tick, so nothing but the handlers acts. */
    void Act(bool bGravity, const FVector2D& Value)
    {
        Movement()->SetComponentTickEnabled(false);
        const FKey AxisX = bGravity ? EKeys::Gamepad_RightX : EKeys::Gamepad_LeftX;
        const FKey AxisY = bGravity ? EKeys::Gamepad_RightY : EKeys::Gamepad_LeftY;
        Harness->SetAxis(0, AxisX, static_cast<float>(Value.X));
        Harness->SetAxis(0, AxisY, static_cast<float>(Value.Y));
        Harness->Step();
        Harness->SetAxis(0, AxisX, 0.f);
        Harness->SetAxis(0, AxisY, 0.f);
    }
    void SetTimeDilation(float Dilation) { Harness->GetWorld()->GetWorldSettings()->TimeDilation = Dilation; }

    FVector Location() const { return Character()->GetActorLocation(); }
    /** Puts the character at a location with an up direction and the roll of it, without sweeping, and lets it
     *  enter walking there: the floor below it for that up direction is searched and becomes its base. */
    void PlaceWalking(const FVector& At, const FVector& Up)
    {
        Movement()->CharacterUpDirection = Up;
        const FRotator Roll(0.0, 0.0, Movement()->GetRollFromCharacterUpDir(Up));
        Character()->SetActorLocationAndRotation(At, Roll, false, nullptr, ETeleportType::TeleportPhysics);
        Movement()->SetMovementMode(MOVE_Falling);
        Movement()->Velocity = FVector::ZeroVector;
        Movement()->SetMovementMode(MOVE_Walking);
    }

    struct FGravityEvent
    {
        FVector NewUpDir;
        EMovementMode ModeWhenRaised;
    };

    FInputAssets Assets;
    UBlueprintGeneratedClass* CharacterClass = nullptr;
    UBlueprintGeneratedClass* GameModeClass = nullptr;
    std::unique_ptr<FGameHarness> Harness;
    TArray<FGravityEvent> GravityEvents;
};
} // namespace CharacterTest
