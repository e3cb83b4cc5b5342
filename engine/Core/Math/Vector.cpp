#include "Math/Vector.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"

#include <cmath>

namespace
{
// The arc tangent, bit for bit as the library's, without calling it on an axis: most velocities and inputs of a
// game in the Y-Z plane lie along Y or Z (NaN never takes the shortcuts).
double AxisAwareAtan2(double Y, double X)
{
    if (X == 0.0 && (Y > 0.0 || Y < 0.0))
    {
        return std::copysign(UE_DOUBLE_HALF_PI, Y);
    }
    if (Y == 0.0 && X > 0.0)
    {
        return Y; // a signed zero keeps its sign
    }
    return FMath::Atan2(Y, X);
}
} // namespace

FRotator FVector::Rotation() const
{
    const double Yaw = FMath::RadiansToDegrees(AxisAwareAtan2(Y, X));
    const double Pitch = FMath::RadiansToDegrees(AxisAwareAtan2(Z, FMath::Sqrt(X * X + Y * Y)));
    return FRotator(Pitch, Yaw, 0.0);
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
    // The rotator's quaternion with roll 0, built from the half angles directly (no round trip in degrees).
    const double YawRad = AxisAwareAtan2(Y, X);
    const double PitchRad = AxisAwareAtan2(Z, FMath::Sqrt(X * X + Y * Y));
    double SP, CP, SY, CY;
    FMath::SinCos(&SP, &CP, PitchRad * 0.5);
    FMath::SinCos(&SY, &CY, YawRad * 0.5);
    return FQuat(SP * SY, -SP * CY, CP * SY, CP * CY);
}
