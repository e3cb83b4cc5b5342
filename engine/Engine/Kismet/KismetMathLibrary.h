#pragma once

// The engine's Blueprint math library: the few static operations that game code calls (angles in degrees).

#include "CoreTypes.h"
#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

class UKismetMathLibrary
{
public:
    /** The rotator of the rotation by Angle degrees (right-hand rule) about Axis, normalised first. */
    static FRotator RotatorFromAxisAndAngle(FVector Axis, float Angle);

    /** The rotator of rotation A followed by rotation B: FQuat(B) * FQuat(A). */
    static FRotator ComposeRotators(FRotator A, FRotator B);

    /** The plane through Point with the unit normal along Normal (zero normal when Normal is nearly zero). */
    static FPlane MakePlaneFromPointAndNormal(FVector Point, FVector Normal);

    /**
     * Where the segment LineStart-LineEnd meets APlane. T = (W - (LineStart | N)) / ((LineEnd - LineStart) | N)
     * in single precision; true with Intersection = LineStart + T * (LineEnd - LineStart) when 0 <= T <= 1.
     * Otherwise false and Intersection = (0, 0, 0); a segment parallel to the plane also leaves T = 0.
     */
    static bool LinePlaneIntersection(const FVector& LineStart, const FVector& LineEnd, const FPlane& APlane, float& T,
                                      FVector& Intersection);

    /** (V.X, V.Y, Z). */
    static FVector Conv_Vector2DToVector(FVector2D InVector2D, float Z = 0.0f);
    /** (V.X, V.Y). */
    static FVector2D Conv_VectorToVector2D(FVector InVector);
    /** The rotator that faces along InVec (FVector::Rotation). */
    static FRotator Conv_VectorToRotator(FVector InVec);
    /** The turned X axis of InRot (FRotator::Vector). */
    static FVector Conv_RotatorToVector(FRotator InRot);
};
