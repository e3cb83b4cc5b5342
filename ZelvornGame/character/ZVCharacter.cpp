#include "ZVCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "Templates/Casts.h"
#include "ZVCharacterMovementComponent.h"
#include "ZVPlayerState.h"

namespace
{
constexpr float CAPSULE_RADIUS = 42.f;
constexpr float CAPSULE_HALF_HEIGHT = 96.f;
constexpr float TURN_RATE_YAW = 500.f;         // degrees per second
constexpr float JUMP_Z_VELOCITY = 700.f;
constexpr float AIR_CONTROL = 0.35f;
constexpr float MAX_WALK_SPEED = 500.f;
constexpr float MIN_ANALOG_WALK_SPEED = 20.f;
constexpr float BRAKING_DECELERATION_WALKING = 2000.f;
constexpr int32 MAPPING_PRIORITY = 0;
/** Input is ignored while the world runs slower than real time. */
constexpr float MIN_INPUT_TIME_DILATION = 1.f;

/** The move input's X pushes along the lateral axis of vertical gravity. */
const FVector WorldRight(0.0, 1.0, 0.0);
} // namespace

AZVCharacter::AZVCharacter(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer.SetDefaultSubobjectClass<UZVCharacterMovementComponent>(
          ACharacter::CharacterMovementComponentName))
{
    bCanChangeGravity = true;
    GetCapsuleComponent()->InitCapsuleSize(CAPSULE_RADIUS, CAPSULE_HALF_HEIGHT);

    // The controller's rotation never turns the character: its movement does.
    bUseControllerRotationPitch = false;
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->bOrientRotationToMovement = true;
    Movement->RotationRate = FRotator(0.0, TURN_RATE_YAW, 0.0);
    Movement->JumpZVelocity = JUMP_Z_VELOCITY;
    Movement->AirControl = AIR_CONTROL;
    Movement->MaxWalkSpeed = MAX_WALK_SPEED;
    Movement->MinAnalogWalkSpeed = MIN_ANALOG_WALK_SPEED;
    Movement->BrakingDecelerationWalking = BRAKING_DECELERATION_WALKING;
}

void AZVCharacter::BeginPlay()
{
    Super::BeginPlay();
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem())
    {
        Subsystem->AddMappingContext(DefaultMappingContext, MAPPING_PRIORITY);
    }
}

void AZVCharacter::PossessedBy(AController* NewController)
{
    Super::PossessedBy(NewController);
}

void AZVCharacter::PawnClientRestart()
{
    Super::PawnClientRestart();
    // Whichever of begin play and this runs last leaves the local player with exactly this context.
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem())
    {
        Subsystem->ClearAllMappings();
        Subsystem->AddMappingContext(DefaultMappingContext, MAPPING_PRIORITY);
    }
}

void AZVCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    // The bindings need the Enhanced Input component; any other component gets none.
    UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PlayerInputComponent);
    if (!Input)
    {
        return;
    }
    Input->BindAction(MoveAction, ETriggerEvent::Triggered, this, &AZVCharacter::Move);
    Input->BindAction(ChangeGravityAction, ETriggerEvent::Triggered, this, &AZVCharacter::ChangeGravity);
}

void AZVCharacter::Move(const FInputActionValue& Value)
{
    if (!IsInputAccepted())
    {
        return;
    }
    const FVector2D Axis = Value.Get<FVector2D>();
    AddMovementInput(FZVPlayPlaneFrame::WorldUp, static_cast<float>(Axis.Y), false);
    AddMovementInput(WorldRight, static_cast<float>(Axis.X), false);
}

void AZVCharacter::ChangeGravity(const FInputActionValue& Value)
{
    UZVCharacterMovementComponent* Movement = GetZVMovement();
    if (!bCanChangeGravity || !IsInputAccepted() || !Movement)
    {
        return;
    }
    const FVector2D Axis = Value.Get<FVector2D>();
    // Gravity pulls against the up direction, so up points away from where the value points.
    const FVector NewUp(0.0, -Axis.X, -Axis.Y);

    // Keep the facing that the current gravity turns (yaw when vertical, pitch when sideways), then roll.
    const FRotator Current = GetActorRotation();
    const FRotator Kept = Movement->IsCharacterUpAlignedToWorldUp() ? FRotator(0.0, Current.Yaw, 0.0)
                                                                    : FRotator(Current.Pitch, 0.0, 0.0);
    const float Roll = Movement->GetRollFromCharacterUpDir(NewUp);
    const FRotator RollRotation = UKismetMathLibrary::RotatorFromAxisAndAngle(FZVPlayPlaneFrame::DepthAxis, Roll);
    SetActorRotation(UKismetMathLibrary::ComposeRotators(RollRotation, Kept));

    // The rotation is set even when the movement component refuses the direction.
    Movement->SetCharacterUpDirection(NewUp);
}

UEnhancedInputLocalPlayerSubsystem* AZVCharacter::GetInputSubsystem() const
{
    const APlayerController* PlayerController = Cast<APlayerController>(GetController());
    ULocalPlayer* LocalPlayer = PlayerController ? PlayerController->GetLocalPlayer() : nullptr;
    return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(LocalPlayer);
}

bool AZVCharacter::IsInputAccepted() const
{
    const float Dilation = UGameplayStatics::GetGlobalTimeDilation(this);
    if (Dilation < MIN_INPUT_TIME_DILATION || FMath::IsNaN(Dilation))
    {
        return false;
    }
    return !IsMoveInputIgnored();
}

UZVCharacterMovementComponent* AZVCharacter::GetZVMovement() const
{
    return Cast<UZVCharacterMovementComponent>(GetCharacterMovement());
}

void AZVCharacter::UpdatePlayerMaterial()
{
    const AZVPlayerState* ZVPlayerState = Cast<AZVPlayerState>(GetPlayerState());
    USkeletalMeshComponent* MeshComponent = GetMesh();
    if (!ZVPlayerState || !MeshComponent)
    {
        return;
    }
    const int32 Team = ZVPlayerState->GetTeamNum();
    if (!PlayerMaterials.IsValidIndex(Team))
    {
        return;
    }
    // An empty reference is passed on as it stands: the mesh takes it as no override for that slot.
    const FPlayerMaterial& Pair = PlayerMaterials[Team];
    MeshComponent->SetMaterial(0, Pair.TorsoMaterial);
    MeshComponent->SetMaterial(1, Pair.HeadLegsMaterial);
}
