#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "ActorComponent.generated.h"

class AActor;
class UWorld;

/** A part of an actor that adds behaviour to it. Its outer is its actor. */
UCLASS(DefaultToInstanced, BlueprintType, Abstract, config=Engine)
class UActorComponent : public UObject
{
    GENERATED_BODY()

public:
    UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The actor this component belongs to. */
    AActor* GetOwner() const { return CachedOwner ? CachedOwner : FindOwner(); }
    UWorld* GetWorld() const final { return CachedWorld ? CachedWorld : FindWorld(); }
    /** Joins its actor's components. */
    void PostInitProperties() override;

    /** Makes the component part of its actor's world: it may tick and, for primitives, collide. */
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    virtual void BeginPlay();
    bool HasBegunPlay() const { return bHasBegunPlay; }
    virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);

    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

    void Activate() { bIsActive = true; }
    void Deactivate() { bIsActive = false; }
    bool IsActive() const { return bIsActive; }

    /** Whether and when this component ticks. */
    FActorComponentTickFunction PrimaryComponentTick;

protected:
    /** Called when the component becomes registered. */
    virtual void OnRegister() {}
    virtual void OnUnregister() {}

private:
    /** Finds the owning actor and keeps it for every later call. */
    AActor* FindOwner() const;
    /** Finds the owner's world and keeps it for every later call. */
    UWorld* FindWorld() const;

    mutable AActor* CachedOwner = nullptr; // found on first use
    mutable UWorld* CachedWorld = nullptr; // the owner's, found on first use
    bool bRegistered = false;
    bool bHasBegunPlay = false;
    bool bIsActive = true;
};
