/*
 * Creates the camera component first, then makes that same component the actor's root.
 */
#include "Camera/CameraActor.h"

#include "Camera/CameraComponent.h"

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
    RootComponent = CameraComponent;
}
