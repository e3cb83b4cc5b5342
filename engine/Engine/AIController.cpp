/*
 * Forwards construction to the base controller, adding no setup of its own.
 */
#include "AIController.h"

AAIController::AAIController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
