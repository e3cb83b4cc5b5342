/*
 * Construction only passes to the base class; defaults are member initialisers.
 */
#include "GameFramework/WorldSettings.h"

AWorldSettings::AWorldSettings(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
