#pragma once

#include "Collision/Planar/PlanarVector.h"

// The first contact of a sweep or raycast. Normals are unit vectors; positions are world units.
struct FPlanarHit
{
    bool bBlockingHit = false;      // the move meets the shape within its length
    bool bStartPenetrating = false; // the move starts overlapping the shape deeper than the touch distance
    double Time = 1.0;              // fraction of the move at contact, in [0, 1]; 1 without a hit
    FPlanarVector Location;         // the moving shape's centre at contact: start + Time * Delta
    FPlanarVector ImpactPoint;      // the contact point on the static shape's surface
    FPlanarVector Normal;           // the moving shape's normal at the contact, toward its core
    FPlanarVector ImpactNormal;     // the static surface's normal at the contact (a face normal at a corner)
    double PenetrationDepth = 0.0;  // when starting in penetration: how far to move along Normal to get out
};
