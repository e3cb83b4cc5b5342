/*
 * Constructs a data asset entirely through its parent class, adding no setup.
 */
#include "Engine/DataAsset.h"

UDataAsset::UDataAsset(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
