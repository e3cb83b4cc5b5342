#include "GameFramework/GameModeBase.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

namespace
{
/** The engine's default name of a player, followed by its id. */
const FString DefaultPlayerName = TEXT("Player");
/** Player ids start here, as the engine's session numbers them. */
constexpr int32 FirstPlayerId = 256;

bool IsBeingDestroyed(const AActor* Actor)
{
    return !IsValid(Actor);
}

/** True when the pawn class's collision would overlap something that blocks it at the start. */
bool IsStartOccupied(const UWorld* World, const APawn* PawnToFit, const AActor* Start)
{
    const UPrimitiveComponent* Shape = PawnToFit ? Cast<UPrimitiveComponent>(PawnToFit->GetRootComponent()) : nullptr;
    if (!Shape)
    {
        return false;
    }
    return World->OverlapBlockingTestByChannel(Start->GetActorLocation(), Start->GetActorQuat(),
                                               Shape->GetCollisionObjectType(), Shape->GetCollisionShape());
}
} // namespace

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    GameSessionClass = AGameSession::StaticClass();
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    PlayerStateClass = APlayerState::StaticClass();
    DefaultPawnClass = APawn::StaticClass();
}

void AGameModeBase::InitGame(const FString&, const FString&, FString&)
{
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    GameSession = GetWorld()->SpawnActor<AGameSession>(GameSessionClass.Get(), FVector::ZeroVector,
                                                       FRotator::ZeroRotator, Parameters);
}

void AGameModeBase::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    UWorld* World = GetWorld();
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    GameState = World->SpawnActor<AGameStateBase>(GameStateClass.Get(), FVector::ZeroVector, FRotator::ZeroRotator,
                                                  Parameters);
    World->SetGameState(GameState);
    if (GameState)
    {
        GameState->AuthorityGameMode = this;
    }
    InitGameState();
}

void AGameModeBase::InitGameState()
{
    if (GameState)
    {
        GameState->GameModeClass = GetClass();
    }
}

void AGameModeBase::StartPlay()
{
    if (GameState)
    {
        GameState->HandleBeginPlay();
    }
}

bool AGameModeBase::HasMatchStarted() const
{
    return GameState && GameState->HasMatchStarted();
}

bool AGameModeBase::HasMatchEnded() const
{
    return GameState && GameState->HasMatchEnded();
}

void AGameModeBase::PreLogin(const FString&, const FString&, const FUniqueNetIdRepl&, FString&)
{
    // A session of local players admits everyone: the error message is left as it is.
}

APlayerController* AGameModeBase::Login(ULocalPlayer*, ENetRole InRemoteRole, const FString& Portal,
                                        const FString& Options, const FUniqueNetIdRepl& UniqueId,
                                        FString& ErrorMessage)
{
    if (!GameSession)
    {
        ErrorMessage = TEXT("Failed to spawn player controller, GameSession is null");
        return nullptr;
    }
    APlayerController* NewPlayerController = SpawnPlayerController(InRemoteRole, Options);
    if (!NewPlayerController)
    {
        ErrorMessage = TEXT("Failed to spawn player controller");
        return nullptr;
    }
    ErrorMessage = InitNewPlayer(NewPlayerController, UniqueId, Options, Portal);
    if (!ErrorMessage.IsEmpty())
    {
        NewPlayerController->Destroy();
        return nullptr;
    }
    return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController(ENetRole, const FString&)
{
    return GetWorld()->SpawnActor<APlayerController>(PlayerControllerClass.Get());
}

FString AGameModeBase::InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl&, const FString&,
                                     const FString&)
{
    // Counted across every game mode of the process, as the engine's sessions count them: no id comes twice,
    // also after a travel.
    static int32 NextPlayerId = FirstPlayerId;
    NewPlayerController->InitPlayerState();
    APlayerState* PlayerState = NewPlayerController->PlayerState;
    if (!PlayerState)
    {
        return TEXT("Failed to spawn the player state");
    }
    PlayerState->SetPlayerId(NextPlayerId++);
    PlayerState->SetPlayerName(FString::Printf("%s%d", DefaultPlayerName.ToStd().c_str(), PlayerState->GetPlayerId()));
    // Unlike the engine, no start is looked for yet (nor the spectator test asked): the controller is not yet
    // the local player's, so content would meet a controller without its player. The first spawn finds the
    // start, and the start of the new player asks the spectator test.
    return FString();
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    if (IsValid(NewPlayer))
    {
        HandleStartingNewPlayer(NewPlayer);
    }
}

