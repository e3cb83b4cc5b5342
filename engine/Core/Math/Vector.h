#pragma once

// The engine's 3-D vector of doubles. World axes: X forward (the play plane's depth axis), Y right, Z up.
//
// The operations that return a rotator or a quaternion (Rotation, ToOrientationRotator, ToOrientationQuat)
// are defined in Vector.cpp, so this header does not include Rotator.h or Quat.h; include those to call them.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    static const FVector ZeroVector;     // (0, 0, 0)
    static const FVector OneVector;      // (1, 1, 1)
    static const FVector UpVector;       // (0, 0, 1)
    static const FVector DownVector;     // (0, 0, -1)
    static const FVector ForwardVector;  // (1, 0, 0)
    static const FVector BackwardVector; // (-1, 0, 0)
    static const FVector RightVector;    // (0, 1, 0)
    static const FVector LeftVector;     // (0, -1, 0)
    static const FVector XAxisVector;    // (1, 0, 0)
    static const FVector YAxisVector;    // (0, 1, 0)
    static const FVector ZAxisVector;    // (0, 0, 1)

    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    /** All three components set to InF. */
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
    /** X and Y from a 2-D vector, Z given. */
    constexpr FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}

    // Arithmetic ------------------------------------------------------------------------------------------

    constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
    constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
    /** Component-wise product. */
    constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
    /** Component-wise quotient. */
    constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
    constexpr FVector operator*(double Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
    constexpr FVector operator/(double Scale) const
    {
        const double RScale = 1.0 / Scale;
        return FVector(X * RScale, Y * RScale, Z * RScale);
    }
    /** Bias added to every component. */
    constexpr FVector operator+(double Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
    constexpr FVector operator-(double Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
    constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
    friend constexpr FVector operator*(double Scale, const FVector& V) { return V * Scale; }

    constexpr FVector& operator+=(const FVector& V) { return *this = *this + V; }
    constexpr FVector& operator-=(const FVector& V) { return *this = *this - V; }
    constexpr FVector& operator*=(const FVector& V) { return *this = *this * V; }
    constexpr FVector& operator/=(const FVector& V) { return *this = *this / V; }
    constexpr FVector& operator*=(double Scale) { return *this = *this * Scale; }
    constexpr FVector& operator/=(double Scale) { return *this = *this / Scale; }

    /** Exact comparison of all components. */
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }

    /** Dot product. */
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    /** Cross product (right-handed formula: X ^ Y = Z). */
    constexpr FVector operator^(const FVector& V) const
    {
        return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
    }

    /** Component by index, 0 = X, 1 = Y, 2 = Z. */
    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    /** Distance in the X-Y plane (Z ignored). */
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
    static constexpr double DistSquared2D(const FVector& A, const FVector& B) { return (B - A).SizeSquared2D(); }

    /** V with its part along the unit vector Normal removed (projection onto the plane of Normal). */
    static constexpr FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
    {
        return V - V.ProjectOnToNormal(PlaneNormal);
    }

    // Size and tests --------------------------------------------------------------------------------------

    double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    /** Length in the X-Y plane. */
    double Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }

    /** All components exactly zero. */
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    /** Every component's magnitude is at most Tolerance. */
    constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    /** Every component within Tolerance of V's. */
    constexpr bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
    }
    /** Squared length within THRESH_VECTOR_NORMALIZED (0.01) of 1. */
    constexpr bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_VECTOR_NORMALIZED; }
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

    constexpr FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    constexpr double GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
    constexpr double GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
    constexpr double GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
    constexpr double GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }

    // Normals ---------------------------------------------------------------------------------------------

    /**
     * Scales to unit length when the squared length is above Tolerance and returns true; otherwise leaves
     * the vector unchanged and returns false.
     */
    bool Normalize(double Tolerance = UE_SMALL_NUMBER)
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        if (SquareSum > Tolerance)
        {
            const double Scale = FMath::InvSqrt(SquareSum);
            X *= Scale;
            Y *= Scale;
            Z *= Scale;
            return true;
        }
        return false;
    }

    /**
     * The unit vector along this one: itself when its squared length is exactly 1, the zero vector when the
     * squared length is below Tolerance.
     */
    FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        if (SquareSum == 1.0)
        {
            return *this;
        }
        if (SquareSum < Tolerance)
        {
            return FVector(0.0, 0.0, 0.0);
        }
        const double Scale = FMath::InvSqrt(SquareSum);
        return FVector(X * Scale, Y * Scale, Z * Scale);
    }

    /** GetSafeNormal of (X, Y, 0): the same rule on X² + Y²; the result's Z is always 0. */
    FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y;
        if (SquareSum == 1.0)
        {
            return FVector(X, Y, 0.0);
        }
        if (SquareSum < Tolerance)
        {
            return FVector(0.0, 0.0, 0.0);
        }
        const double Scale = FMath::InvSqrt(SquareSum);
        return FVector(X * Scale, Y * Scale, 0.0);
    }

    /** This vector divided by its length, without a test for zero length. */
    FVector GetUnsafeNormal() const
    {
        const double Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
        return FVector(X * Scale, Y * Scale, Z * Scale);
    }

    /** Shortened to MaxSize when longer; the zero vector when MaxSize is below KINDA_SMALL_NUMBER. */
    FVector GetClampedToMaxSize(double MaxSize) const
    {
        if (MaxSize < UE_KINDA_SMALL_NUMBER)
        {
            return FVector(0.0, 0.0, 0.0);
        }
        const double VSq = SizeSquared();
        if (VSq > FMath::Square(MaxSize))
        {
            const double Scale = MaxSize * FMath::InvSqrt(VSq);
            return FVector(X * Scale, Y * Scale, Z * Scale);
        }
        return *this;
    }

    /** X and Y shortened so that Size2D is at most MaxSize (zero when MaxSize < KINDA_SMALL_NUMBER); Z kept. */
    FVector GetClampedToMaxSize2D(double MaxSize) const
    {
        if (MaxSize < UE_KINDA_SMALL_NUMBER)
        {
            return FVector(0.0, 0.0, Z);
        }
        const double VSq2D = SizeSquared2D();
        if (VSq2D > FMath::Square(MaxSize))
        {
            const double Scale = MaxSize * FMath::InvSqrt(VSq2D);
            return FVector(X * Scale, Y * Scale, Z);
        }
        return *this;
    }

    /** The part of this vector along the unit vector Normal. */
    constexpr FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }

    // Orientation (defined in Vector.cpp) -----------------------------------------------------------------

    /** The rotator that faces along this vector: pitch atan2(Z, √(X²+Y²)), yaw atan2(Y, X), roll 0 (degrees). */
    FRotator Rotation() const;
    /** Same as Rotation(). */
    FRotator ToOrientationRotator() const;
    /** The quaternion of ToOrientationRotator(). */
    FQuat ToOrientationQuat() const;

    /** "X=%.3f Y=%.3f Z=%.3f" */
    FString ToString() const { return FString::Printf("X=%.3f Y=%.3f Z=%.3f", X, Y, Z); }
};

inline constexpr FVector FVector::ZeroVector(0.0, 0.0, 0.0);
inline constexpr FVector FVector::OneVector(1.0, 1.0, 1.0);
inline constexpr FVector FVector::UpVector(0.0, 0.0, 1.0);
inline constexpr FVector FVector::DownVector(0.0, 0.0, -1.0);
inline constexpr FVector FVector::ForwardVector(1.0, 0.0, 0.0);
inline constexpr FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
inline constexpr FVector FVector::RightVector(0.0, 1.0, 0.0);
inline constexpr FVector FVector::LeftVector(0.0, -1.0, 0.0);
inline constexpr FVector FVector::XAxisVector(1.0, 0.0, 0.0);
inline constexpr FVector FVector::YAxisVector(0.0, 1.0, 0.0);
inline constexpr FVector FVector::ZAxisVector(0.0, 0.0, 1.0);
