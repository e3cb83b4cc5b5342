#include "Engine/World.h"

#include "Camera/CameraActor.h"
#include "Collision/CollisionQueryFilter.h"
#include "Collision/WorldCollisionScene.h"
#include "CollisionShape.h"
#include "Components/ActorComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Templates/Casts.h"
#include "Engine/LocalPlayer.h"
#include "HAL/PlatformMisc.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PhysicsVolume.h"
#include "GameFramework/OnlineReplStructs.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

namespace
{
enum ETickGroupOrder : int32
{
    TickControllers,
    TickPawns,
    TickOtherActors,
    TickCameras,
};

UClass* ResolveWorldSettingsClass(UClass* Requested)
{
    if (Requested && Requested->IsChildOf(AWorldSettings::StaticClass()))
    {
        return Requested;
    }
    UClass* Named = UWorld::WorldSettingsClassName.IsEmpty()
                        ? nullptr
                        : FCompiledInRegistry::Get().ConstructClass(UWorld::WorldSettingsClassName);
    return Named && Named->IsChildOf(AWorldSettings::StaticClass()) ? Named : AWorldSettings::StaticClass();
}

// A query shape this small is traced as a line, as the engine does (its half extents, world units).
constexpr double MinQueryShapeExtent = 1e-4;

bool IsLineQuery(const FCollisionShape& Shape)
{
    return Shape.IsLine() || Shape.HalfExtent.GetAbsMax() <= MinQueryShapeExtent;
}

FCollisionQueryFilter MakeQueryFilter(ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam)
{
    return FCollisionQueryFilter(TraceChannel, &ResponseParam.CollisionResponse, &Params);
}
} // namespace

FString UWorld::WorldSettingsClassName;

UWorld::UWorld(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
    , TimerManager(std::make_unique<FTimerManager>())
    , CollisionScene(std::make_unique<FWorldCollisionScene>())
{
}

UWorld::~UWorld() = default;

UWorld* UWorld::CreateWorld(UClass* WorldSettingsClass)
{
    UWorld* World = NewObject<UWorld>();
    World->WorldSettingsClassOfLevel = ResolveWorldSettingsClass(WorldSettingsClass);
    World->WorldSettings = World->SpawnActor<AWorldSettings>(World->WorldSettingsClassOfLevel);
    return World;
}

void UWorld::DestroyWorld()
{
    // Everything goes at once, without play notifications: nothing in the world runs again.
    FUObjectArray& Objects = FUObjectArray::Get();
    Objects.ForEachObject([this](UObject* Object) {
        if (Object->GetTypedOuter<UWorld>() == this)
        {
            Object->MarkAsGarbage();
        }
    });
    MarkAsGarbage();
    Objects.CollectGarbage();
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return nullptr;
    }
    AActor* Actor = static_cast<AActor*>(StaticConstructObjectInternal(Class, this, SpawnParameters.Name, RF_NoFlags));
    Actors.Add(Actor);
    Actor->SetOwner(SpawnParameters.Owner);
    if (USceneComponent* Root = Actor->GetRootComponent())
    {
        Root->SetRelativeLocation(Location);
        Root->SetRelativeRotation(Rotation);
    }
    if (AController* Controller = Cast<AController>(Actor))
    {
        AddController(Controller);
    }
    if (!SpawnParameters.bDeferConstruction)
    {
        FinishSpawning(Actor);
    }
    return Actor;
}

void UWorld::FinishSpawning(AActor* Actor)
{
    Actor->PreInitializeComponents();
    Actor->RegisterAllComponents();
    Actor->PostInitializeComponents();
    if (bBegunPlay && IsValid(Actor))
    {
        Actor->DispatchBeginPlay();
    }
}

bool UWorld::DestroyActor(AActor* Actor)
{
    if (!IsValid(Actor) || !Actors.Contains(Actor))
    {
        return false;
    }
    Actor->Destroyed();
    Actors.Remove(Actor);
    TickGroupActors[GetTickGroup(Actor)].Remove(Actor);
    if (AController* Controller = Cast<AController>(Actor))
    {
        RemoveController(Controller);
    }
    for (UActorComponent* Component : Actor->GetComponents())
    {
        Component->UnregisterComponent();
        Component->MarkAsGarbage();
    }
    Actor->MarkAsGarbage();
    return true;
}

