/*
 * Defines three movement settings and ties each to a console variable by reference, so a value set
 * at the console lands in the plain variable that other code reads. The variables have external
 * linkage to match the header's extern declarations, while the registering objects stay local to
 * this file and register during static initialisation.
 */
#include "GameFramework/CharacterMovementConsoleVariables.h"

#include "HAL/IConsoleManager.h"

namespace CharacterMovementCVars
{
int32 ForceJumpPeakSubstep = 1;
static FAutoConsoleVariableRef CVarForceJumpPeakSubstep(
    TEXT("p.ForceJumpPeakSubstep"), ForceJumpPeakSubstep,
    TEXT("If 1, force a jump substep to always reach the peak position of a jump, which can often be cut off as "
         "framerate lowers."),
    ECVF_Default);

// A bool where its two neighbours are int32; the type must match the header's extern.
bool AddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
static FAutoConsoleVariableRef CVarAddFormerBaseVelocityToRootMotionOverrideWhenFalling(
    TEXT("p.AddFormerBaseVelocityToRootMotionOverrideWhenFalling"),
    AddFormerBaseVelocityToRootMotionOverrideWhenFalling,
    TEXT("To avoid sudden velocity changes when a root motion source moves the pawn from a moving base to free "
         "fall, this CVar will enable the FormerBaseVelocityDecayHalfLife property on "
         "CharacterMovementComponent."),
    ECVF_Default);

int32 UseTargetVelocityOnImpact = 1;
static FAutoConsoleVariableRef CVarUseTargetVelocityOnImpact(
    TEXT("p.UseTargetVelocityOnImpact"), UseTargetVelocityOnImpact,
    TEXT("When disabled, the velocity after an impact is the distance moved over the time. When enabled, an "
         "impact with a moving simulated base takes the contact's target velocity instead."),
    ECVF_Default);
} // namespace CharacterMovementCVars
