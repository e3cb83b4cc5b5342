#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Materials/MaterialInstance.h"

#include "ZVCharacter.generated.h"

class UEnhancedInputLocalPlayerSubsystem;
class UInputAction;
class UInputMappingContext;
class UZVCharacterMovementComponent;
struct FInputActionValue;

/** The material pair that a team's characters wear: slot 0 the torso, slot 1 head and legs. */
USTRUCT(BlueprintType)
struct FPlayerMaterial
{
    GENERATED_BODY()

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    TObjectPtr<UMaterialInstance> TorsoMaterial;

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    TObjectPtr<UMaterialInstance> HeadLegsMaterial;
};

/**
 * The player character: it moves in the play plane with its move input along fixed world axes and turns its
 * gravity toward the direction its gravity input points. Content supplies the input assets.
 */
UCLASS()
class ZELVORNGAME_API AZVCharacter : public ACharacter
{
    GENERATED_BODY()

public:
    AZVCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Raised by the movement component when it has stored a new up direction, before the mode changes. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnGravityDirectionChanged(FVector NewUpDir);

    /** Dresses the character in its player's team colours: the team's pair of PlayerMaterials onto mesh slots
     *  0 and 1. Without the game's player state, or for a team outside the table, the materials stay. */
    void UpdatePlayerMaterial();

protected:
    void BeginPlay() override;
    void PossessedBy(AController* NewController) override;
    void PawnClientRestart() override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    /** The move action's handler: X pushes along world +Y, Y along world +Z. */
    void Move(const FInputActionValue& Value);
    /** The gravity action's handler: gravity turns to point the way the value points. */
    void ChangeGravity(const FInputActionValue& Value);

private:
    /** The local player's Enhanced Input subsystem, through a player controller; null if any link is missing. */
    UEnhancedInputLocalPlayerSubsystem* GetInputSubsystem() const;
    /** Input acts only in real or faster time and while move input is not locked. */
    bool IsInputAccepted() const;
    UZVCharacterMovementComponent* GetZVMovement() const;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    TObjectPtr<UInputMappingContext> DefaultMappingContext;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    TObjectPtr<UInputAction> MoveAction;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    TObjectPtr<UInputAction> ChangeGravityAction;

    /** Entry i is the material pair of team i. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = Materials, meta = (AllowPrivateAccess = "true"))
    TArray<FPlayerMaterial> PlayerMaterials;

protected:
    /** Content's switch for the gravity input. */
    UPROPERTY(BlueprintReadWrite, Category = Gravity)
    bool bCanChangeGravity = true;
};