APhysicsVolume* UWorld::GetDefaultPhysicsVolume() const
{
    if (!DefaultPhysicsVolume)
    {
        DefaultPhysicsVolume = const_cast<UWorld*>(this)->SpawnActor<APhysicsVolume>(APhysicsVolume::StaticClass());
    }
    return DefaultPhysicsVolume;
}

float UWorld::GetGravityZ() const
{
    return WorldSettings ? WorldSettings->GetGravityZ() : 0.f;
}

AGameModeBase* UWorld::SetGameMode(UClass* GameModeClass, const FString& Options)
{
    if (GameMode || !GameModeClass || !GameModeClass->IsChildOf(AGameModeBase::StaticClass()))
    {
        return GameMode;
    }
    GameOptions = Options;
    LastGameModeClass = GameModeClass;
    FActorSpawnParameters Deferred;
    Deferred.bDeferConstruction = true;
    GameMode = SpawnActor<AGameModeBase>(GameModeClass, FVector::ZeroVector, FRotator::ZeroRotator, Deferred);
    // The engine initialises the game before the game mode's components, so game initialisation comes first
    // and the game state is spawned in the pre-initialisation after it.
    FString Error;
    GameMode->InitGame(GetName(), Options, Error);
    FinishSpawning(GameMode);
    return GameMode;
}

void UWorld::BeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    if (GameMode)
    {
        GameMode->StartPlay();
    }
    NotifyBeginPlay(); // a game mode's start of play does this already; a second call does nothing
}

void UWorld::NotifyBeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    bBegunPlay = true;
    for (AActor* Actor : TArray<AActor*>(Actors))
    {
        if (IsValid(Actor))
        {
            Actor->DispatchBeginPlay();
        }
    }
}

int32 UWorld::GetTickGroup(const AActor* Actor)
{
    static_assert(TickCameras + 1 == NumTickGroups);
    if (Actor->IsA<AController>())
    {
        return TickControllers;
    }
    if (Actor->IsA<APawn>())
    {
        return TickPawns;
    }
    return Actor->IsA<ACameraActor>() ? TickCameras : TickOtherActors;
}

// With thousands of characters their objects no longer fit the caches, and a tick that waits on every line it
// reads costs several times one that finds them there. So while an actor ticks, the memory of the next ones is
// fetched, in steps so that no pointer is read before its line had a whole tick to arrive: first the base part
// of an actor's object, then (read from it) the rest of the actor, its components and what the collision scene
// holds of its shape, which its moves and queries start from, and last (read from its root) the list of what is
// attached to its root, which every move of the root walks.
void UWorld::PrefetchAhead(int32 Index, int32 End) const
{
    constexpr int32 BaseDistance = 3;        // actors ahead whose base part is fetched
    constexpr int32 ObjectsDistance = 2;     // actors ahead whose objects and collision shape are fetched
    constexpr int32 AttachmentsDistance = 1; // actors ahead whose root's attached children list is fetched
    if (Index + BaseDistance < End)
    {
        FPlatformMisc::PrefetchBlock(TickSnapshot[Index + BaseDistance], sizeof(AActor));
    }
    if (Index + ObjectsDistance < End && IsValid(TickSnapshot[Index + ObjectsDistance]))
    {
        const AActor* Actor = TickSnapshot[Index + ObjectsDistance];
        Actor->PrefetchForTick();
        CollisionScene->Prefetch(Actor->GetRootCollisionSceneHint());
    }
    if (Index + AttachmentsDistance < End && IsValid(TickSnapshot[Index + AttachmentsDistance]))
    {
        TickSnapshot[Index + AttachmentsDistance]->PrefetchRootAttachments();
    }
}

