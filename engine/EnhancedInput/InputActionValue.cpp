/*
 * Formats a value with the components its type uses.
 */
#include "InputActionValue.h"

FString FInputActionValue::ToString() const
{
    switch (ValueType)
    {
    case EInputActionValueType::Boolean:
        return FString(IsNonZero() ? "true" : "false");
    case EInputActionValueType::Axis1D:
        return FString::Printf("%.3f", Value.X);
    case EInputActionValueType::Axis2D:
        return FString::Printf("X=%.3f Y=%.3f", Value.X, Value.Y);
    case EInputActionValueType::Axis3D:
        break;
    }
    // A type outside the enum also ends here and prints all components.
    return Value.ToString();
}
