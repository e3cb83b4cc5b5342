/*
 * Provides value arithmetic, products, lengths and tolerance tests for pairs of doubles. The
 * compound assignments go through the binary operators, and the static helpers through the member
 * operators and size methods, so a change to one of those reaches both forms. The conversion from
 * FVector is only declared here, because Vector.h includes this header and reads X and Y of the
 * complete 2-D type in a constructor of its own.
 */
#pragma once

// A 2-D vector of doubles (screen positions, the play-plane pan direction, 2-D boxes).

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"

struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    /** (0, 0) */
    static const FVector2D ZeroVector;
    /** (1, 1) */
    static const FVector2D UnitVector;

    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}
    constexpr explicit FVector2D(FIntPoint InPos) : X(static_cast<double>(InPos.X)), Y(static_cast<double>(InPos.Y)) {}
    /** X and Y of a 3-D vector; Z dropped. */
    explicit FVector2D(const FVector& V);

    constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
    constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
    constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
    // Component-wise; a zero component in V affects only the matching component of the result.
    constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
    constexpr FVector2D operator*(double Scale) const { return FVector2D(X * Scale, Y * Scale); }
    constexpr FVector2D operator/(double Scale) const
    {
        // One reciprocal serves both components, so the last bit may differ from a true division:
        // 49 / 49 gives 0.9999999999999999. With Scale 0 the reciprocal is infinite, and (0, 3)
        // becomes (NaN, infinity).
        const double RScale = 1.0 / Scale;
        return FVector2D(X * RScale, Y * RScale);
    }
    // The same amount goes onto both components: (1, 2) + 3 is (4, 5).
    constexpr FVector2D operator+(double A) const { return FVector2D(X + A, Y + A); }
    constexpr FVector2D operator-(double A) const { return FVector2D(X - A, Y - A); }
    constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
    friend constexpr FVector2D operator*(double Scale, const FVector2D& V) { return V * Scale; }

    // The right side is a finished temporary before the assignment, here and in the operators
    // below, so V may be this same vector.
    constexpr FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    constexpr FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    constexpr FVector2D& operator*=(const FVector2D& V) { return *this = *this * V; }
    constexpr FVector2D& operator/=(const FVector2D& V) { return *this = *this / V; }
    constexpr FVector2D& operator*=(double Scale) { return *this = *this * Scale; }
    constexpr FVector2D& operator/=(double Scale) { return *this = *this / Scale; }

    /** Exact comparison. */
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    // A NaN component makes a vector unequal even to itself.
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }

    /** Dot product. */
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    /** 2-D cross product: X * V.Y - Y * V.X (the Z of the 3-D cross product). */
    constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

    /** Component by index, 0 = X, 1 = Y. */
    double& operator[](int32 Index)
    {
        // This check alone holds the range, since the selection below sends every index other than
        // 0 to Y.
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }

    static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
    // Swapping A and B flips the sign: (1, 0) with (0, 1) gives 1, the reverse gives -1. Parallel
    // vectors give 0.
    static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
    // Takes no square root, so compare it with a squared radius: (0, 0) to (3, 4) gives 25, not 5.
    static constexpr double DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }
    static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }

    double Size() const { return FMath::Sqrt(X * X + Y * Y); }
    constexpr double SizeSquared() const { return X * X + Y * Y; }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
    /** Every component's magnitude is at most Tolerance. */
    constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Tests a square rather than a circle, so (Tolerance, Tolerance) passes although its
        // length is greater. NaN fails the comparison and is not nearly zero.
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
    }
    /** Every component within Tolerance of V's. */
    constexpr bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Two equal infinities fail here, as their difference is NaN, although operator== accepts
        // them.
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }
    // Signs count here but not in GetAbsMax: for (-5, 2) this gives 2 and GetAbsMax gives 5.
    constexpr double GetMax() const { return FMath::Max(X, Y); }
    constexpr double GetMin() const { return FMath::Min(X, Y); }
    constexpr double GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
    constexpr FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }

    /** The unit vector along this one, or (0, 0) when the squared length is not above Tolerance. */
    FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y;
        // Tolerance is measured against the squared length, so 0.01 rejects lengths up to 0.1. A
        // NaN sum also fails this test and yields (0, 0). For (3, 4) the sum is 25, the scale 0.2
        // and the result (0.6, 0.8).
        if (SquareSum > Tolerance)
        {
            const double Scale = FMath::InvSqrt(SquareSum);
            return FVector2D(X * Scale, Y * Scale);
        }
        return FVector2D(0.0, 0.0);
    }
    /** Scales to unit length when the squared length is above Tolerance; otherwise sets (0, 0). */
    void Normalize(double Tolerance = UE_SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }

    // Infinities count as well as NaN, because the test is for finite values.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
    FString ToString() const { return FString::Printf("X=%3.3f Y=%3.3f", X, Y); }
};

// Defined after the struct because a constexpr object needs its complete type; being constants,
// both are ready before any dynamic initialiser runs.
inline constexpr FVector2D FVector2D::ZeroVector(0.0, 0.0);
inline constexpr FVector2D FVector2D::UnitVector(1.0, 1.0);
