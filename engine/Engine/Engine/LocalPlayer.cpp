/*
 * Creates a player's subsystems on demand, with the player as outer, and returns the same instance
 * on later requests.
 */
#include "Engine/LocalPlayer.h"

#include "Subsystems/LocalPlayerSubsystem.h"
#include "UObject/UObjectGlobals.h"

ULocalPlayer::ULocalPlayer(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ULocalPlayerSubsystem* ULocalPlayer::GetSubsystemBase(UClass* SubsystemClass)
{
    if (!SubsystemClass || !SubsystemClass->IsChildOf(ULocalPlayerSubsystem::StaticClass()))
    {
        return nullptr;
    }
    for (ULocalPlayerSubsystem* Subsystem : Subsystems)
    {
        // Exact match: a request for a base class does not return a derived instance.
        if (Subsystem->GetClass() == SubsystemClass)
        {
            return Subsystem;
        }
    }
    ULocalPlayerSubsystem* Subsystem = NewObject<ULocalPlayerSubsystem>(this, SubsystemClass);
    // Listed before Initialize, so a request made during it finds this instance.
    Subsystems.Add(Subsystem);
    Subsystem->Initialize();
    return Subsystem;
}
