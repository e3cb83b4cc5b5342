/*
 * Construction only passes to the material interface; no state is added.
 */
#include "Materials/MaterialInstance.h"

UMaterialInstance::UMaterialInstance(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
