#pragma once

#include "Collision/CollisionDepthRange.h"
#include "Collision/Planar/PlanarShape.h"

// A collision shape as the world scene holds it: its outline in the play plane and the depth it covers.
struct FPlanarGeometry
{
    FPlanarShape Shape = FPlanarShape::MakePoint({}); // outline in the Y-Z plane, world units
    FCollisionDepthRange Depth;                       // extent along world X
};
