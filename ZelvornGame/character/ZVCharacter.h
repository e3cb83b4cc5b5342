#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Materials/MaterialInstance.h"

#include "ZVCharacter.generated.h"

/** The material pair that a team's characters wear: slot 0 the torso, slot 1 head and legs. */
USTRUCT(BlueprintType)
struct FPlayerMaterial
{
    GENERATED_BODY()

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    TObjectPtr<UMaterialInstance> TorsoMaterial;

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    TObjectPtr<UMaterialInstance> HeadLegsMaterial;
};

/** The player character: its gravity can point along any direction of the play plane. */
UCLASS()
class ZELVORNGAME_API AZVCharacter : public ACharacter
{
    GENERATED_BODY()

public:
    AZVCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Raised by the movement component when it has stored a new up direction, before the mode changes. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnGravityDirectionChanged(FVector NewUpDir);
};
