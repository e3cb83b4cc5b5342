#include "GameFramework/GameState.h"

AGameState::AGameState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
