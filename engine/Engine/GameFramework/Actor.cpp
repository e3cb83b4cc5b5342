/*
 * Gives an actor its transform, its component lists and its start and end of play. Reads and moves
 * of the transform go to the root component, with fixed defaults when there is none. Owned
 * components are registered together; those that can tick and those to prefetch are also noted in
 * lists of their own, which the frame reads. DispatchBeginPlay opens play, and from then on
 * JoinTickingActors puts the actor on its world's ticking list once the actor or a component can
 * tick. Spawning and destruction are finished by the world.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "HAL/PlatformMisc.h"
#include "Engine/World.h"
#include "UObject/Class.h"

AActor::AActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

UWorld* AActor::GetWorld() const
{
    // An object's outer never changes, so the walk up to the world is made once.
    if (!CachedWorld)
    {
        // A null result is not kept as an answer: an actor without a world among its outers walks
        // up again at the next call.
        CachedWorld = GetTypedOuter<UWorld>();
    }
    return CachedWorld;
}

FVector AActor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector(1.0, 1.0, 1.0);
}

FVector AActor::GetActorForwardVector() const
{
    // Without a root the identity rotation gives the world X axis, (1, 0, 0), so callers still get
    // a unit direction.
    return GetActorQuat().GetAxisX();
}

FVector AActor::GetActorUpVector() const
{
    return GetActorQuat().GetAxisZ();
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // MoveComponent takes an offset, not a target: from (100, 0, 0) to (150, 0, 20) the offset is
    // (50, 0, 20). The current rotation goes along so that only the place changes.
    const FVector Delta = NewLocation - GetActorLocation();
    return RootComponent->MoveComponent(Delta, GetActorQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
    return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    return RootComponent->MoveComponent(FVector::ZeroVector, NewRotation, true, nullptr, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, FRotator NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    const FVector Delta = NewLocation - GetActorLocation();
    return RootComponent->MoveComponent(Delta, NewRotation.Quaternion(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags,
                                        Teleport);
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

void AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    RootComponent = NewRootComponent;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    // Each component joins once, when it is made (a linear uniqueness check would cost actors with many
    // components quadratic time).
    OwnedComponents.Add(Component);
}

void AActor::AddTickableComponent(UActorComponent* Component)
{
    if (!Component || !Component->PrimaryComponentTick.bCanEverTick || IsTickableComponent(Component))
    {
        return;
    }
    // The count covers both stores, so indices run on from one to the other: with two inline
    // places, the third component has index 2 and lies at MoreTickableComponents[0].
    if (NumTickableComponents < MaxInlineTickableComponents)
    {
        InlineTickableComponents[NumTickableComponents] = Component;
    }
    else
    {
        MoreTickableComponents.Add(Component);
    }
    // Raised before joining, because JoinTickingActors reads this count to tell whether the actor
    // has something to tick.
    ++NumTickableComponents;
    JoinTickingActors(); // an actor in play that could not tick until now
}

bool AActor::IsTickableComponent(const UActorComponent* Component) const
{
    for (int32 Index = 0; Index < NumTickableComponents; ++Index)
    {
        if (GetTickableComponent(Index) == Component)
        {
            return true;
        }
    }
    return false;
}

void AActor::AddPrefetchedComponent(const UActorComponent* Component)
{
    for (int32 Index = 0; Index < NumPrefetchedComponents; ++Index)
    {
        if (PrefetchedComponents[Index].Begin == Component)
        {
            return; // registered again
        }
    }
    if (Component && NumPrefetchedComponents < MaxPrefetchedComponents)
    {
        // The size comes from the component's own class, so a subclass's fields are fetched too.
        // Once the four places are taken, further components are left out and merely go unfetched.
        PrefetchedComponents[NumPrefetchedComponents++] = {Component, Component->GetClass()->GetPropertiesSize()};
    }
}

void AActor::PrefetchForTick() const
{
    // Past the base part, which the frame fetched a step earlier.
    constexpr int32 BaseSize = static_cast<int32>(sizeof(AActor));
    FPlatformMisc::PrefetchBlock(reinterpret_cast<const char*>(this) + BaseSize, GetClass()->GetPropertiesSize() - BaseSize);
    if (NumTickableComponents > MaxInlineTickableComponents)
    {
        FPlatformMisc::Prefetch(MoreTickableComponents.GetData());
    }
    for (int32 Index = 0; Index < NumPrefetchedComponents; ++Index)
    {
        FPlatformMisc::PrefetchBlock(PrefetchedComponents[Index].Begin, PrefetchedComponents[Index].Size);
    }
}

void AActor::PrefetchRootAttachments() const
{
    if (RootComponent)
    {
        FPlatformMisc::Prefetch(RootComponent->GetAttachChildren().GetData());
    }
}

void AActor::NoteRootCollisionSceneId()
{
    const UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(RootComponent.Get());
    RootCollisionSceneHint = Root ? Root->GetCollisionSceneId() : -1;
}

UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::RegisterAllComponents()
{
    if (RootComponent)
    {
        RootComponent->UpdateComponentToWorld();
    }
    // Goes over a copy: a component that creates another while registering would append to
    // OwnedComponents and could move the array under the loop. Components added that way are not
    // visited here.
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
    {
        Component->RegisterComponent();
    }
}

void AActor::FinishSpawning()
{
    if (UWorld* World = GetWorld())
    {
        World->FinishSpawning(this);
    }
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay)
    {
        return;
    }
    PrimaryActorTick.RegisterTickFunction();
    // Set before the next two calls: JoinTickingActors needs it, and a nested DispatchBeginPlay
    // during BeginPlay returns at the check above.
    bActorHasBegunPlay = true;
    JoinTickingActors(); // before play begins, so that what its beginning spawns ticks after it
    BeginPlay();
}

void AActor::JoinTickingActors()
{
    const bool bCanTick = PrimaryActorTick.bCanEverTick || NumTickableComponents > 0;
    // Listed at most once, and only in play. If no world is found, bListedForTick stays false, so
    // a later call can still join.
    UWorld* World = bCanTick && bActorHasBegunPlay && !bListedForTick ? GetWorld() : nullptr;
    if (World)
    {
        World->AddTickingActor(this);
        bListedForTick = true;
    }
}

void AActor::BeginPlay()
{
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
    {
        if (Component->IsRegistered() && !Component->HasBegunPlay())
        {
            Component->BeginPlay();
        }
    }
    // Raised after the loop, so content finds the registered components already in play.
    ReceiveBeginPlay();
}

void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

void AActor::Reset()
{
    K2_OnReset();
}

bool AActor::Destroy()
{
    UWorld* World = GetWorld();
    return World && World->DestroyActor(this);
}

void AActor::K2_DestroyActor()
{
    Destroy();
}
