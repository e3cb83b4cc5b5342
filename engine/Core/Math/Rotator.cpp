#include "Math/Rotator.h"

#include "Math/Quat.h"

namespace
{
// Sines and cosines of the three angles. Whole turns are removed first (Fmod by 360) so that large angles
// keep their precision.
struct FRotatorSinCos
{
    double SP, CP, SY, CY, SR, CR;

    FRotatorSinCos(const FRotator& R, double Scale)
    {
        FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(R.Pitch, 360.0)) * Scale);
        FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(R.Yaw, 360.0)) * Scale);
        FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(FMath::Fmod(R.Roll, 360.0)) * Scale);
    }
};

// The rows of the rotation matrix: the images of the X, Y and Z axes.
struct FRotatorAxes
{
    FVector AxisX, AxisY, AxisZ;

    explicit FRotatorAxes(const FRotator& R)
    {
        const FRotatorSinCos S(R, 1.0);
        AxisX = FVector(S.CP * S.CY, S.CP * S.SY, S.SP);
        AxisY = FVector(S.SR * S.SP * S.CY - S.CR * S.SY, S.SR * S.SP * S.SY + S.CR * S.CY, -S.SR * S.CP);
        AxisZ = FVector(-(S.CR * S.SP * S.CY + S.SR * S.SY), S.CY * S.SR - S.CR * S.SP * S.SY, S.CR * S.CP);
    }
};
} // namespace

FRotator::FRotator(const FQuat& Quat)
{
    *this = Quat.Rotator();
}

FQuat FRotator::Quaternion() const
{
    const FRotatorSinCos S(*this, 0.5); // half angles
    return FQuat(S.CR * S.SP * S.SY - S.SR * S.CP * S.CY,
                 -S.CR * S.SP * S.CY - S.SR * S.CP * S.SY,
                 S.CR * S.CP * S.SY - S.SR * S.SP * S.CY,
                 S.CR * S.CP * S.CY + S.SR * S.SP * S.SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
    const FRotatorAxes M(*this);
    return M.AxisX * V.X + M.AxisY * V.Y + M.AxisZ * V.Z;
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    const FRotatorAxes M(*this);
    return FVector(V | M.AxisX, V | M.AxisY, V | M.AxisZ);
}

FVector FRotator::Vector() const
{
    double SP, CP, SY, CY;
    FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.0)));
    FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.0)));
    return FVector(CP * CY, CP * SY, SP);
}
