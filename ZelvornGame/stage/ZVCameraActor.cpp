#include "ZVCameraActor.h"

AZVCameraActor::AZVCameraActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
