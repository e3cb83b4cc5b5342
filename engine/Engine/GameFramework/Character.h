#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

#include "Character.generated.h"

/** A pawn that walks, with a capsule, a mesh and a character movement component. */
UCLASS(config=Game, BlueprintType)
class ACharacter : public APawn
{
    GENERATED_BODY()

public:
    ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
