#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

#include "CameraComponent.generated.h"

/** A point of view: looks along the component's X axis. */
UCLASS()
class UCameraComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UCameraComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Horizontal field of view, degrees. */
    UPROPERTY(EditAnywhere)
    float FieldOfView = 90.f;

    /** Width over height, used when the aspect ratio is constrained. */
    UPROPERTY(EditAnywhere)
    float AspectRatio = 1.777778f;

    UPROPERTY(EditAnywhere)
    bool bConstrainAspectRatio = false;
};
