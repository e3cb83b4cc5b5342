#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CameraActor.generated.h"

/** An actor that carries a camera component. */
UCLASS()
class ACameraActor : public AActor
{
    GENERATED_BODY()

public:
    ACameraActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
