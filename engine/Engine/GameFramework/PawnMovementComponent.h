#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavMovementComponent.h"

#include "PawnMovementComponent.generated.h"

class APawn;

/** Moves a pawn with the input that the pawn collects. */
UCLASS(Abstract)
class UPawnMovementComponent : public UNavMovementComponent
{
    GENERATED_BODY()

public:
    UPawnMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

    /** Adds to the pawn's pending input (world direction times scale), unless move input is ignored. */
    virtual void AddInputVector(FVector WorldVector, bool bForce = false);
    FVector GetPendingInputVector() const;
    FVector GetLastInputVector() const;
    /** Returns the pending input and clears it. */
    virtual FVector ConsumeInputVector();
    virtual bool IsMoveInputIgnored() const;
    APawn* GetPawnOwner() const { return PawnOwner; }

protected:
    APawn* PawnOwner = nullptr;
};
