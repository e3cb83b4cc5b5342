#include "InputAction.h"

UInputAction::UInputAction(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
