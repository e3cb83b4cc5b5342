#pragma once

#include "Camera/CameraActor.h"
#include "CoreMinimal.h"

#include "ZVCameraActor.generated.h"

/** The shared stage camera: looks along world +X at the play plane and pans and zooms inside the stage. */
UCLASS()
class ZELVORNGAME_API AZVCameraActor : public ACameraActor
{
    GENERATED_BODY()

public:
    AZVCameraActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
