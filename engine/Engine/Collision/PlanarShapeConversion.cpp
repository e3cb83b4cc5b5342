/*
 * Converts a 3-D shape in one step: outline for the rotation, then placement at the centre.
 */
#include "Collision/PlanarShapeConversion.h"

#include "Collision/PlanarOutline.h"

namespace PlanarShapeConversion
{
FPlanarGeometry MakeGeometry(const FCollisionShape& Shape, const FVector& Center, const FQuat& Rotation)
{
    return FPlanarOutline::Make(Shape, Rotation).Place(Center);
}
} // namespace PlanarShapeConversion
