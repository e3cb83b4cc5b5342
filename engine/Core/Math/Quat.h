#pragma once

// The engine's rotation quaternion (X, Y, Z, W doubles). Rotations follow the right-hand rule about their axis
// (FQuat(Z axis, +90 degrees) turns X onto +Y; FQuat(X axis, +90 degrees) turns Z onto -Y, which is roll -90 of
// the rotator). A * B is the rotation B followed by A.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    /** (0, 0, 0, 1) */
    static const FQuat Identity;

    /** The identity. */
    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    /** The rotation by AngleRad (radians, right-hand rule) about the unit vector Axis. */
    FQuat(const FVector& Axis, double AngleRad)
    {
        double S, C;
        FMath::SinCos(&S, &C, AngleRad * 0.5);
        X = S * Axis.X;
        Y = S * Axis.Y;
        Z = S * Axis.Z;
        W = C;
    }
    /** The quaternion of a rotator (FRotator::Quaternion). */
    explicit FQuat(const FRotator& R) { *this = R.Quaternion(); }

    /** Hamilton product: the rotation Q followed by this one. */
    constexpr FQuat operator*(const FQuat& Q) const
    {
        return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
                     W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                     W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
                     W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
    }
    constexpr FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    /** Same as RotateVector. */
    FVector operator*(const FVector& V) const { return RotateVector(V); }

    /** Exact comparison of the four components (q and -q differ here; see Equals). */
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    /** Components within Tolerance of Q's, or of -Q's (both are the same rotation). */
    constexpr bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance) ||
               (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
    }
    constexpr bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

    /** V turned by this (unit) quaternion. */
    constexpr FVector RotateVector(const FVector& V) const
    {
        // V' = V + 2W(Q x V) + 2 Q x (Q x V), with Q = (X, Y, Z).
        const FVector Q(X, Y, Z);
        const FVector T = (Q ^ V) * 2.0;
        return V + T * W + (Q ^ T);
    }
    /** V turned by the inverse of this (unit) quaternion. */
    constexpr FVector UnrotateVector(const FVector& V) const
    {
        const FVector Q(-X, -Y, -Z);
        const FVector T = (Q ^ V) * 2.0;
        return V + T * W + (Q ^ T);
    }

    /** The inverse of a unit quaternion (its conjugate). */
    constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

    double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    /** Squared size within THRESH_QUAT_NORMALIZED (0.01) of 1. */
    constexpr bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_QUAT_NORMALIZED; }
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
    }

    /** Scales to unit size when the squared size is at least Tolerance; otherwise becomes the identity. */
    void Normalize(double Tolerance = UE_SMALL_NUMBER)
    {
        const double SquareSum = SizeSquared();
        if (SquareSum >= Tolerance)
        {
            const double Scale = FMath::InvSqrt(SquareSum);
            X *= Scale;
            Y *= Scale;
            Z *= Scale;
            W *= Scale;
        }
        else
        {
            *this = Identity;
        }
    }
    FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const
    {
        FQuat Result(*this);
        Result.Normalize(Tolerance);
        return Result;
    }

    /** The turned X axis (forward). */
    constexpr FVector GetAxisX() const { return RotateVector(FVector(1.0, 0.0, 0.0)); }
    /** The turned Y axis (right). */
    constexpr FVector GetAxisY() const { return RotateVector(FVector(0.0, 1.0, 0.0)); }
    /** The turned Z axis (up). */
    constexpr FVector GetAxisZ() const { return RotateVector(FVector(0.0, 0.0, 1.0)); }
    constexpr FVector GetForwardVector() const { return GetAxisX(); }
    constexpr FVector GetRightVector() const { return GetAxisY(); }
    constexpr FVector GetUpVector() const { return GetAxisZ(); }
    /** Same as GetForwardVector. */
    constexpr FVector Vector() const { return GetAxisX(); }

    /** The rotation angle in radians, in [0, 2π]: 2 acos(W), W limited to [-1, 1]. */
    double GetAngle() const { return 2.0 * FMath::Acos(FMath::Clamp(W, -1.0, 1.0)); }
    /** The unit rotation axis; the X axis when the rotation is (nearly) none. */
    FVector GetRotationAxis() const
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        if (SquareSum < UE_DOUBLE_SMALL_NUMBER)
        {
            return FVector(1.0, 0.0, 0.0);
        }
        const double Scale = FMath::InvSqrt(SquareSum);
        return FVector(X * Scale, Y * Scale, Z * Scale);
    }
    /** Axis (unit) and angle (radians) of this unit quaternion. */
    void ToAxisAndAngle(FVector& Axis, double& Angle) const
    {
        Angle = GetAngle();
        Axis = GetRotationAxis();
    }

    /** The rotator of this rotation (defined in Quat.cpp); pitch ±90 at the gimbal-lock singularity. */
    FRotator Rotator() const;
    /** (Roll, Pitch, Yaw) of Rotator(). */
    FVector Euler() const { return Rotator().Euler(); }

    /** "X=%.9f Y=%.9f Z=%.9f W=%.9f" */
    FString ToString() const { return FString::Printf("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W); }
};

inline constexpr FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);
