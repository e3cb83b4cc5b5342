#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Pawn.generated.h"

class AController;
class APlayerState;
class UInputComponent;
class UPawnMovementComponent;

/** An actor that a controller can possess: it collects movement input and receives player input. */
UCLASS(config=Game, BlueprintType, Blueprintable)
class APawn : public AActor
{
    GENERATED_BODY()

public:
    APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    AController* GetController() const { return Controller; }
    template <typename T>
    T* GetController() const
    {
        return Cast<T>(Controller);
    }
    APlayerState* GetPlayerState() const { return PlayerState; }
    /** Sets the pawn's player state and keeps the player states' record of their pawn in step. */
    void SetPlayerState(APlayerState* NewPlayerState);

    /** Adds WorldDirection times ScaleValue to the pending movement input, unless move input is ignored
     *  (bForce adds it anyway). */
    void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    /** Returns the pending input and clears it. */
    FVector ConsumeMovementInputVector();
    void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
    /** True while a controller holds its move-input lock; false without a controller. */
    virtual bool IsMoveInputIgnored() const;

    /** The movement component of this pawn, if it has one. */
    UPawnMovementComponent* GetMovementComponent() const;
    FVector GetVelocity() const override;

    /** Called where the game has authority when a controller takes this pawn. */
    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    /** Called when the pawn is (re)started: stops movement and drops pending input. */
    virtual void Restart();
    /** Called on the owning client when its controller (re)starts the pawn: for a locally controlled pawn it
     *  makes the player input component, if there is none, and sets the input up. */
    virtual void PawnClientRestart();
    /** Binds the pawn's input on a newly made player input component. */
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
    bool IsLocallyControlled() const;
    /** Stops the pawn at the end of a game: collision off, movement stopped and its component no longer
     *  ticking. */
    void TurnOff() override;
    /** A pawn that goes tells its controller first (which becomes inactive) and leaves it without a pawn. */
    void Destroyed() override;
    /** The pawn is about to be destroyed: its controller is told and lets it go. */
    virtual void DetachFromControllerPendingDestroy();

    UInputComponent* InputComponent = nullptr;

    UPROPERTY(EditAnywhere)
    bool bUseControllerRotationPitch = false;

    UPROPERTY(EditAnywhere)
    bool bUseControllerRotationYaw = true;

    UPROPERTY(EditAnywhere)
    bool bUseControllerRotationRoll = false;

protected:
    /** A new player input component of the project's default input component class. */
    virtual UInputComponent* CreatePlayerInputComponent();

    AController* Controller = nullptr;
    APlayerState* PlayerState = nullptr;

private:
    FVector ControlInputVector;
    FVector LastControlInputVector;
    mutable UPawnMovementComponent* CachedMovementComponent = nullptr; // found on first use
};
