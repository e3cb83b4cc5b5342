#include "ZVGameModeBase.h"

AZVGameModeBase::AZVGameModeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
