#pragma once

#include "Collision/Planar/PlanarVector.h"

// The smallest translation that separates a moving shape from a static one.
struct FPlanarPenetration
{
    bool bOverlapping = false; // deeper than the touch distance
    double Depth = 0.0;        // length of the separating move, world units (0 when not overlapping)
    FPlanarVector Direction;   // unit direction the moving shape must go; away from the static one
};
