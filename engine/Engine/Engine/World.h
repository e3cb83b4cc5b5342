#pragma once

#include "CoreMinimal.h"
#include "Collision/PlanarOutlineCache.h"
#include "CollisionQueryParams.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"
#include "Templates/Casts.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>

#include "World.generated.h"

class AActor;
class AController;
class AGameModeBase;
class AGameStateBase;
class APhysicsVolume;
class APlayerController;
class AWorldSettings;
class FTimerManager;
class FWorldCollisionScene;
struct FCollisionShape;
class ULocalPlayer;

/** How an actor is spawned. */
struct FActorSpawnParameters
{
    FName Name;                    // NAME_None: a unique name from the class
    AActor* Owner = nullptr;
    class APawn* Instigator = nullptr;
    bool bDeferConstruction = false; // the caller runs FinishSpawning
};

/**
 * A level in play: its actors, world settings, players, timers and the frame. Each frame (Tick) runs, in this
 * order: player input of every player controller; actor ticks in four groups, each in spawn order (controllers,
 * pawns, other actors, camera actors last), every actor followed by its components; the timers; a pending
 * travel; then the destruction of what was destroyed during the frame. Time is dilated by the world settings.
 *
 * A travel reloads the level in place: everything but what goes along is destroyed, new world settings of the
 * level's class are made, the stage loader builds the stage again and a new game mode of the level's class is
 * made with the level's options. A seamless travel carries the local players' controllers and what the game
 * mode names (the player states) and hands them to the new game mode's PostSeamlessTravel; otherwise every
 * local player logs in again. Then play begins.
 *
 * Its collision scene holds the geometry of every registered primitive and answers the scene queries, in the
 * play plane (Y-Z; X is depth). A query meets a component when the component is registered and answers
 * queries, neither Params nor anything else ignores it, its response to the query's channel and the query's
 * response (ResponseParam) to its object type are both Block, and their depth ranges (along X) overlap: a box
 * covers centre X +- its X extent, a capsule or sphere centre X +- its radius, a line its start's X. Of a
 * query shape's rotation only its effect on the Y-Z plane counts (see PlanarShapeConversion).
 */
UCLASS()
class UWorld : public UObject
{
    GENERATED_BODY()

public:
    UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    ~UWorld() override;

    /** A new world whose settings are of WorldSettingsClass; without one, of the class that the
     *  WorldSettingsClassName setting names, and of AWorldSettings when that names none. */
    static UWorld* CreateWorld(UClass* WorldSettingsClass = nullptr);
    /** The engine setting that chooses the world settings class of every level by its name. */
    static FString WorldSettingsClassName;

    /** Destroys this world now, with every object inside it (actors, their components, local players);
     *  nothing of it may be used after. */
    void DestroyWorld();

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    /** Spawns an actor: its constructor, the root component at Location and Rotation, its components
     *  registered, its initialisation and, in a playing world, its begin play. Null for a class that is not an
     *  actor or is abstract. */
    AActor* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <typename T>
    T* SpawnActor(UClass* Class, const FVector& Location = FVector::ZeroVector,
                  const FRotator& Rotation = FRotator::ZeroRotator,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        UClass* ToSpawn = Class ? Class : T::StaticClass();
        return ToSpawn->IsChildOf(T::StaticClass())
                   ? static_cast<T*>(SpawnActor(ToSpawn, Location, Rotation, SpawnParameters))
                   : nullptr;
    }
    /** Removes an actor from play; its memory goes at the end of the frame. False if it was already gone. */
    bool DestroyActor(AActor* Actor);
    /** Live actors in spawn order. */
    const TArray<AActor*>& GetActors() const { return Actors; }

    AWorldSettings* GetWorldSettings() const { return WorldSettings; }
    APhysicsVolume* GetDefaultPhysicsVolume() const;
    /** The world's gravity along Z (world settings), world units per second squared. */
    float GetGravityZ() const;
    bool IsPlayInEditor() const { return false; }
    FTimerManager& GetTimerManager() const { return *TimerManager; }

