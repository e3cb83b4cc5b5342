#pragma once

#include "Collision/Planar/PlanarVector.h"

// The closest points of two shapes A and B.
struct FPlanarDistance
{
    double Separation = 0.0; // gap between the surfaces, world units; negative by the penetration depth
    FPlanarVector PointOnA;  // surface point of A nearest B (when overlapping: A's deepest point)
    FPlanarVector PointOnB;  // surface point of B nearest A (when overlapping: where A would touch B once pushed out)
    FPlanarVector Normal;    // unit direction from B toward A (the way A moves to separate)
};
