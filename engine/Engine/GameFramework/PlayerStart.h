/*
 * Declares an actor that adds only a constructor to its base, where its root component is made.
 */
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "PlayerStart.generated.h"

/** Where players' pawns start. */
UCLASS()
class APlayerStart : public AActor
{
    GENERATED_BODY()

public:
    APlayerStart(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
