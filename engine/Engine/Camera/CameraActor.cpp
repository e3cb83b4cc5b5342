#include "Camera/CameraActor.h"

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
