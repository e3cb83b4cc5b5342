/*
 * Finds the owning local player by searching the subsystem's chain of outers on each call.
 */
#include "Subsystems/LocalPlayerSubsystem.h"

#include "Engine/LocalPlayer.h"

ULocalPlayerSubsystem::ULocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return GetTypedOuter<ULocalPlayer>();
}