void UWorld::TickActorGroup(int32 Group, float DeltaTime)
{
    // A group of a few actors stays in the caches from frame to frame: only a crowd is worth fetching ahead.
    constexpr int32 MinGroupToPrefetch = 128;
    const int32 Begin = Group == 0 ? 0 : TickSnapshotGroupEnd[Group - 1];
    const bool bPrefetch = TickSnapshotGroupEnd[Group] - Begin >= MinGroupToPrefetch;
    for (int32 Index = Begin; Index < TickSnapshotGroupEnd[Group]; ++Index)
    {
        if (bPrefetch)
        {
            PrefetchAhead(Index, TickSnapshotGroupEnd[Group]);
        }
        AActor* Actor = TickSnapshot[Index];
        if (!IsValid(Actor) || !Actor->HasActorBegunPlay())
        {
            continue;
        }
        if (Actor->IsActorTickEnabled())
        {
            Actor->Tick(DeltaTime);
        }
        // By index: a component registered during its actor's tick joins the list and ticks from the next frame.
        // Only components that can ever tick are visited: a level's many static boxes cost the frame nothing.
        const int32 NumComponents = Actor->GetNumTickableComponents();
        for (int32 Index = 0; Index < NumComponents; ++Index)
        {
            UActorComponent* Component = Actor->GetTickableComponent(Index);
            if (IsValid(Component) && Component->IsRegistered() && Component->IsComponentTickEnabled())
            {
                Component->TickComponent(DeltaTime, LEVELTICK_All, &Component->PrimaryComponentTick);
            }
        }
        if (bPrefetch)
        {
            Actor->NoteRootCollisionSceneId(); // its root is in the caches now: next frame's fetch ahead reads it
        }
    }
}

void UWorld::TakeTickSnapshot()
{
    TickSnapshot.Reset();
    for (int32 Group = 0; Group < NumTickGroups; ++Group)
    {
        TickSnapshot.Append(TickGroupActors[Group]);
        TickSnapshotGroupEnd[Group] = TickSnapshot.Num();
    }
}

void UWorld::Tick(float RealDeltaSeconds)
{
    const float Dilation = WorldSettings ? WorldSettings->GetEffectiveTimeDilation() : 1.f;
    // Time never runs backwards: a dilation product at or below 0 (or not a number) holds the world still.
    DeltaSeconds = Dilation > 0.f ? RealDeltaSeconds * Dilation : 0.f;
    TimeSeconds += DeltaSeconds;
    RealTimeSeconds += RealDeltaSeconds;
    ++FrameNumber;

    // By index: a controller that joins during input processing takes part from the next frame.
    const int32 NumPlayerControllers = PlayerControllers.Num();
    for (int32 Index = 0; Index < NumPlayerControllers && Index < PlayerControllers.Num(); ++Index)
    {
        if (APlayerController* PlayerController = PlayerControllers[Index].Get())
        {
            PlayerController->TickPlayerInput(DeltaSeconds);
        }
    }
    // The actors of this frame: those spawned during it tick from the next one. The array is reused.
    TakeTickSnapshot();
    for (int32 Group = 0; Group < NumTickGroups; ++Group)
    {
        TickActorGroup(Group, DeltaSeconds);
    }
    TimerManager->Tick(DeltaSeconds);
    // Outside every tick and timer: nothing of the old level runs after it has gone.
    ProcessPendingTravel();
    FUObjectArray::Get().CollectGarbage();
}

void UWorld::AddTickingActor(AActor* Actor)
{
    TickGroupActors[GetTickGroup(Actor)].AddUnique(Actor);
}

void UWorld::AddController(AController* Controller)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        PlayerControllers.AddUnique(TWeakObjectPtr<APlayerController>(PlayerController));
    }
}

void UWorld::RemoveController(AController* Controller)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        PlayerControllers.Remove(TWeakObjectPtr<APlayerController>(PlayerController));
    }
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    return PlayerControllers.IsEmpty() ? nullptr : PlayerControllers[0].Get();
}

ULocalPlayer* UWorld::CreateLocalPlayer()
{
    ULocalPlayer* Player = NewObject<ULocalPlayer>(this);
    Player->ControllerId = LocalPlayers.Num();
    LocalPlayers.Add(Player);
    return Player;
}

APlayerController* UWorld::SpawnPlayActor(ULocalPlayer* Player, const FString& Options, FString& OutError)
{
    if (!GameMode || !Player)
    {
        OutError = "No game mode to log in to";
        return nullptr;
    }
    // Unlike the engine, which puts only players joining over the network through the pre-check, local players
    // pass it too: every player of this game is local, and the game's refusal must reach them.
    const FUniqueNetIdRepl UniqueId;
    GameMode->PreLogin(Options, FString(), UniqueId, OutError);
    if (!OutError.IsEmpty())
    {
        return nullptr;
    }
    APlayerController* PlayerController = GameMode->Login(Player, ROLE_SimulatedProxy, FString(), Options, UniqueId,
                                                          OutError);
    if (!PlayerController)
    {
        return nullptr;
    }
    PlayerController->SetPlayer(Player);
    GameMode->PostLogin(PlayerController);
    return PlayerController;
}

