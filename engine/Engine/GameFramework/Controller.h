#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Controller.generated.h"

class APawn;
class APlayerState;

/** Possesses a pawn and directs it; holds the player's state and the counting lock on move input. */
UCLASS(config=Game, NotPlaceable, Abstract)
class AController : public AActor
{
    GENERATED_BODY()

public:
    AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Takes control of a pawn (where the game has authority), releasing one held before. */
    void Possess(APawn* InPawn);
    void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    template <typename T>
    T* GetPawn() const
    {
        return Cast<T>(Pawn);
    }
    void SetPawn(APawn* InPawn) { Pawn = InPawn; }

    /** Spawns the player state of the game mode's class for this controller. */
    virtual void InitPlayerState();
    template <typename T>
    T* GetPlayerState() const
    {
        return Cast<T>(PlayerState);
    }

    /** Raises (true) or lowers (false) the counting lock on move input; lowering never goes below 0. */
    virtual void SetIgnoreMoveInput(bool bNewMoveInput);
    /** Sets the move-input lock back to the class default, 0. */
    virtual void ResetIgnoreMoveInput();
    /** True while the move-input lock is held. */
    virtual bool IsMoveInputIgnored() const;
    /** Resets every input lock to its class default. */
    virtual void ResetIgnoreInputFlags();

    /** True for the controller of a player at this machine. */
    virtual bool IsLocalController() const { return false; }
    FRotator GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
    /** The rotation the controller wants its pawn to face. */
    virtual FRotator GetDesiredRotation() const { return ControlRotation; }

    void Destroyed() override;

    UPROPERTY()
    TObjectPtr<APlayerState> PlayerState;

protected:
    /** The work of Possess once the old pawn is released. */
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();

    /** How many holders currently lock move input. */
    uint8 IgnoreMoveInput = 0;

private:
    APawn* Pawn = nullptr;
    FRotator ControlRotation;
};
