/*
 * Holds an integer pair with componentwise arithmetic and exact comparison, all usable in constant
 * expressions except the text form.
 */
#pragma once

// A point of two 32-bit integers (screen pixels, viewport sizes).

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FIntPoint
{
    int32 X = 0;
    int32 Y = 0;

    // Only declared here, since the struct is still incomplete inside its own body; the constexpr
    // definition follows it.
    static const FIntPoint ZeroValue;

    constexpr FIntPoint() = default;
    constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}

    constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
    constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }
    // The sums must fit in int32, as nothing here wraps or saturates.
    constexpr FIntPoint operator+(const FIntPoint& Other) const { return FIntPoint(X + Other.X, Y + Other.Y); }
    constexpr FIntPoint operator-(const FIntPoint& Other) const { return FIntPoint(X - Other.X, Y - Other.Y); }
    constexpr FIntPoint& operator+=(const FIntPoint& Other)
    {
        X += Other.X;
        Y += Other.Y;
        return *this;
    }
    constexpr FIntPoint& operator-=(const FIntPoint& Other)
    {
        X -= Other.X;
        Y -= Other.Y;
        return *this;
    }

    FString ToString() const { return FString::Printf("X=%d Y=%d", X, Y); }
};

// Being inline, this stays one object however many sources include the header.
inline constexpr FIntPoint FIntPoint::ZeroValue(0, 0);
