#pragma once

#include "CoreMinimal.h"
#include "EnhancedPlayerInput.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"
#include "UObject/WeakObjectPtr.h"

#include "EnhancedInputSubsystems.generated.h"

class UInputMappingContext;

/** How a change of a player's mapping contexts is applied. */
USTRUCT(BlueprintType)
struct FModifyContextOptions
{
    GENERATED_BODY()

    /** Keys held when a context is added do nothing through it until they are released. */
    UPROPERTY(EditAnywhere)
    bool bIgnoreAllPressedKeysUntilRelease = true;

    /** Changes always take effect at the player's next input update; kept for callers that set it. */
    UPROPERTY(EditAnywhere)
    bool bForceImmediately = false;

    /** There are no user settings to notify; kept for callers that set it. */
    UPROPERTY(EditAnywhere)
    bool bNotifyUserSettings = false;
};

/**
 * A local player's entry to Enhanced Input: it applies and removes mapping contexts on the player's input. Made
 * by the local player on first request. Its player input is the one handed to it, else that of its local
 * player's controller. Without one, every call does nothing.
 */
UCLASS()
class UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    GENERATED_BODY()

public:
    UEnhancedInputLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The player input that contexts apply to; held weakly, as its controller owns it. */
    void SetPlayerInput(UEnhancedPlayerInput* InPlayerInput);
    UEnhancedPlayerInput* GetPlayerInput() const;

    /** Applies the context at the priority (higher wins), or gives an applied one its new priority. */
    void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                           const FModifyContextOptions& Options = FModifyContextOptions());
    void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions());
    void ClearAllMappings();

    bool HasMappingContext(const UInputMappingContext* MappingContext) const;
    /** As HasMappingContext, and gives the priority it is applied at. */
    bool HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const;
    /** The applied contexts, highest priority first; empty without a player input. */
    const TArray<FAppliedInputContext>& GetAppliedContexts() const;

private:
    TWeakObjectPtr<UEnhancedPlayerInput> PlayerInput;
};
