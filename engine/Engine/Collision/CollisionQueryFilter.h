#pragma once

#include "CoreMinimal.h"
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

    /** True when Component blocks the query. */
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
