/*
 * Solves (Point1 + t * Direction) | Normal == W for t to find the crossing.
 */
#include "Math/Plane.h"

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane)
{
    const FVector Direction = Point2 - Point1;
    return Point1 + Direction * ((Plane.W - (Point1 | Plane)) / (Direction | Plane));
}
