#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameFramework/OnlineReplStructs.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

#include "GameModeBase.generated.h"

class AController;
class AGameSession;
class AGameStateBase;
class APawn;
class APlayerController;
class APlayerState;
class ULocalPlayer;

/** The rules of a game, where the game has authority: the classes it makes, the login of players, the (re)start
 *  of their pawns and the players carried over by a seamless travel. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class AGameModeBase : public AInfo
{
    GENERATED_BODY()

public:
    AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Called once, when the game mode has been made, before its components: spawns the game session. */
    virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
    /** Spawns the game state of GameStateClass, then sets it up. */
    void PreInitializeComponents() override;
    /** Sets up the game state once it is spawned. */
    virtual void InitGameState();
    /** Starts play in the level. */
    virtual void StartPlay();
    virtual bool HasMatchStarted() const;
    virtual bool HasMatchEnded() const;

    /** May refuse a joining player: a non-empty ErrorMessage refuses. */
    virtual void PreLogin(const FString& Options, const FString& Address, const FUniqueNetIdRepl& UniqueId,
                          FString& ErrorMessage);
    /** Spawns and initialises the joining player's controller; null with ErrorMessage set when refused. */
    virtual APlayerController* Login(ULocalPlayer* NewPlayer, ENetRole InRemoteRole, const FString& Portal,
                                     const FString& Options, const FUniqueNetIdRepl& UniqueId, FString& ErrorMessage);
    /** Called once a player has joined: starts it. */
    virtual void PostLogin(APlayerController* NewPlayer);

    /** Starts a new player: restarts it unless it starts as a spectator. */
    UFUNCTION(BlueprintNativeEvent)
    void HandleStartingNewPlayer(APlayerController* NewPlayer);
    virtual void HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer);

    /** True when the player may be given a pawn now. */
    UFUNCTION(BlueprintNativeEvent)
    bool PlayerCanRestart(APlayerController* Player);
    virtual bool PlayerCanRestart_Implementation(APlayerController* Player);

    /** True when the player may only watch. */
    UFUNCTION(BlueprintNativeEvent)
    bool MustSpectate(APlayerController* NewPlayerController) const;
    virtual bool MustSpectate_Implementation(APlayerController* NewPlayerController) const;

    /** Gives the controller a new pawn at the start that FindPlayerStart gives, or at its StartSpot when none
     *  is found. Nothing for a missing controller or one that is being destroyed. */
    UFUNCTION(BlueprintCallable)
    virtual void RestartPlayer(AController* NewPlayer);
    /** Spawns the controller's pawn at StartSpot and has the controller possess it. */
    virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);

    /** Where a player's pawn starts: its StartSpot when ShouldSpawnAtStartSpot allows, else ChoosePlayerStart. */
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());

    /** Picks one of the level's player starts for the player; null when the level has none. */
    UFUNCTION(BlueprintNativeEvent)
    AActor* ChoosePlayerStart(AController* Player);
    virtual AActor* ChoosePlayerStart_Implementation(AController* Player);

    /** True when the player is to spawn at the StartSpot kept on its controller. */
    UFUNCTION(BlueprintNativeEvent)
    bool ShouldSpawnAtStartSpot(AController* Player);
    virtual bool ShouldSpawnAtStartSpot_Implementation(AController* Player);

    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);

    /** False for a URL that the travel cannot take. */
    virtual bool CanServerTravel(const FString& URL, bool bAbsolute);
    /** Leaves the map: seamlessly when bUseSeamlessTravel, else with every player logging in again. The
     *  world carries it out at the end of the frame. */
    virtual void ProcessServerTravel(const FString& URL, bool bAbsolute = false);
    /** The actors that a seamless travel keeps: every player state. */
    virtual void GetSeamlessTravelActorList(bool bToTransition, TArray<AActor*>& ActorList);
    /** After a seamless travel: starts every carried controller that has a player state. */
    virtual void PostSeamlessTravel();
    /** Starts a carried controller in the new level: a new player state of this game mode's class with the old
     *  one's properties, then the start of a new player. C may be replaced. */
    virtual void HandleSeamlessTravelPlayer(AController*& C);

    AGameStateBase* GetGameState() const { return GameState; }
    template <typename T>
    T* GetGameState() const
    {
        return Cast<T>(GameState.Get());
    }
    AGameSession* GetGameSession() const { return GameSession; }
    /** Players that joined, spectators not counted. */
    virtual int32 GetNumPlayers();

    UPROPERTY(EditAnywhere)
    TSubclassOf<AGameSession> GameSessionClass;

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
    virtual APlayerController* SpawnPlayerController(ENetRole InRemoteRole, const FString& Options);
    /** Gives a new controller its player state. */
    virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl& UniqueId,
                                  const FString& Options, const FString& Portal = FString());
    /** Readies a carried controller for the new level: waiting to be started. */
    virtual void InitSeamlessTravelPlayer(AController* NewController);
    /** The game mode's part of leaving the map. */
    virtual void StartToLeaveMap() {}

    UPROPERTY()
    TObjectPtr<AGameSession> GameSession;

    UPROPERTY()
    TObjectPtr<AGameStateBase> GameState;
};
