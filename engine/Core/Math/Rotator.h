#pragma once

// The engine's rotator: pitch, yaw and roll in degrees (doubles).
//
// Applying a rotator rotates first by Roll about X, then by Pitch about Y, then by Yaw about Z. Positive pitch
// lifts X toward +Z, positive yaw turns X toward +Y, positive roll turns Z toward +Y. The images of the unit
// axes, with SP = sin(Pitch), CP = cos(Pitch) and so on, are the rows of the rotation matrix:
//   X axis: ( CP*CY,                CP*SY,                SP    )
//   Y axis: ( SR*SP*CY - CR*SY,     SR*SP*SY + CR*CY,     -SR*CP )
//   Z axis: ( -(CR*SP*CY + SR*SY),  CY*SR - CR*SP*SY,     CR*CP  )
// and a vector V turns into V.X * Xaxis + V.Y * Yaxis + V.Z * Zaxis.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <concepts>

struct FRotator
{
    double Pitch = 0.0; // degrees about Y; positive lifts X toward +Z
    double Yaw = 0.0;   // degrees about Z; positive turns X toward +Y
    double Roll = 0.0;  // degrees about X; positive turns Z toward +Y

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    /** All three angles set to InF. */
    constexpr explicit FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    /** The rotator of a quaternion (FQuat::Rotator). */
    explicit FRotator(const FQuat& Quat);

    constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
    constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
    constexpr FRotator operator-() const { return FRotator(-Pitch, -Yaw, -Roll); }
    constexpr FRotator operator*(double Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
    friend constexpr FRotator operator*(double Scale, const FRotator& R) { return R * Scale; }
    constexpr FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    constexpr FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    constexpr FRotator& operator*=(double Scale) { return *this = *this * Scale; }

    /** Exact comparison of the three angles (no normalisation). */
    constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

    /** Each axis' difference, in the NormalizeAxis form, is at most Tolerance in magnitude (so -180 equals 180). */
    bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
    }
    /** Each axis, in the NormalizeAxis form, is at most Tolerance in magnitude. */
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
    }
    /** Each axis, in the ClampAxis form, is exactly 0. */
    bool IsZero() const { return ClampAxis(Pitch) == 0.0 && ClampAxis(Yaw) == 0.0 && ClampAxis(Roll) == 0.0; }
    bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

    /** Angle in [0, 360): the remainder by 360 (sign of the angle), plus 360 when negative. */
    static double ClampAxis(double Angle)
    {
        // The remainder of an angle within one turn is the angle itself, exactly: most angles skip the division.
        if (!(Angle > -360.0 && Angle < 360.0))
        {
            Angle = FMath::Fmod(Angle, 360.0);
        }
        if (Angle < 0.0)
        {
            Angle += 360.0;
        }
        return Angle;
    }
    static float ClampAxis(float Angle)
    {
        if (!(Angle > -360.0f && Angle < 360.0f))
        {
            Angle = FMath::Fmod(Angle, 360.0f);
        }
        if (Angle < 0.0f)
        {
            Angle += 360.0f;
        }
        return Angle;
    }
    template <std::integral T>
    static double ClampAxis(T Angle)
    {
        return ClampAxis(static_cast<double>(Angle));
    }

    /** Angle in (-180, 180]: ClampAxis, then minus 360 when above 180. */
    static double NormalizeAxis(double Angle)
    {
        Angle = ClampAxis(Angle);
        if (Angle > 180.0)
        {
            Angle -= 360.0;
        }
        return Angle;
    }
    static float NormalizeAxis(float Angle)
    {
        Angle = ClampAxis(Angle);
        if (Angle > 180.0f)
        {
            Angle -= 360.0f;
        }
        return Angle;
    }
    template <std::integral T>
    static double NormalizeAxis(T Angle)
    {
        return NormalizeAxis(static_cast<double>(Angle));
    }

    /** All three axes in the NormalizeAxis form. */
    FRotator GetNormalized() const { return FRotator(NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)); }
    void Normalize() { *this = GetNormalized(); }
    /** All three axes in the ClampAxis form. */
    FRotator GetDenormalized() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
    /** Same as GetDenormalized. */
    FRotator Clamp() const { return GetDenormalized(); }

    /** The quaternion of this rotation (defined in Rotator.cpp). */
    FQuat Quaternion() const;
    /** V turned by this rotation (the rotation matrix above). */
    FVector RotateVector(const FVector& V) const;
    /** V turned by the inverse of this rotation (the transposed matrix). */
    FVector UnrotateVector(const FVector& V) const;
    /** The turned X axis: (CP*CY, CP*SY, SP). */
    FVector Vector() const;
    /** (Roll, Pitch, Yaw) as a vector. */
    FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
    /** The rotator of Euler angles (Roll, Pitch, Yaw). */
    static FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }

    /** "P=%f Y=%f R=%f" */
    FString ToString() const { return FString::Printf("P=%f Y=%f R=%f", Pitch, Yaw, Roll); }
};

inline constexpr FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);
