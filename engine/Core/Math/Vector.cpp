#include "Math/Vector.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"

FRotator FVector::Rotation() const
{
    const double Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    const double Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
    return FRotator(Pitch, Yaw, 0.0);
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
    // The rotator's quaternion with roll 0, built from the half angles directly (no round trip in degrees).
    const double YawRad = FMath::Atan2(Y, X);
    const double PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
    double SP, CP, SY, CY;
    FMath::SinCos(&SP, &CP, PitchRad * 0.5);
    FMath::SinCos(&SY, &CY, YawRad * 0.5);
    return FQuat(SP * SY, -SP * CY, CP * SY, CP * CY);
}
