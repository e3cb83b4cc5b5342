#include "ZVWorldSettings.h"

AZVWorldSettings::AZVWorldSettings(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