    /** Spawns the game mode of this level (authority only) and initialises it before its components. */
    AGameModeBase* SetGameMode(UClass* GameModeClass, const FString& Options = FString());
    AGameModeBase* GetAuthGameMode() const { return GameMode; }
    AGameStateBase* GetGameState() const { return GameState; }
    template <typename T>
    T* GetGameState() const
    {
        return Cast<T>(GameState); // T's header makes the game state's class complete
    }
    void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }

    /** Starts play: through the game mode when there is one, else directly. */
    void BeginPlay();
    /** Every actor begins play; from now on spawned actors begin play at once. */
    void NotifyBeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    /** Runs one frame of RealDeltaSeconds (before dilation). */
    void Tick(float RealDeltaSeconds);
    float GetTimeSeconds() const { return static_cast<float>(TimeSeconds); }
    float GetRealTimeSeconds() const { return static_cast<float>(RealTimeSeconds); }
    float GetDeltaSeconds() const { return DeltaSeconds; }
    uint64 GetFrameNumber() const { return FrameNumber; }

    /** Lists an actor that has begun play with something that can tick for the frames, in its tick group. */
    void AddTickingActor(AActor* Actor);
    void AddController(AController* Controller);
    void RemoveController(AController* Controller);
    /** The player controllers in the order they were spawned; entries may no longer resolve. */
    const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllerIterator() const { return PlayerControllers; }
    int32 GetNumPlayerControllers() const { return PlayerControllers.Num(); }
    APlayerController* GetFirstPlayerController() const;

    /** A new local player with the next controller index (the game instance's work in the engine). */
    ULocalPlayer* CreateLocalPlayer();
    const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
    /** Logs a local player in through the game mode; returns its controller, null when refused (with the
     *  reason in OutError). */
    APlayerController* SpawnPlayActor(ULocalPlayer* Player, const FString& Options, FString& OutError);

    /** Completes a spawn made with bDeferConstruction: initialisation and, in a playing world, begin play. */
    void FinishSpawning(AActor* Actor);

    // Stages and travel.
    /** What builds the stage's contents (geometry, player starts, placed actors) into a fresh level. A level's
     *  file would hold them; here the runner (from its stage file) and tests (in code) give the routine. */
    using FStageLoader = TFunction<void(UWorld& World)>;
    /** Keeps the loader and builds the stage with it now; a travel runs it again in the level it loads. */
    void LoadStage(FStageLoader Loader);
    /** Starts a travel to URL: options only ("?Restart" and the like), for the world holds one level and
     *  reloads it. False for a URL that names a level, one the game mode refuses, or while a travel is under
     *  way. The travel itself happens at the end of the frame, outside every tick (see the game mode's
     *  ProcessServerTravel). */
    bool ServerTravel(const FString& URL, bool bAbsolute = false, bool bShouldSkipGameNotify = false);
    /** Asks for the seamless form of the pending travel. */
    void SeamlessTravel(const FString& InURL, bool bAbsolute = false);
    /** True while a travel waits for the end of the frame. */
    bool IsInSeamlessTravel() const { return bPendingSeamlessTravel; }
    bool HasPendingTravel() const { return !NextURL.IsEmpty(); }
    /** Runs the pending travel now; the frame does this at its end. */
    void ProcessPendingTravel();
    /** How many travels this world has carried out. */
    int32 GetNumTravels() const { return NumTravels; }
    /** A local player the game mode refused when it logged in again in a travel's new level, and why. */
    struct FLoginRefusal
    {
        ULocalPlayer* Player = nullptr;
        FString Error;
    };
    /** The refusals of the last travel's logins, in the players' order; empty when every player got in (a
     *  seamless travel logs nobody in). A refused player is left without a controller. */
    const TArray<FLoginRefusal>& GetTravelLoginRefusals() const { return TravelLoginRefusals; }
    /** The options the level's game mode was made with. */
    const FString& GetGameOptions() const { return GameOptions; }

    // Scene queries: true on a blocking hit, which OutHit describes (a miss: Time 1, Location at End).
    /** First blocking hit of the segment Start -> End (world units); Normal is the surface's normal. */
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel TraceChannel,
                                  const FCollisionQueryParams& Params = FCollisionQueryParams(),
                                  const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    /** First blocking hit of CollisionShape, turned by Rot, swept from Start to End; a line shape (or one of
     *  no size) traces. A start in penetration reports bStartPenetrating with the way out and its depth. */
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                              const FCollisionQueryParams& Params = FCollisionQueryParams(),
                              const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    /** True when CollisionShape at Pos, turned by Rot, overlaps a blocking component deeper than touching. */
    bool OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                      const FCollisionShape& CollisionShape,
                                      const FCollisionQueryParams& Params = FCollisionQueryParams(),
                                      const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;

    /** The geometry of the registered primitives, which they keep up to date. */
    FWorldCollisionScene& GetCollisionScene() const { return *CollisionScene; }

private:
    void TakeTickSnapshot();
    void TickActorGroup(int32 Group, float DeltaTime);
    void PrefetchAhead(int32 Index, int32 End) const;
    static int32 GetTickGroup(const AActor* Actor);

    void ClearLevelForTravel(const TArray<AActor*>& KeepActors);
    void ReloadLevel(bool bSeamless);

    TArray<AActor*> Actors;
    static constexpr int32 NumTickGroups = 4;
    // Each group's actors in spawn order, kept as actors are spawned and destroyed: the frame scans no others.
    // The actors that tick, in the order they began play: one that can never tick (a start spot, a level's
    // static geometry) costs the frame nothing.
    TArray<AActor*> TickGroupActors[NumTickGroups];
    TArray<AActor*> TickSnapshot; // the actors that tick this frame, group after group; its memory is reused
    int32 TickSnapshotGroupEnd[NumTickGroups] = {};
    TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
    TArray<ULocalPlayer*> LocalPlayers;
    AWorldSettings* WorldSettings = nullptr;
    mutable APhysicsVolume* DefaultPhysicsVolume = nullptr;
    AGameModeBase* GameMode = nullptr;
    AGameStateBase* GameState = nullptr;
    std::unique_ptr<FTimerManager> TimerManager;
    std::unique_ptr<FWorldCollisionScene> CollisionScene;
    // Shape queries come again and again with one shape and turn (a character's floor search): converted once.
    mutable FPlanarOutlineCache QueryOutlineCache;
    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    float DeltaSeconds = 0.f;
    uint64 FrameNumber = 0;
    bool bBegunPlay = false;
    FStageLoader StageLoader;
    UClass* WorldSettingsClassOfLevel = nullptr; // what a reloaded level's settings are made of
    UClass* LastGameModeClass = nullptr;         // what a reloaded level's game mode is made of
    FString GameOptions;
    FString NextURL;                   // the pending travel's URL; empty without one
    bool bPendingSeamlessTravel = false;
    int32 NumTravels = 0;
    TArray<FLoginRefusal> TravelLoginRefusals;
};
