#include "GameFramework/PlayerState.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Templates/Casts.h"

APlayerState::APlayerState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

AController* APlayerState::GetOwningController() const
{
    return Cast<AController>(GetOwner());
}

APawn* APlayerState::GetPawn() const
{
    const AController* Controller = GetOwningController();
    return Controller ? Controller->GetPawn() : nullptr;
}
