#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"
#include "UObject/ObjectPtr.h"

#include "Actor.generated.h"

class UActorComponent;
class USceneComponent;
struct FLifetimeProperty;
class UWorld;

/** An object that can be placed or spawned in a world: components, a transform through its root component,
 *  an owner, play and tick. Its outer is its world. */
UCLASS(BlueprintType, Blueprintable, config=Engine)
class AActor : public UObject
{
    GENERATED_BODY()

public:
    AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    UWorld* GetWorld() const override;

    // Transform, through the root component (zero without one).
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FVector GetActorForwardVector() const;
    FVector GetActorUpVector() const;
    /** Moves the root component there; with bSweep it stops at what blocks it. False without a root. */
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    /** Turns the root component by a rotation-only move (zero offset); nothing happens without a root. */
    bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    /** The root component's velocity. */
    virtual FVector GetVelocity() const;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    void SetRootComponent(USceneComponent* NewRootComponent);
    /** Components of this actor, in the order they were made. */
    const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    void AddOwnedComponent(UActorComponent* Component);
    /** The components that can ever tick, by index in the order they were first registered: what the frame
     *  visits. The list is only appended to. */
    int32 GetNumTickableComponents() const { return NumTickableComponents; }
    UActorComponent* GetTickableComponent(int32 Index) const
    {
        return Index < MaxInlineTickableComponents ? InlineTickableComponents[Index]
                                                    : MoreTickableComponents[Index - MaxInlineTickableComponents];
    }
    /** Lists a registered component that can ever tick, once; the others are never visited by the frame. */
    void AddTickableComponent(UActorComponent* Component);
    /** Notes where a registered component lies in memory, for the frame to fetch it before the actor ticks
     *  (the first MaxPrefetchedComponents only: an actor with many components is mostly static geometry). */
    void AddPrefetchedComponent(const UActorComponent* Component);
    /** Asks for the rest of this actor's object (past its base part) and its noted components to be fetched
     *  into the caches. Needs only the lines of this actor's own base part, which the frame fetches a step
     *  earlier. */
    void PrefetchForTick() const;
    /** Asks for the list of what is attached to the root component, which every move of the root walks. Reads
     *  the root, which PrefetchForTick fetches a step earlier. */
    void PrefetchRootAttachments() const;
    /** The root primitive's id in the world's collision scene as the frame last saw it (-1: none), so that the
     *  frame can fetch the scene's hold of this actor's shape without reading the root first. */
    int32 GetRootCollisionSceneHint() const { return RootCollisionSceneHint; }
    void NoteRootCollisionSceneId();
    template <typename T>
    T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;
    /** Registers every component of this actor that is not registered yet. */
    void RegisterAllComponents();

    AActor* GetOwner() const { return Owner; }
    virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

    ENetRole GetLocalRole() const { return Role; }
    bool HasAuthority() const { return Role == ROLE_Authority; }

    /** Called once the world has begun play, or at spawn in a playing world. */
    virtual void BeginPlay();
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    /** The world's call: runs BeginPlay for the actor, then for its components. */
    void DispatchBeginPlay();
    /** Per-frame update while actor ticking is enabled; raises content's ReceiveTick. */
    virtual void Tick(float DeltaSeconds);
    /** Called after the constructor, before the components are initialised. */
    virtual void PreInitializeComponents() {}
    /** Called after the constructor and the components' registration, before play. */
    virtual void PostInitializeComponents() {}
    /** Completes a deferred spawn. */
    void FinishSpawning();

    void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

    /** Puts the actor back into its starting state (the game's reset); raises content's K2_OnReset. */
    virtual void Reset();
    /** Stops the actor at the end of a game; what stops is the subclass's. */
    virtual void TurnOff() {}
    /** Whether a character may stand on this actor (step up onto it, make it its base). */
    virtual bool CanBeBaseForCharacter(class APawn* Pawn) const { return true; }

    void SetActorEnableCollision(bool bNewActorEnableCollision) { bActorEnableCollision = bNewActorEnableCollision; }
    bool GetActorEnableCollision() const { return bActorEnableCollision; }

    /** Asks the world to destroy the actor. */
    bool Destroy();
    /** Called by the world as the actor is destroyed. */
    virtual void Destroyed() {}
    /** Content's way to destroy the actor. */
    UFUNCTION(BlueprintCallable)
    virtual void K2_DestroyActor();

    /** Adds the replicated properties of this class and of its bases to OutLifetimeProps, bases first. */
    virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const {}

    UFUNCTION(BlueprintImplementableEvent)
    void ReceiveBeginPlay();

    UFUNCTION(BlueprintImplementableEvent)
    void K2_OnReset();

    UFUNCTION(BlueprintImplementableEvent)
    void ReceiveTick(float DeltaSeconds);

    /** Whether and when this actor ticks. */
    FActorTickFunction PrimaryActorTick;

protected:
    /** Creates a component as a default subobject of this actor (constructors only). */
    template <typename T>
    T* CreateDefaultSubobject(FName SubobjectName)
    {
        return FObjectInitializer::Get().CreateDefaultSubobject<T>(this, SubobjectName);
    }

    UPROPERTY()
    TObjectPtr<USceneComponent> RootComponent;

    ENetRole Role = ROLE_Authority;

private:
    AActor* Owner = nullptr;
    mutable UWorld* CachedWorld = nullptr; // found on first use
    TArray<UActorComponent*> OwnedComponents;
    // The first components that can tick lie in the actor itself, so that the frame finds them in lines it
    // fetched with the actor; the rest (an actor with many) follow on the heap.
    static constexpr int32 MaxInlineTickableComponents = 2;
    UActorComponent* InlineTickableComponents[MaxInlineTickableComponents] = {};
    int32 NumTickableComponents = 0;
    // Inline, so that reading them costs no other line than the actor's own. A stale span is harmless: a
    // prefetch never faults.
    struct FMemorySpan
    {
        const void* Begin = nullptr;
        int32 Size = 0;
    };
    static constexpr int32 MaxPrefetchedComponents = 4;
    FMemorySpan PrefetchedComponents[MaxPrefetchedComponents];
    int32 NumPrefetchedComponents = 0;
    int32 RootCollisionSceneHint = -1; // may be a frame old: a hint for a prefetch, never a look-up
    bool bActorHasBegunPlay = false;
    bool bActorEnableCollision = true;
    bool bListedForTick = false; // among its world's ticking actors
    TArray<UActorComponent*> MoreTickableComponents; // past the inline ones
    bool IsTickableComponent(const UActorComponent* Component) const;
    /** Joins the world's ticking actors once it is in play with something that can tick. */
    void JoinTickingActors();
};
