#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"

#include "ZVCharacterMovementComponent.generated.h"

/** The character movement component that follows the character's own up direction. */
UCLASS()
class ZELVORNGAME_API UZVCharacterMovementComponent : public UCharacterMovementComponent
{
    GENERATED_BODY()

public:
    UZVCharacterMovementComponent();
};
