#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Controller.h"
#include "UObject/WeakObjectPtr.h"

#include "PlayerController.generated.h"

class ULocalPlayer;
class UPlayerInput;

/** The controller of a player: its local player, its input and the client side of possession. */
UCLASS(config=Game, BlueprintType, Blueprintable)
class APlayerController : public AController
{
    GENERATED_BODY()

public:
    APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Gives the controller its local player (and the local player its controller) and sets up input. */
    void SetPlayer(ULocalPlayer* InPlayer);
    ULocalPlayer* GetLocalPlayer() const { return Player; }
    bool IsLocalController() const override { return Player != nullptr; }
    bool IsLocalPlayerController() const { return IsLocalController(); }

    /** Makes the player input of the project's default class. */
    virtual void InitInputSystem();
    /** Runs this frame's input through the input stack: the possessed pawn's input component. */
    virtual void TickPlayerInput(float DeltaSeconds);

    /** The engine's call to the owning client whenever this controller is given a pawn. */
    UFUNCTION(Client, Reliable)
    void ClientRestart(APawn* NewPawn);
    virtual void ClientRestart_Implementation(APawn* NewPawn);

    /** The owning client accepts a pawn: records it and tells the server. */
    virtual void AcknowledgePossession(APawn* P);

    /** The engine's call to the owning client when the server finds it still holding a pawn that it has not
     *  accepted: the client restart runs again for it. */
    UFUNCTION(Client, Reliable)
    void ClientRetryClientRestart(APawn* NewPawn);
    virtual void ClientRetryClientRestart_Implementation(APawn* NewPawn);

    /** The client's request to be given a pawn again. Where the game has authority: an inactive (or waiting)
     *  controller that the game mode lets restart is restarted; else one that holds a pawn is told to take it
     *  again. */
    UFUNCTION(Server, Reliable)
    void ServerRestartPlayer();
    virtual void ServerRestartPlayer_Implementation();

    /** Where the game has authority, at the end of the game: the focus actor becomes the view target and the
     *  owning client is told. */
    void GameHasEnded(AActor* EndGameFocus = nullptr, bool bIsWinner = false) override;
    /** The engine's call to the owning client at the end of the game. */
    UFUNCTION(Client, Reliable)
    void ClientGameEnded(AActor* EndGameFocus, bool bIsWinner);
    virtual void ClientGameEnded_Implementation(AActor* EndGameFocus, bool bIsWinner);

    /** The respawn hook: runs once the respawn delay of the inactive state has passed; nothing here. */
    virtual void UnFreeze() {}
    /** The respawn delay: the game state's, 1 second without a game state. */
    virtual float GetMinRespawnDelay();
    /** True when the game mode may give this controller a pawn as far as the controller is concerned. */
    virtual bool CanRestartPlayer();
    /** The player leaves the game: its pawn is destroyed. */
    virtual void PawnLeavingGame();
    /** Also runs the entry and exit of the spectating state. */
    void ChangeState(FName NewState) override;
    /** Starts new controllers spectating and waiting to be started. */
    void PostInitializeComponents() override;
    /** The carried controller's part of a seamless travel, in the new level: a respawn delay still running ends
     *  with the old level, whose game no longer waits for it. */
    virtual void PostSeamlessTravel();
    /** The player input goes with the controller. */
    void Destroyed() override;

    UFUNCTION(Server, Reliable)
    void ServerAcknowledgePossession(APawn* P);
    virtual void ServerAcknowledgePossession_Implementation(APawn* P);

    APawn* GetAcknowledgedPawn() const { return AcknowledgedPawn; }

    /** The actor whose point of view this player sees; null (or its destruction) gives the view back to the
     *  pawn. */
    void SetViewTarget(AActor* NewViewTarget) { ViewTarget = NewViewTarget; }
    /** The actor set as the view target, or the controlled pawn when none is set. */
    AActor* GetViewTarget() const;

    /** The local player's viewport size, pixels; 0 x 0 without a local player or a viewport. */
    void GetViewportSize(int32& SizeX, int32& SizeY) const;

    /**
     * The world ray through a screen point (pixels from the viewport's top-left) of the view target's
     * perspective view: its camera component's, or the target's own transform with a 90-degree view. False
     * with both outputs zero without a viewport or a view target.
     */
    bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
                                        FVector& WorldDirection) const;

    /** What deprojecting needs of the view, taken once for any number of screen points. */
    struct FScreenDeprojection
    {
        FVector Location = FVector::ZeroVector;
        FVector Forward = FVector::ZeroVector;
        FVector Right = FVector::ZeroVector;
        FVector Up = FVector::ZeroVector;
        double TanHalfFov = 0.0;
        double AspectRatio = 1.0;
        double SizeX = 0.0;
        double SizeY = 0.0;

        /** As DeprojectScreenPositionToWorld, through this view. */
        void Deproject(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const;
    };
    /** The view that DeprojectScreenPositionToWorld uses; false, with View as it was, when it would fail. */
    bool GetScreenDeprojection(FScreenDeprojection& View) const;

    UPROPERTY()
    TObjectPtr<UPlayerInput> PlayerInput;

    /** True while the player waits to be started (spectating before its first pawn). */
    bool bPlayerIsWaiting = false;

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;
    /** The inactive state: the pawn is let go and the respawn delay starts. */
    void BeginInactiveState() override;
    virtual void BeginSpectatingState() {}
    /** Leaving the spectating state ends the wait to be started. */
    virtual void EndSpectatingState();

    FTimerHandle TimerHandle_UnFreeze;

private:
    ULocalPlayer* Player = nullptr;
    APawn* AcknowledgedPawn = nullptr;
    TWeakObjectPtr<AActor> ViewTarget;
    TArray<class UInputComponent*> InputStack;
};
