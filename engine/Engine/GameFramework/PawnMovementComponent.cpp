/*
 * Hands movement input on to the pawn that owns the updated component. Pending and last input live
 * in that pawn, so this component and the pawn's own accessors see the same vectors, and consuming
 * here empties them for both.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "Templates/Casts.h"

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    // The owner is looked up again on each change of updated component. If that component is null
    // or its owner is no pawn, PawnOwner is null: added input is dropped and the getters return
    // zero.
    PawnOwner = NewUpdatedComponent ? Cast<APawn>(NewUpdatedComponent->GetOwner()) : nullptr;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        PawnOwner->Internal_AddMovementInput(WorldVector, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
    return PawnOwner ? PawnOwner->GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    return PawnOwner ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
    return PawnOwner && PawnOwner->IsMoveInputIgnored();
}
