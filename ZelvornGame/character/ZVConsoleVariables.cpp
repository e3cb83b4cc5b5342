#include "ZVConsoleVariables.h"

#include "HAL/IConsoleManager.h"

// Registered by reference: the movement routines read the globals directly, with no lock and no notification.
// The holders unregister them at process exit, in reverse order, keeping their state.

int32 GZVForceJumpPeakSubstep = 1;
static FAutoConsoleVariableRef CVarZVForceJumpPeakSubstep(
    TEXT("zv.ForceJumpPeakSubstep"), GZVForceJumpPeakSubstep,
    TEXT("If 1, force a jump substep to always reach the peak position of a jump, which can often be cut off as "
         "framerate lowers."),
    ECVF_Default);

bool GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
static FAutoConsoleVariableRef CVarZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling(
    TEXT("zv.AddFormerBaseVelocityToRootMotionOverrideWhenFalling"),
    GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling,
    TEXT("To avoid sudden velocity changes when a root motion source moves the pawn from a moving base to free "
         "fall, this CVar will enable the FormerBaseVelocityDecayHalfLife property on CharacterMovementComponent."),
    ECVF_Default);
