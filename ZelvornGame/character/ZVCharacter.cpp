#include "ZVCharacter.h"

AZVCharacter::AZVCharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
