#include "GameFramework/Pawn.h"

APawn::APawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
