/*
 * Passes construction straight on to the actor base and adds no behaviour.
 */
#include "GameFramework/Info.h"

AInfo::AInfo(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
