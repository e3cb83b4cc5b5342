/*
 * Fills and clears what a query ignores, and answers whether a given component is among it, by
 * itself or through its owner.
 */
#include "CollisionQueryParams.h"

#include "Components/PrimitiveComponent.h"

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::ClearIgnoredSourceObjects()
{
    IgnoredActors.Reset();
    IgnoredComponents.Reset();
}

bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
    // Component must not be null, since its owner may be read.
    return IgnoredComponents.Contains(Component) || IgnoredActors.Contains(Component->GetOwner());
}
