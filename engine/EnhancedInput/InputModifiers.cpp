/*
 * Computes a new value from all three components of the one passed in and hands it back under the
 * same value type. The FInputActionValue constructor then clears the components that type does not
 * use.
 */
#include "InputModifiers.h"

UInputModifier::UInputModifier(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FInputActionValue UInputModifier::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    return CurrentValue;
}

UInputModifierNegate::UInputModifierNegate(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FInputActionValue UInputModifierNegate::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    // With only bY set, (1, 2, 3) becomes (1, -2, 3).
    const FVector Sign(bX ? -1.0 : 1.0, bY ? -1.0 : 1.0, bZ ? -1.0 : 1.0);
    return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.Get<FVector>() * Sign);
}

UInputModifierSwizzleAxis::UInputModifierSwizzleAxis(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FInputActionValue UInputModifierSwizzleAxis::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    const FVector V = CurrentValue.Get<FVector>();
    FVector Swizzled = V;
    switch (Order)
    {
    case EInputAxisSwizzle::YXZ:
        Swizzled = FVector(V.Y, V.X, V.Z);
        break;
    case EInputAxisSwizzle::ZYX:
        Swizzled = FVector(V.Z, V.Y, V.X);
        break;
    case EInputAxisSwizzle::XZY:
        Swizzled = FVector(V.X, V.Z, V.Y);
        break;
    case EInputAxisSwizzle::YZX:
        Swizzled = FVector(V.Y, V.Z, V.X);
        break;
    case EInputAxisSwizzle::ZXY:
        Swizzled = FVector(V.Z, V.X, V.Y);
        break;
    }
    // The type is kept, so a component moved beyond it is cleared. Under YXZ, (1, 0, 0) becomes
    // (0, 1, 0): as Axis2D it keeps Y = 1, as Axis1D it ends as zero.
    return FInputActionValue(CurrentValue.GetValueType(), Swizzled);
}

UInputModifierScalar::UInputModifierScalar(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FInputActionValue UInputModifierScalar::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.Get<FVector>() * Scalar);
}