void UWorld::LoadStage(FStageLoader Loader)
{
    StageLoader = std::move(Loader);
    if (StageLoader)
    {
        StageLoader(*this);
    }
}

bool UWorld::ServerTravel(const FString& URL, bool bAbsolute, bool bShouldSkipGameNotify)
{
    // This world holds one level: a URL of options ("?...") reloads it; one that names another is refused.
    if (!URL.ToStd().starts_with('?') || (GameMode && !GameMode->CanServerTravel(URL, bAbsolute)))
    {
        return false;
    }
    if (!NextURL.IsEmpty())
    {
        return false; // one travel at a time
    }
    NextURL = URL;
    if (GameMode && !bShouldSkipGameNotify)
    {
        GameMode->ProcessServerTravel(URL, bAbsolute);
    }
    return true;
}

void UWorld::SeamlessTravel(const FString&, bool)
{
    bPendingSeamlessTravel = true;
}

void UWorld::ProcessPendingTravel()
{
    if (NextURL.IsEmpty())
    {
        return;
    }
    const bool bSeamless = bPendingSeamlessTravel;
    NextURL = FString();
    bPendingSeamlessTravel = false;

    // What goes along: a seamless travel keeps the local players' controllers and what the game mode names.
    TArray<AActor*> KeepActors;
    if (bSeamless)
    {
        for (ULocalPlayer* Player : LocalPlayers)
        {
            if (APlayerController* PlayerController = Player->PlayerController; IsValid(PlayerController))
            {
                KeepActors.Add(PlayerController);
            }
        }
        if (GameMode)
        {
            GameMode->GetSeamlessTravelActorList(false, KeepActors);
        }
    }
    ClearLevelForTravel(KeepActors);
    ReloadLevel(bSeamless);
}

void UWorld::ClearLevelForTravel(const TArray<AActor*>& KeepActors)
{
    // Carried controllers let their pawns go quietly: an unloading level does not destroy its pawns one by one,
    // so no controller becomes inactive or waits to respawn.
    for (AActor* Actor : KeepActors)
    {
        if (AController* Controller = Cast<AController>(Actor); IsValid(Controller))
        {
            Controller->UnPossess();
        }
    }
    GameMode = nullptr;
    GameState = nullptr;
    WorldSettings = nullptr;
    DefaultPhysicsVolume = nullptr;
    for (AActor* Actor : TArray<AActor*>(Actors))
    {
        if (IsValid(Actor) && !KeepActors.Contains(Actor))
        {
            DestroyActor(Actor);
        }
    }
    for (ULocalPlayer* Player : LocalPlayers)
    {
        if (!IsValid(Player->PlayerController))
        {
            Player->PlayerController = nullptr;
        }
    }
}

void UWorld::ReloadLevel(bool bSeamless)
{
    UClass* const GameModeClass = LastGameModeClass;
    bBegunPlay = false;
    WorldSettings = SpawnActor<AWorldSettings>(WorldSettingsClassOfLevel);
    if (StageLoader)
    {
        StageLoader(*this);
    }
    SetGameMode(GameModeClass, GameOptions);
    ++NumTravels;
    TravelLoginRefusals.Reset();
    if (bSeamless && GameMode)
    {
        GameMode->PostSeamlessTravel();
    }
    else
    {
        // Every local player logs in again, as after loading any level.
        for (ULocalPlayer* Player : TArray<ULocalPlayer*>(LocalPlayers))
        {
            FString Error;
            if (!SpawnPlayActor(Player, GameOptions, Error))
            {
                TravelLoginRefusals.Add({Player, Error});
            }
        }
    }
    BeginPlay();
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    return CollisionScene->LineTrace(Start, End, MakeQueryFilter(TraceChannel, Params, ResponseParam), OutHit);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                                  ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    if (IsLineQuery(CollisionShape))
    {
        return LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, Params, ResponseParam);
    }
    const FPlanarGeometry Moving = QueryOutlineCache.GetOutline(CollisionShape, Rot).Place(Start);
    return CollisionScene->Sweep(Moving, Start, End, MakeQueryFilter(TraceChannel, Params, ResponseParam), OutHit);
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    const FPlanarGeometry Shape = QueryOutlineCache.GetOutline(CollisionShape, Rot).Place(Pos);
    return CollisionScene->OverlapBlocking(Shape, MakeQueryFilter(TraceChannel, Params, ResponseParam));
}
