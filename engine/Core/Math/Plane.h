#pragma once

// A plane: the unit normal (X, Y, Z) and W, so that the plane holds the points P with (P | Normal) == W.

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FPlane : public FVector
{
    double W = 0.0; // the normal's dot product with any point of the plane

    constexpr FPlane() = default;
    constexpr FPlane(double InX, double InY, double InZ, double InW) : FVector(InX, InY, InZ), W(InW) {}
    /** The plane of normal InNormal (taken as given) at W. */
    constexpr FPlane(const FVector& InNormal, double InW) : FVector(InNormal), W(InW) {}
    /** The plane through InBase with normal InNormal (taken as given, not normalised): W = InBase | InNormal. */
    constexpr FPlane(const FVector& InBase, const FVector& InNormal) : FVector(InNormal), W(InBase | InNormal) {}

    /** Signed distance of P from the plane, in units of the normal's length: (P | Normal) - W. */
    constexpr double PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
    constexpr FVector GetNormal() const { return FVector(X, Y, Z); }
    /** The plane's point nearest the origin (for a unit normal). */
    constexpr FVector GetOrigin() const { return GetNormal() * W; }

    constexpr bool operator==(const FPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
    constexpr bool operator!=(const FPlane& V) const { return !(*this == V); }
    constexpr bool Equals(const FPlane& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FVector::Equals(V, Tolerance) && FMath::Abs(W - V.W) <= Tolerance;
    }
};
