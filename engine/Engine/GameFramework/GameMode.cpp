#include "GameFramework/GameMode.h"

AGameMode::AGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
