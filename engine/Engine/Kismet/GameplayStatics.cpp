/*
 * Reads the TimeDilation setting alone, without the cinematic and demo factors; a null object,
 * world or settings yields 1.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    return Settings ? Settings->TimeDilation : 1.f;
}
