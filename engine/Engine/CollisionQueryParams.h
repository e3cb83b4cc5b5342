#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;

/** Options of a scene query: its statistics tag, whether it uses complex geometry, what it ignores. */
struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
    bool IsIgnored(const UPrimitiveComponent* Component) const;

    FName TraceTag;       // the scene-query statistics label
    bool bTraceComplex = false;
    bool bIgnoreBlocks = false;
    bool bIgnoreTouches = false;
    TArray<const AActor*> IgnoredActors;
    TArray<const UPrimitiveComponent*> IgnoredComponents;
};

/** How a query answers each channel of what it meets. */
struct FCollisionResponseParams
{
    FCollisionResponseParams() = default;
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}

    FCollisionResponseContainer CollisionResponse;
};
