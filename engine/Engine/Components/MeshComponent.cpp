/*
 * Keeps material overrides in a list that grows only as far as the highest slot set, so it may be
 * shorter than the slot count.
 */
#include "Components/MeshComponent.h"

#include "Materials/MaterialInterface.h"

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0 || ElementIndex >= GetNumMaterials())
    {
        return;
    }
    if (OverrideMaterials.Num() <= ElementIndex)
    {
        // Setting slot 2 first makes three entries, the earlier two null.
        OverrideMaterials.SetNum(ElementIndex + 1);
    }
    OverrideMaterials[ElementIndex] = Material;
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex].Get() : nullptr;
}
