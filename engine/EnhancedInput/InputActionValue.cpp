#include "InputActionValue.h"

FInputActionValue::FInputActionValue(EInputActionValueType InValueType, const FVector& InValue)
    : Value(InValue), ValueType(InValueType)
{
    switch (ValueType)
    {
    case EInputActionValueType::Boolean:
    case EInputActionValueType::Axis1D:
        Value.Y = 0.0;
        [[fallthrough]];
    case EInputActionValueType::Axis2D:
        Value.Z = 0.0;
        break;
    case EInputActionValueType::Axis3D:
        break;
    }
}

FInputActionValue FInputActionValue::operator+(const FInputActionValue& Other) const
{
    return FInputActionValue(ValueType > Other.ValueType ? ValueType : Other.ValueType, Value + Other.Value);
}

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
    return Value.ToString();
}
