#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

#include "MeshComponent.generated.h"

class UMaterialInterface;

/** A primitive drawn from a mesh, with per-slot material overrides. */
UCLASS(Abstract)
class UMeshComponent : public UPrimitiveComponent
{
    GENERATED_BODY()

public:
    UMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The number of material slots of the mesh. */
    virtual int32 GetNumMaterials() const { return NumMaterialSlots; }
    /** Overrides the material of a slot of the mesh; null clears the override. A slot the mesh does not have
     *  is ignored. */
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    /** The override of a slot, or null where the mesh's own material shows. */
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;

    /** Slots of the mesh asset (the engine reads them from the asset; content sets them here). */
    int32 NumMaterialSlots = 0;

    UPROPERTY()
    TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;
};
