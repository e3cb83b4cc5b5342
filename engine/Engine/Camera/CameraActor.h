#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CameraActor.generated.h"

class UCameraComponent;

/** An actor that carries a camera component as its root. */
UCLASS()
class ACameraActor : public AActor
{
    GENERATED_BODY()

public:
    ACameraActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    UCameraComponent* GetCameraComponent() const { return CameraComponent; }

private:
    UPROPERTY()
    TObjectPtr<UCameraComponent> CameraComponent;
};
