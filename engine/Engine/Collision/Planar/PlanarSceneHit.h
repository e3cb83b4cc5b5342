#pragma once

#include "CoreTypes.h"
#include "Collision/Planar/PlanarHit.h"

// The earliest blocking hit of a scene query and the id of the shape it hit.
struct FPlanarSceneHit
{
    static constexpr int32 NoId = -1;

    int32 Id = NoId; // the shape hit, or NoId without a hit
    FPlanarHit Hit;  // the contact (Time 1 and Location at the end of the move without a hit)

    /** True when something blocked the move. */
    bool IsBlocking() const { return Hit.bBlockingHit; }
};
