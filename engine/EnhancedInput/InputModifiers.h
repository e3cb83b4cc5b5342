#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "InputModifiers.generated.h"

class UEnhancedPlayerInput;

/** Reshapes an input value on its way from a key (or from the summed mappings) to an action. */
UCLASS(Abstract, EditInlineNew)
class UInputModifier : public UObject
{
    GENERATED_BODY()

public:
    UInputModifier(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The modified value; the base passes the value through. */
    virtual FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime);
};

/** Flips the sign of the chosen components. */
UCLASS()
class UInputModifierNegate : public UInputModifier
{
    GENERATED_BODY()

public:
    UInputModifierNegate(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;

    UPROPERTY(EditAnywhere)
    bool bX = true;

    UPROPERTY(EditAnywhere)
    bool bY = true;

    UPROPERTY(EditAnywhere)
    bool bZ = true;
};

/** The component order a swizzle produces, read as the new (X, Y, Z). */
enum class EInputAxisSwizzle : uint8
{
    YXZ, // swaps X and Y: puts a one-axis key on Y of a 2-D action
    ZYX, // swaps X and Z
    XZY, // swaps Y and Z
    YZX, // (Y, Z, X)
    ZXY, // (Z, X, Y)
};

/** Reorders the components. */
UCLASS()
class UInputModifierSwizzleAxis : public UInputModifier
{
    GENERATED_BODY()

public:
    UInputModifierSwizzleAxis(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;

    EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;
};

/** Scales each component by its own factor. */
UCLASS()
class UInputModifierScalar : public UInputModifier
{
    GENERATED_BODY()

public:
    UInputModifierScalar(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;

    UPROPERTY(EditAnywhere)
    FVector Scalar = FVector(1.0, 1.0, 1.0);
};
