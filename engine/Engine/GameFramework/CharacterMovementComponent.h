#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"

#include "CharacterMovementComponent.generated.h"

/** Walking, falling, flying and swimming of a character. */
UCLASS()
class UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY()

public:
    UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
