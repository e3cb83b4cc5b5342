#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "ActorComponent.generated.h"

/** A part of an actor that adds behaviour to it. */
UCLASS(DefaultToInstanced, BlueprintType, Abstract, config=Engine)
class UActorComponent : public UObject
{
    GENERATED_BODY()

public:
    UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
