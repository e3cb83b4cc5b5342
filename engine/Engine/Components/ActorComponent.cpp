#include "Components/ActorComponent.h"

#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

AActor* UActorComponent::FindOwner() const
{
    // An object's outer never changes, so the walk up to the owning actor is made once.
    CachedOwner = GetTypedOuter<AActor>();
    return CachedOwner;
}

UWorld* UActorComponent::FindWorld() const
{
    // The owner and its outer never change: once found, the world stays the component's.
    const AActor* Owner = GetOwner();
    CachedWorld = Owner ? Owner->GetWorld() : nullptr;
    return CachedWorld;
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    if (AActor* Owner = GetOwner())
    {
        Owner->AddOwnedComponent(this);
    }
}

void UActorComponent::RegisterComponent()
{
    if (bRegistered)
    {
        return;
    }
    bRegistered = true;
    PrimaryComponentTick.RegisterTickFunction();
    AActor* Owner = GetOwner();
    if (Owner)
    {
        Owner->AddTickableComponent(this);
        Owner->AddPrefetchedComponent(this);
    }
    OnRegister();
    if (Owner && Owner->HasActorBegunPlay() && !bHasBegunPlay)
    {
        BeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    OnUnregister();
    bRegistered = false;
    PrimaryComponentTick.SetTickFunctionEnable(false);
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
    // A component allowed to tick only after it was registered joins the frame now.
    AActor* Owner = GetOwner();
    if (bRegistered && IsComponentTickEnabled() && Owner)
    {
        Owner->AddTickableComponent(this);
    }
}

void UActorComponent::BeginPlay()
{
    bHasBegunPlay = true;
}

void UActorComponent::TickComponent(float, ELevelTick, FActorComponentTickFunction*)
{
}
