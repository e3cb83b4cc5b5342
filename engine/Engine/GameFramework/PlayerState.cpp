#include "GameFramework/PlayerState.h"

APlayerState::APlayerState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
