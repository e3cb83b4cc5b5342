#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;
struct FCollisionQueryParams;

// Which components a scene query meets. A component blocks the query when it answers queries, is skipped by
// nothing here, and both responses are Block: its own to the query's channel, and the query's to its object
// type (the engine takes the smaller of the two, and overlap responses are no hits for single queries).
struct FCollisionQueryFilter
{
    FCollisionQueryFilter() = default;
    /** A query on Channel answering each object type as Responses says (null: Block to all), skipping what
     *  Params names (may be null). */
    FCollisionQueryFilter(ECollisionChannel InChannel, const FCollisionResponseContainer* InResponses,
                          const FCollisionQueryParams* InParams)
        : Channel(InChannel), Responses(InResponses), Params(InParams)
    {
    }

    /** True when Component blocks the query. Inline: every query asks it of each candidate. */
    bool IsBlockedBy(const UPrimitiveComponent& Component) const;

    ECollisionChannel Channel = ECC_WorldStatic;
    const FCollisionResponseContainer* Responses = nullptr;
    const FCollisionQueryParams* Params = nullptr;
    /** Further actors whose components are skipped (a mover's own actor, and the actor of its base). */
    const AActor* IgnoredActors[2] = {nullptr, nullptr};
    /** A further component that is skipped (a mover without an actor). */
    const UPrimitiveComponent* IgnoredComponent = nullptr;
    /** Skips a start in penetration that the move leaves (move . impact normal > 0): a mover may get out. */
    bool bIgnoreOutwardPenetrations = false;
};

// The skips come first, as they read only the component's owner: a mover's own capsule is among the candidates
// of nearly every query it makes.
inline bool FCollisionQueryFilter::IsBlockedBy(const UPrimitiveComponent& Component) const
{
    const AActor* Owner = Component.GetOwner();
    if (&Component == IgnoredComponent || (Owner && (Owner == IgnoredActors[0] || Owner == IgnoredActors[1])))
    {
        return false;
    }
    if (Params && (Params->bIgnoreBlocks || Params->IgnoredComponents.Contains(&Component) ||
                   Params->IgnoredActors.Contains(Owner)))
    {
        return false;
    }
    if (!Component.IsQueryCollisionEnabled())
    {
        return false;
    }
    const bool bQueryBlocks = !Responses || Responses->GetResponse(Component.GetCollisionObjectType()) == ECR_Block;
    return bQueryBlocks && Component.GetCollisionResponseToChannel(Channel) == ECR_Block;
}
