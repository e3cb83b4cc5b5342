#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

#include "Controller.generated.h"

class APawn;
class APlayerState;

// The states of a controller.
inline const FName NAME_Inactive(TEXT("Inactive"));     // without a pawn, waiting to restart
inline const FName NAME_Playing(TEXT("Playing"));       // controlling a pawn
inline const FName NAME_Spectating(TEXT("Spectating")); // watching; a new player waits here to be started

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

    /** Spawns a player state of the game mode's class for this controller (replacing the reference to any
     *  held before: a seamless travel hands the old one on first). */
    virtual void InitPlayerState();
    /** The player state's change notification: the record learns its controller. */
    UFUNCTION()
    virtual void OnRep_PlayerState();
    template <typename T>
    T* GetPlayerState() const
    {
        return Cast<T>(PlayerState.Get()); // the pointer wrapper itself does not deduce as a pointer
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

    /** Moves the controller into another state; nothing for the state it is in. */
    virtual void ChangeState(FName NewState);
    bool IsInState(FName InStateName) const { return StateName == InStateName; }
    FName GetStateName() const { return StateName; }

    /** The controlled pawn is being destroyed: it is released and the controller becomes inactive (a
     *  controller without a player state goes too). */
    virtual void PawnPendingDestroy(APawn* InPawn);
    /** Where the game has authority, at the end of the game; the subclass says what it does. */
    virtual void GameHasEnded(AActor* EndGameFocus = nullptr, bool bIsWinner = false) {}

    void Destroyed() override;
    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

    UPROPERTY(ReplicatedUsing=OnRep_PlayerState)
    TObjectPtr<APlayerState> PlayerState;

    /** Where this controller's pawn last started; used when no player start is found. */
    TWeakObjectPtr<AActor> StartSpot;

protected:
    /** The work of Possess once the old pawn is released. */
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();

    /** The inactive state's entry and exit, run by ChangeState. */
    virtual void BeginInactiveState() {}
    virtual void EndInactiveState() {}

    /** How many holders currently lock move input. */
    uint8 IgnoreMoveInput = 0;
    FName StateName = NAME_None;

private:
    APawn* Pawn = nullptr;
    FRotator ControlRotation;
};
