#include "GameFramework/PlayerController.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
