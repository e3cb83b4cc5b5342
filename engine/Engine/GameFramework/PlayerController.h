#pragma once

#include "CoreMinimal.h"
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

    UPROPERTY()
    TObjectPtr<UPlayerInput> PlayerInput;

protected:
    void OnPossess(APawn* InPawn) override;

private:
    ULocalPlayer* Player = nullptr;
    APawn* AcknowledgedPawn = nullptr;
    TWeakObjectPtr<AActor> ViewTarget;
    TArray<class UInputComponent*> InputStack;
};
