/*
 * Construction only passes to UObject; no state is added here.
 */
#include "Materials/MaterialInterface.h"

UMaterialInterface::UMaterialInterface(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
