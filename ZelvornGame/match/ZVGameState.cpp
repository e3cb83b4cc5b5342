#include "ZVGameState.h"

AZVGameState::AZVGameState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
