#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <type_traits>

#include "InputActionValue.generated.h"

/** How many components of an action's value are used; the order is from fewest to most. */
enum class EInputActionValueType : uint8
{
    Boolean,
    Axis1D,
    Axis2D,
    Axis3D,
};

/** The value of an input action: up to three components, with the type that says how many count. */
USTRUCT(BlueprintType)
struct FInputActionValue
{
    GENERATED_BODY()

public:
    using Axis1D = float;
    using Axis2D = FVector2D;
    using Axis3D = FVector;

    FInputActionValue() = default;
    /** Components beyond the type's are cleared, so that a value never carries more than its type says. */
    FInputActionValue(EInputActionValueType InValueType, const FVector& InValue) : Value(InValue), ValueType(InValueType)
    {
        ClearUnusedComponents();
    }
    explicit FInputActionValue(bool bInValue) : Value(bInValue ? 1.0 : 0.0, 0.0, 0.0), ValueType(EInputActionValueType::Boolean) {}
    explicit FInputActionValue(Axis1D InValue) : Value(InValue, 0.0, 0.0), ValueType(EInputActionValueType::Axis1D) {}
    explicit FInputActionValue(const Axis2D& InValue) : Value(InValue, 0.0), ValueType(EInputActionValueType::Axis2D) {}
    explicit FInputActionValue(const Axis3D& InValue) : Value(InValue), ValueType(EInputActionValueType::Axis3D) {}

    /** The value as bool (non-zero), float (X), FVector2D (X, Y) or FVector. */
    template <typename T>
    T Get() const
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            return IsNonZero();
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return static_cast<float>(Value.X);
        }
        else if constexpr (std::is_same_v<T, FVector2D>)
        {
            return FVector2D(Value.X, Value.Y);
        }
        else
        {
            static_assert(std::is_same_v<T, FVector>, "an input action value reads as bool, float, FVector2D or FVector");
            return Value;
        }
    }

    EInputActionValueType GetValueType() const { return ValueType; }
    float GetMagnitudeSq() const { return static_cast<float>(Value.SizeSquared()); }
    float GetMagnitude() const { return static_cast<float>(Value.Size()); }
    /** True when the length reaches Tolerance. */
    bool IsNonZero(float Tolerance = KINDA_SMALL_NUMBER) const { return GetMagnitudeSq() >= Tolerance * Tolerance; }

    /** Zeroes the components and keeps the type. */
    void Reset() { Value = FVector::ZeroVector; }
    /** Zeroes the components and takes the type, in place. */
    void Reset(EInputActionValueType InValueType)
    {
        Value = FVector::ZeroVector;
        ValueType = InValueType;
    }

    /** Component sums, of the larger of the two types. */
    FInputActionValue operator+(const FInputActionValue& Other) const
    {
        return FInputActionValue(ValueType > Other.ValueType ? ValueType : Other.ValueType, Value + Other.Value);
    }
    /** As the sum, made in place: every mapping of every player adds to its action on every update. */
    FInputActionValue& operator+=(const FInputActionValue& Other)
    {
        ValueType = ValueType > Other.ValueType ? ValueType : Other.ValueType;
        Value += Other.Value;
        ClearUnusedComponents();
        return *this;
    }
    friend bool operator==(const FInputActionValue& A, const FInputActionValue& B)
    {
        return A.ValueType == B.ValueType && A.Value == B.Value;
    }

    FString ToString() const;

private:
    void ClearUnusedComponents()
    {
        if (ValueType < EInputActionValueType::Axis2D)
        {
            Value.Y = 0.0;
        }
        if (ValueType < EInputActionValueType::Axis3D)
        {
            Value.Z = 0.0;
        }
    }

    UPROPERTY(EditAnywhere)
    FVector Value;

    EInputActionValueType ValueType = EInputActionValueType::Boolean;
};
