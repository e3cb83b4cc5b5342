#include "GameFramework/Controller.h"

#include "UObject/UObjectGlobals.h"

AController::AController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    if (bNewMoveInput)
    {
        ++IgnoreMoveInput;
    }
    else if (IgnoreMoveInput > 0)
    {
        --IgnoreMoveInput;
    }
}

void AController::ResetIgnoreMoveInput()
{
    IgnoreMoveInput = GetClass()->GetDefaultObject<AController>()->IgnoreMoveInput;
}

bool AController::IsMoveInputIgnored() const
{
    return IgnoreMoveInput > 0;
}

void AController::ResetIgnoreInputFlags()
{
    ResetIgnoreMoveInput();
}
