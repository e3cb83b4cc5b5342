#include "GameFramework/Controller.h"

AController::AController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
