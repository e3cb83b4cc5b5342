#include "GameFramework/GameStateBase.h"

#include "Engine/World.h"

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AGameStateBase::HandleBeginPlay()
{
    if (UWorld* World = GetWorld())
    {
        World->NotifyBeginPlay();
    }
}

bool AGameStateBase::HasBegunPlay() const
{
    const UWorld* World = GetWorld();
    return World && World->HasBegunPlay();
}
