#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "PlayerState.generated.h"

class APawn;

/** A player's record that every player sees; owned by its controller. */
UCLASS(BlueprintType, Blueprintable, NotPlaceable)
class APlayerState : public AInfo
{
    GENERATED_BODY()

public:
    APlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The pawn of this player, if it has one. */
    APawn* GetPawn() const;
    template <typename T>
    T* GetPawn() const
    {
        return Cast<T>(GetPawn());
    }
    /** The controller that owns this record. */
    class AController* GetOwningController() const;
};
