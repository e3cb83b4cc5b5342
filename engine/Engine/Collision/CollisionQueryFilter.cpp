#include "Collision/CollisionQueryFilter.h"

#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"

// The skips come first, as they read only the component's owner: a mover's own capsule is among the candidates
// of nearly every query it makes.
bool FCollisionQueryFilter::IsBlockedBy(const UPrimitiveComponent& Component) const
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
