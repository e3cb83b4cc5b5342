#include "GameFramework/GameStateBase.h"

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
