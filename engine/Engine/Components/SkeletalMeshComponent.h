#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

#include "SkeletalMeshComponent.generated.h"

/** A skinned, animated mesh: here its material slots. */
UCLASS()
class USkeletalMeshComponent : public UMeshComponent
{
    GENERATED_BODY()

public:
    USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
