#pragma once

// An axis-aligned 2-D box of doubles (the play plane's stage bounds).

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector2D.h"

struct FBox2D
{
    FVector2D Min;         // lower corner
    FVector2D Max;         // upper corner
    bool bIsValid = false; // set by the corner constructor and by adding a point; not consulted by the queries

    /** Zero corners, not valid. */
    constexpr FBox2D() = default;
    /** The box with the given corners, valid. */
    constexpr FBox2D(const FVector2D& InMin, const FVector2D& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}

    /** Corners equal (the valid flag is not compared). */
    constexpr bool operator==(const FBox2D& Other) const { return Min == Other.Min && Max == Other.Max; }
    constexpr bool operator!=(const FBox2D& Other) const { return !(*this == Other); }

    /** Grows the box to hold Point; a box that is not valid becomes the point itself, valid. */
    FBox2D& operator+=(const FVector2D& Point)
    {
        if (bIsValid)
        {
            Min.X = FMath::Min(Min.X, Point.X);
            Min.Y = FMath::Min(Min.Y, Point.Y);
            Max.X = FMath::Max(Max.X, Point.X);
            Max.Y = FMath::Max(Max.Y, Point.Y);
        }
        else
        {
            Min = Max = Point;
            bIsValid = true;
        }
        return *this;
    }

    constexpr FVector2D GetCenter() const { return (Min + Max) * 0.5; }
    /** Half the size. */
    constexpr FVector2D GetExtent() const { return (Max - Min) * 0.5; }
    constexpr FVector2D GetSize() const { return Max - Min; }
    constexpr double GetArea() const { return (Max.X - Min.X) * (Max.Y - Min.Y); }
    /** Strictly inside (a point on the border is not). */
    constexpr bool IsInside(const FVector2D& Point) const
    {
        return Point.X > Min.X && Point.X < Max.X && Point.Y > Min.Y && Point.Y < Max.Y;
    }

    FString ToString() const
    {
        return FString::Printf("bIsValid=%s, Min=(%s), Max=(%s)", bIsValid ? "true" : "false", *Min.ToString(),
                               *Max.ToString());
    }
};
