#pragma once

#include "CoreTypes.h"

// The character movement settings that the engine exposes as console variables (p.*).
namespace CharacterMovementCVars
{
/** p.ForceJumpPeakSubstep: 1 makes a jump substep stop at the jump's peak. */
extern int32 ForceJumpPeakSubstep;
/** p.AddFormerBaseVelocityToRootMotionOverrideWhenFalling: keeps a former base's velocity under root motion. */
extern bool AddFormerBaseVelocityToRootMotionOverrideWhenFalling;
/** p.UseTargetVelocityOnImpact: 1 takes a moving simulated base's target velocity after an impact. */
extern int32 UseTargetVelocityOnImpact;
} // namespace CharacterMovementCVars
