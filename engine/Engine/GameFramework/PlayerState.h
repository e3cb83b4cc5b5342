#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/Casts.h"

#include "PlayerState.generated.h"

class AController;
class APawn;
class APlayerController;

/** A player's record that every player sees; owned by its controller. */
UCLASS(BlueprintType, Blueprintable, NotPlaceable)
class APlayerState : public AInfo
{
    GENERATED_BODY()

public:
    APlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The pawn of this player, if it has one. */
    APawn* GetPawn() const { return PawnPrivate; }
    template <typename T>
    T* GetPawn() const
    {
        return Cast<T>(PawnPrivate);
    }
    /** The pawn's own record of its player state keeps this up to date. */
    void SetPawnPrivate(APawn* InPawn) { PawnPrivate = InPawn; }
    /** The controller that owns this record. */
    AController* GetOwningController() const;
    APlayerController* GetPlayerController() const;

    float GetScore() const { return Score; }
    void SetScore(float NewScore) { Score = NewScore; }
    int32 GetPlayerId() const { return PlayerId; }
    void SetPlayerId(int32 NewId) { PlayerId = NewId; }
    FString GetPlayerName() const { return PlayerNamePrivate; }
    void SetPlayerName(const FString& S) { PlayerNamePrivate = S; }
    bool IsOnlyASpectator() const { return bOnlySpectator; }
    void SetIsOnlyASpectator(bool bNewOnlySpectator) { bOnlySpectator = bNewOnlySpectator; }
    bool IsSpectator() const { return bIsSpectator; }
    void SetIsSpectator(bool bNewSpectator) { bIsSpectator = bNewSpectator; }

    /** Joins the game state's list of players. */
    void PostInitializeComponents() override;
    /** Leaves the game state's list of players. */
    void Destroyed() override;
    /** The game's reset: the score back to 0. */
    void Reset() override;

    /** On a client, when a controller's reference to this record arrives: the controller becomes its owner. */
    virtual void ClientInitialize(AController* C);

    /** Copies what a seamless travel carries into the player state that replaces this one. */
    virtual void CopyProperties(APlayerState* PlayerState);
    /** Takes over what an earlier record of the same player held (a player who comes back). */
    virtual void OverrideWith(APlayerState* PlayerState);
    /** CopyProperties, then content's event. */
    void DispatchCopyProperties(APlayerState* PlayerState);
    void DispatchOverrideWith(APlayerState* PlayerState);
    /** Hands what this record carries to its successor in the new level. */
    virtual void SeamlessTravelTo(APlayerState* NewPlayerState);

    UFUNCTION(BlueprintImplementableEvent)
    void ReceiveCopyProperties(APlayerState* NewPlayerState);

    UFUNCTION(BlueprintImplementableEvent)
    void ReceiveOverrideWith(APlayerState* OldPlayerState);

    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

private:
    UPROPERTY(Replicated)
    float Score = 0.f;

    UPROPERTY(Replicated)
    int32 PlayerId = 0;

    UPROPERTY(Replicated)
    bool bIsSpectator = false;

    UPROPERTY(Replicated)
    bool bOnlySpectator = false;

    UPROPERTY(Replicated)
    FString PlayerNamePrivate;

    UPROPERTY()
    TObjectPtr<APawn> PawnPrivate;
};
