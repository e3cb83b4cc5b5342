#include "ZVPlayerState.h"

AZVPlayerState::AZVPlayerState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
