#include "Math/Quat.h"

FRotator FQuat::Rotator() const
{
    // Pitch comes from the Z of the turned X axis (2 * SingularityTest); past the threshold the rotation is
    // in gimbal lock (pitch ±90), and yaw and roll are not apart: the yaw is kept and the roll takes the rest.
    const double SingularityTest = Z * X - W * Y;
    const double YawY = 2.0 * (W * Z + X * Y);
    const double YawX = 1.0 - 2.0 * (FMath::Square(Y) + FMath::Square(Z));

    // Just short of 0.5: a pitch within about 0.081 degrees of ±90 (asin(0.999999)) counts as the singularity.
    constexpr double SingularityThreshold = 0.4999995;
    constexpr double RadToDeg = 180.0 / UE_DOUBLE_PI;

    FRotator Result;
    if (SingularityTest < -SingularityThreshold)
    {
        Result.Pitch = -90.0;
        Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
        Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - (2.0 * FMath::Atan2(X, W) * RadToDeg));
    }
    else if (SingularityTest > SingularityThreshold)
    {
        Result.Pitch = 90.0;
        Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
        Result.Roll = FRotator::NormalizeAxis(Result.Yaw - (2.0 * FMath::Atan2(X, W) * RadToDeg));
    }
    else
    {
        Result.Pitch = FMath::Asin(2.0 * SingularityTest) * RadToDeg;
        Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
        Result.Roll = FMath::Atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (FMath::Square(X) + FMath::Square(Y))) * RadToDeg;
    }
    return Result;
}