void AGameModeBase::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
    if (!bStartPlayersAsSpectators && !MustSpectate(NewPlayer) && PlayerCanRestart(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
}

bool AGameModeBase::PlayerCanRestart_Implementation(APlayerController* Player)
{
    return IsValid(Player) && Player->CanRestartPlayer();
}

bool AGameModeBase::MustSpectate_Implementation(APlayerController* NewPlayerController) const
{
    return NewPlayerController && NewPlayerController->PlayerState &&
           NewPlayerController->PlayerState->IsOnlyASpectator();
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString&)
{
    if (ShouldSpawnAtStartSpot(Player))
    {
        if (AActor* PlayerStartSpot = Player->StartSpot.Get())
        {
            return PlayerStartSpot;
        }
    }
    if (AActor* BestStart = ChoosePlayerStart(Player))
    {
        return BestStart;
    }
    // As the engine does: without a player start the pawn spawns at the origin, which the world settings mark.
    return GetWorld()->GetWorldSettings();
}

AActor* AGameModeBase::ChoosePlayerStart_Implementation(AController* Player)
{
    // Unlike the engine's routine, which picks at random among the free starts (else among the occupied ones),
    // this takes the first in the level's order: the same stage and players always give the same start.
    const UClass* PawnClass = GetDefaultPawnClassForController(Player);
    const APawn* PawnToFit = PawnClass ? PawnClass->GetDefaultObject<APawn>() : nullptr;
    APlayerStart* FirstOccupied = nullptr;
    for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
    {
        if (!IsStartOccupied(GetWorld(), PawnToFit, *It))
        {
            return *It;
        }
        if (!FirstOccupied)
        {
            FirstOccupied = *It;
        }
    }
    return FirstOccupied;
}

bool AGameModeBase::ShouldSpawnAtStartSpot_Implementation(AController* Player)
{
    return Player && Player->StartSpot.Get();
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController*)
{
    return DefaultPawnClass.Get();
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    const FVector Location = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    const FRotator Rotation = StartSpot ? StartSpot->GetActorRotation() : FRotator::ZeroRotator;
    FActorSpawnParameters Parameters;
    Parameters.Owner = NewPlayer;
    return GetWorld()->SpawnActor<APawn>(GetDefaultPawnClassForController(NewPlayer), Location, Rotation, Parameters);
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer || IsBeingDestroyed(NewPlayer))
    {
        return;
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    if (!StartSpot)
    {
        StartSpot = NewPlayer->StartSpot.Get();
    }
    RestartPlayerAtPlayerStart(NewPlayer, StartSpot);
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
    if (!NewPlayer || IsBeingDestroyed(NewPlayer) || !StartSpot ||
        MustSpectate(Cast<APlayerController>(NewPlayer)))
    {
        return;
    }
    // A controller that still holds a pawn takes it again; else a new pawn of the default class.
    if (!NewPlayer->GetPawn() && GetDefaultPawnClassForController(NewPlayer))
    {
        if (APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot); IsValid(NewPawn))
        {
            NewPlayer->SetPawn(NewPawn);
        }
    }
    APawn* Pawn = NewPlayer->GetPawn();
    if (!IsValid(Pawn))
    {
        return;
    }
    // The start of the last spawn is kept: it serves when no start is found.
    NewPlayer->StartSpot = StartSpot;
    NewPlayer->Possess(Pawn);
}

int32 AGameModeBase::GetNumPlayers()
{
    int32 NumPlayers = 0;
    for (const TWeakObjectPtr<APlayerController>& Entry : GetWorld()->GetPlayerControllerIterator())
    {
        const APlayerController* PlayerController = Entry.Get();
        if (PlayerController && PlayerController->PlayerState && !MustSpectate(Entry.Get()))
        {
            ++NumPlayers;
        }
    }
    return NumPlayers;
}

bool AGameModeBase::CanServerTravel(const FString& URL, bool)
{
    // Characters that a travel URL may not hold, as the engine checks them.
    const std::string& Text = URL.ToStd();
    return !URL.IsEmpty() && Text.find_first_of("%:\\") == std::string::npos;
}

void AGameModeBase::ProcessServerTravel(const FString& URL, bool bAbsolute)
{
    StartToLeaveMap();
    UWorld* World = GetWorld();
    if (bUseSeamlessTravel)
    {
        World->SeamlessTravel(URL, bAbsolute);
    }
}

void AGameModeBase::GetSeamlessTravelActorList(bool, TArray<AActor*>& ActorList)
{
    // Player states always go along, so that the players keep what they carry into the next level.
    if (GameState)
    {
        for (APlayerState* PlayerState : GameState->PlayerArray)
        {
            ActorList.Add(PlayerState);
        }
    }
}

void AGameModeBase::PostSeamlessTravel()
{
    // A copy: starting a player may change the world's list.
    TArray<APlayerController*> Carried;
    for (const TWeakObjectPtr<APlayerController>& Entry : GetWorld()->GetPlayerControllerIterator())
    {
        if (APlayerController* PlayerController = Entry.Get(); PlayerController && PlayerController->PlayerState)
        {
            Carried.Add(PlayerController);
        }
    }
    for (APlayerController* PlayerController : Carried)
    {
        AController* Controller = PlayerController;
        HandleSeamlessTravelPlayer(Controller);
    }
}

void AGameModeBase::HandleSeamlessTravelPlayer(AController*& C)
{
    if (!IsValid(C) || !C->PlayerState)
    {
        return;
    }
    // The controller itself stays: a travel here reloads the same level, whose game mode names the same
    // controller class. What belonged to the previous game goes; a player state of this game mode's class takes
    // the rest over.
    APlayerState* OldPlayerState = C->PlayerState;
    OldPlayerState->Reset();
    C->PlayerState = nullptr;
    C->InitPlayerState();
    if (C->PlayerState)
    {
        OldPlayerState->SeamlessTravelTo(C->PlayerState);
        OldPlayerState->Destroy();
    }
    else
    {
        C->PlayerState = OldPlayerState; // no new record could be made: the old one stays
    }
    InitSeamlessTravelPlayer(C);
    if (APlayerController* PlayerController = Cast<APlayerController>(C))
    {
        HandleStartingNewPlayer(PlayerController);
    }
}

void AGameModeBase::InitSeamlessTravelPlayer(AController* NewController)
{
    APlayerController* PlayerController = Cast<APlayerController>(NewController);
    if (!PlayerController)
    {
        return;
    }
    PlayerController->PostSeamlessTravel();
    if (MustSpectate(PlayerController))
    {
        PlayerController->PlayerState->SetIsSpectator(true);
        return;
    }
    PlayerController->bPlayerIsWaiting = true;
    PlayerController->ChangeState(NAME_Spectating);
}
