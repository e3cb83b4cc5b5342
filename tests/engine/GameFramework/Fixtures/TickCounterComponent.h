#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

#include "TickCounterComponent.generated.h"

/** A component that counts the frames it ticks in; it may tick once a test allows it to. */
UCLASS()
class UTickCounterComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UTickCounterComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    int32 NumTicks = 0;
};
