#include "Collision/CollisionQueryFilter.h"

#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"

bool FCollisionQueryFilter::IsBlockedBy(const UPrimitiveComponent& Component) const
{
    if (&Component == IgnoredComponent || !Component.IsQueryCollisionEnabled())
    {
        return false;
    }
    const AActor* Owner = Component.GetOwner();
    if (Owner && (Owner == IgnoredActors[0] || Owner == IgnoredActors[1]))
    {
        return false;
    }
    if (Params && (Params->bIgnoreBlocks || Params->IsIgnored(&Component)))
    {
        return false;
    }
    const bool bQueryBlocks = !Responses || Responses->GetResponse(Component.GetCollisionObjectType()) == ECR_Block;
    return bQueryBlocks && Component.GetCollisionResponseToChannel(Channel) == ECR_Block;
}
