#pragma once

#include "CoreTypes.h"

/** While not 0, the falling routine splits a step at a jump's apex (world Z velocity turning from rising to
 *  falling). Set from the console as zv.ForceJumpPeakSubstep. */
extern int32 GZVForceJumpPeakSubstep;

/** While true, the movement-mode change keeps a decaying share of a left base's velocity for root motion.
 *  Set from the console as zv.AddFormerBaseVelocityToRootMotionOverrideWhenFalling. */
extern bool GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling;
