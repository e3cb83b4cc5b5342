#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

#include "GameModeBase.generated.h"

class AController;
class AGameStateBase;
class APawn;
class APlayerController;
class APlayerState;
class ULocalPlayer;

/** The rules of a game, where the game has authority: the classes it makes, the login of players and the
 *  (re)start of their pawns. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class AGameModeBase : public AInfo
{
    GENERATED_BODY()

public:
    AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Called once, when the game mode has been made, before its components. */
    virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
    /** Spawns the game state of GameStateClass, then sets it up. */
    void PreInitializeComponents() override;
    /** Sets up the game state once it is spawned. */
    virtual void InitGameState();
    /** Starts play in the level. */
    virtual void StartPlay();

    /** May refuse a joining player: a non-empty ErrorMessage refuses. */
    virtual void PreLogin(const FString& Options, const FString& Address, FString& ErrorMessage);
    /** Spawns and initialises the joining player's controller; null with ErrorMessage set when refused. */
    virtual APlayerController* Login(ULocalPlayer* NewPlayer, const FString& Options, FString& ErrorMessage);
    /** Called once a player has joined. */
    virtual void PostLogin(APlayerController* NewPlayer);
    /** Starts a new player: restarts it unless players start as spectators. */
    virtual void HandleStartingNewPlayer(APlayerController* NewPlayer);
    /** Gives the controller a new pawn at a player start. */
    virtual void RestartPlayer(AController* NewPlayer);
    virtual bool PlayerCanRestart(APlayerController* Player);
    /** Where a player's pawn starts: the first player start, or none. */
    virtual AActor* FindPlayerStart(AController* Player);
    virtual bool ShouldSpawnAtStartSpot(AController* Player);
    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);

    AGameStateBase* GetGameState() const { return GameState; }

    UPROPERTY(EditAnywhere)
    TSubclassOf<AGameStateBase> GameStateClass;

    UPROPERTY(EditAnywhere)
    TSubclassOf<APlayerController> PlayerControllerClass;

    UPROPERTY(EditAnywhere)
    TSubclassOf<APlayerState> PlayerStateClass;

    UPROPERTY(EditAnywhere)
    TSubclassOf<APawn> DefaultPawnClass;

    UPROPERTY(EditAnywhere)
    bool bStartPlayersAsSpectators = false;

    UPROPERTY(EditAnywhere)
    bool bUseSeamlessTravel = false;

protected:
    /** Spawns a controller of PlayerControllerClass for a joining player. */
    virtual APlayerController* SpawnPlayerController();
    /** Gives a new controller its player state. */
    virtual void InitNewPlayer(APlayerController* NewPlayerController, const FString& Options);

    UPROPERTY()
    TObjectPtr<AGameStateBase> GameState;
};
