#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Controller.generated.h"

/** Possesses a pawn and directs it. */
UCLASS(config=Game, NotPlaceable, Abstract)
class AController : public AActor
{
    GENERATED_BODY()

public:
    AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Raises (true) or lowers (false) the counting lock on move input; lowering never goes below 0. */
    virtual void SetIgnoreMoveInput(bool bNewMoveInput);
    /** Sets the move-input lock back to the class default, 0. */
    virtual void ResetIgnoreMoveInput();
    /** True while the move-input lock is held. */
    virtual bool IsMoveInputIgnored() const;
    /** Resets every input lock to its class default. */
    virtual void ResetIgnoreInputFlags();

protected:
    /** How many holders currently lock move input. */
    uint8 IgnoreMoveInput = 0;
};
