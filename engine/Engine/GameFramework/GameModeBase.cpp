#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    PlayerStateClass = APlayerState::StaticClass();
    DefaultPawnClass = APawn::StaticClass();
}

void AGameModeBase::InitGame(const FString&, const FString&, FString&)
{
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

void AGameModeBase::PreLogin(const FString&, const FString&, FString&)
{
}

APlayerController* AGameModeBase::Login(ULocalPlayer*, const FString& Options, FString& ErrorMessage)
{
    APlayerController* NewPlayerController = SpawnPlayerController();
    if (!NewPlayerController)
    {
        ErrorMessage = "Failed to spawn the player controller";
        return nullptr;
    }
    InitNewPlayer(NewPlayerController, Options);
    return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
    return GetWorld()->SpawnActor<APlayerController>(PlayerControllerClass.Get());
}

void AGameModeBase::InitNewPlayer(APlayerController* NewPlayerController, const FString&)
{
    NewPlayerController->InitPlayerState();
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    HandleStartingNewPlayer(NewPlayer);
}

void AGameModeBase::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    if (!bStartPlayersAsSpectators && PlayerCanRestart(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
}

bool AGameModeBase::PlayerCanRestart(APlayerController* Player)
{
    return IsValid(Player);
}

AActor* AGameModeBase::FindPlayerStart(AController*)
{
    TActorIterator<APlayerStart> Start(GetWorld());
    return Start ? *Start : nullptr;
}

bool AGameModeBase::ShouldSpawnAtStartSpot(AController*)
{
    return false;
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
    if (!IsValid(NewPlayer))
    {
        return;
    }
    if (APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, FindPlayerStart(NewPlayer)))
    {
        NewPlayer->Possess(NewPawn);
    }
}
