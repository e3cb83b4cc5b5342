#pragma once

#include "CoreMinimal.h"
#include "EnhancedActionKeyMapping.h"
#include "Engine/DataAsset.h"

#include "InputMappingContext.generated.h"

class UInputAction;

/** A set of key mappings that is applied to a player, or removed, as one. */
UCLASS(BlueprintType)
class UInputMappingContext : public UDataAsset
{
    GENERATED_BODY()

public:
    UInputMappingContext(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }

    /** Adds a mapping of the key to the action and returns it, to add triggers and modifiers to. The reference
     *  holds until the mappings change again. */
    FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, FKey ToKey);
    /** Removes every mapping of the key to the action. */
    void UnmapKey(const UInputAction* Action, FKey Key);
    /** Removes every mapping to the action. */
    void UnmapAllKeysFromAction(const UInputAction* Action);
    /** Removes every mapping. */
    void UnmapAll();

protected:
    /** The mappings, in the order they are evaluated. */
    UPROPERTY(EditAnywhere)
    TArray<FEnhancedActionKeyMapping> Mappings;
};
