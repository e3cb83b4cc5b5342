/*
 * Stateless wrappers over the core vector, rotator, quaternion and plane types. Rotations are
 * built or combined as quaternions and converted back to rotators, while the segment test solves
 * for the plane crossing directly.
 */
#include "Kismet/KismetMathLibrary.h"

FRotator UKismetMathLibrary::RotatorFromAxisAndAngle(FVector Axis, float Angle)
{
    const FVector SafeAxis = Axis.GetSafeNormal();
    return FQuat(SafeAxis, FMath::DegreesToRadians(Angle)).Rotator();
}

FRotator UKismetMathLibrary::ComposeRotators(FRotator A, FRotator B)
{
    const FQuat AQuat(A);
    const FQuat BQuat(B);
    // A quaternion product applies its right-hand factor first, so A turns before B; swapping them
    // changes the result.
    return FRotator(BQuat * AQuat);
}

FPlane UKismetMathLibrary::MakePlaneFromPointAndNormal(FVector Point, FVector Normal)
{
    return FPlane(Point, Normal.GetSafeNormal());
}

bool UKismetMathLibrary::LinePlaneIntersection(const FVector& LineStart, const FVector& LineEnd, const FPlane& APlane,
                                               float& T, FVector& Intersection)
{
    const FVector RayDir = LineEnd - LineStart;

    // A segment parallel to the plane never meets it.
    if ((RayDir | APlane) == 0.0)
    {
        T = 0.0f;
        Intersection = FVector::ZeroVector;
        return false;
    }

    // For the plane Z = 5 (W = 5) and a segment from Z 0 to Z 20, T = (5 - 0) / 20 = 0.25.
    T = static_cast<float>((APlane.W - (LineStart | APlane)) / (RayDir | APlane));

    // Only a hit between the segment's ends counts.
    if (T >= 0.0f && T <= 1.0f)
    {
        Intersection = LineStart + RayDir * T;
        return true;
    }

    // T keeps its computed value here, so 1.5 means the line crosses the plane beyond LineEnd and
    // a negative T means before LineStart.
    Intersection = FVector::ZeroVector;
    return false;
}

FVector UKismetMathLibrary::Conv_Vector2DToVector(FVector2D InVector2D, float Z)
{
    return FVector(InVector2D, Z);
}

FVector2D UKismetMathLibrary::Conv_VectorToVector2D(FVector InVector)
{
    return FVector2D(InVector);
}

FRotator UKismetMathLibrary::Conv_VectorToRotator(FVector InVec)
{
    return InVec.Rotation();
}

FVector UKismetMathLibrary::Conv_RotatorToVector(FRotator InRot)
{
    return InRot.Vector();
}
