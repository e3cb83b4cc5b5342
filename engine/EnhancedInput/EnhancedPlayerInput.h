#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "InputAction.h"
#include "InputCoreTypes.h"
#include "UObject/WeakObjectPtr.h"

#include <unordered_map>

#include "EnhancedPlayerInput.generated.h"

class FEnhancedInputActionEventBinding;
struct FEnhancedActionKeyMapping;
class UInputMappingContext;

/** A trigger's last value for one player, and the update that saw it. */
struct FInputTriggerMemory
{
    FInputActionValue LastValue;
    uint64 LastUpdate = 0;
};

/** Where a trigger's memory was last found. */
struct FInputTriggerMemorySlot
{
    const UInputTrigger* Trigger = nullptr;
    FInputTriggerMemory* Memory = nullptr;
};

/** Where one mapping's key state, action instance and trigger memories were last found for a player. */
struct FMappingLookup
{
    UPlayerInput::FKeyLookup Key;
    int32 InstanceIndex = -1;
    /** One per trigger of the mapping, in its order. */
    TArray<FInputTriggerMemorySlot> TriggerMemories;
};

/** A mapping context applied to a player, with its priority. */
struct FAppliedInputContext
{
    TWeakObjectPtr<const UInputMappingContext> Context;
    int32 Priority = 0;
    /** Keys that were held when the context was added; its mappings ignore them until they are released. */
    TArray<FKey> IgnoredKeys;
    /** One per mapping of the context, in its order; each checks what it remembers before using it. */
    TArray<FMappingLookup> MappingLookups;
};

/**
 * A player's input through mapping contexts. Each ProcessInputStack evaluates every action that the applied
 * contexts map, once, contexts from the highest priority down:
 *  - a mapping's value is its key's value shaped into the action's value type (X holds it), then the mapping's
 *    modifiers in order; the action's value is the sum over its mappings, then the action's own modifiers;
 *  - a key mapped to an action that consumes input is kept from lower priority contexts;
 *  - with no trigger on the action nor on any of its mappings, the action acts as if it had a Down trigger of
 *    threshold zero: it is Triggered on every update while its value is non-zero;
 *  - otherwise its state is the strongest of: each mapping's triggers on the mapping's value, each trigger of
 *    the action on the action's value, and, when the action has no trigger of its own, that implicit Down on
 *    the value of each mapping without triggers. Any trigger Triggered makes the action Triggered, else any
 *    Ongoing makes it Ongoing;
 *  - the last and new states give the update's events. An action that stops being mapped gets one last update
 *    to None, so that a held action completes or cancels.
 * Then the bindings of the enhanced input components in the stack run, for the actions whose events include
 * theirs.
 */
UCLASS(config=Input, Transient)
class UEnhancedPlayerInput : public UPlayerInput
{
    GENERATED_BODY()

public:
    UEnhancedPlayerInput(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void InputKey(const FKey& Key, bool bPressed) override;
    void InputAxis(const FKey& Key, float Value) override;
    void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused) override;

    /** Applies the context, or gives an applied one its new priority (it then counts as added last among its
     *  priority). With bIgnoreHeldKeys, keys of its mappings held now do nothing through it until released. */
    void AddMappingContext(const UInputMappingContext* Context, int32 Priority, bool bIgnoreHeldKeys);
    void RemoveMappingContext(const UInputMappingContext* Context);
    void ClearAllMappings();
    /** The applied context's entry, or null. */
    const FAppliedInputContext* FindAppliedContext(const UInputMappingContext* Context) const;
    /** The applied contexts, highest priority first, ties in the order they were added. */
    const TArray<FAppliedInputContext>& GetAppliedInputContexts() const { return AppliedContexts; }

    /** The action's state from the last update, or null when the action was not evaluated. */
    const FInputActionInstance* FindActionInstanceData(const UInputAction* Action) const;
    /** The action's value from the last update; zero when it was not evaluated. */
    FInputActionValue GetActionValue(const UInputAction* Action) const;
    /** The action's events from the last update. */
    ETriggerEvent GetActionTriggerEvent(const UInputAction* Action) const;

private:
    /** True when some action has events in this update. */
    bool EvaluateMappings(float DeltaTime, bool bGamePaused);
    /** Without lower contexts, nothing needs the keys that this one consumes. */
    void EvaluateContext(FAppliedInputContext& Applied, const UInputMappingContext& Context, bool bLowerContextsFollow,
                         float DeltaTime, bool bGamePaused);
    static void ResizeMappingLookups(FAppliedInputContext& Applied, int32 NumMappings);
    // Inline, defined where they run: once per mapping and once per action of every update.
    inline void EvaluateMapping(const FEnhancedActionKeyMapping& Mapping, const UInputAction& Action, FMappingLookup& Lookup,
                                FInputActionInstance& Instance, float DeltaTime);
    inline void FinishAction(FInputActionInstance& Instance, float DeltaTime);
    void DispatchBindings(const TArray<UInputComponent*>& InputComponentStack);

    /** The key's value for this update. */
    float GetRawValue(const FKey& Key, FKeyLookup& KeyLookup) const
    {
        const FKeyState* State = FindKeyState(Key, KeyLookup);
        if (!State)
        {
            return 0.0f;
        }
        // Whether the key is analog is asked last, as only this rare case needs it.
        if (State->Value == 0.0f && State->bPressedThisFrame && !Key.IsAnalog())
        {
            return 1.0f; // pressed and released between two updates: still a press for one update
        }
        return State->Value;
    }
    /** Applies the modifiers in order to Value. */
    inline void ApplyModifiers(const TArray<TObjectPtr<UInputModifier>>& Modifiers, FInputActionValue& Value, float DeltaTime) const;
    /** The strongest state of the triggers on the value; each trigger's last value is this player's. Slots, when
     *  given, remember where each trigger's memory is. */
    ETriggerState UpdateTriggers(const TArray<TObjectPtr<UInputTrigger>>& Triggers, const FInputActionValue& Value, float DeltaTime,
                                 TArray<FInputTriggerMemorySlot>* Slots = nullptr);
    /** The trigger's memory for this player, through what the slot remembers. */
    FInputTriggerMemory& FindTriggerMemory(const UInputTrigger* Trigger, FInputTriggerMemorySlot* Slot);
    /** The action's instance, marked mapped, first where IndexHint says; the hint is set to where it is. */
    FInputActionInstance& FindOrAddInstance(const UInputAction* Action, int32& IndexHint)
    {
        if (!ActionInstances.IsValidIndex(IndexHint) || ActionInstances[IndexHint].SourceAction != Action)
        {
            IndexHint = FindOrAddInstanceIndex(Action);
        }
        FInputActionInstance& Instance = ActionInstances[IndexHint];
        if (!Instance.bMapped)
        {
            Instance.bMapped = true;
            Instance.MappedValue.Reset(Action->ValueType);
        }
        return Instance;
    }
    int32 FindOrAddInstanceIndex(const UInputAction* Action);
    /** An action left unmapped is kept for the update that brings it to rest, then forgotten. */
    static bool IsForgotten(const FInputActionInstance& Instance);
    FInputActionInstance* FindInstance(const UInputAction* Action);
    void ReleaseIgnoredKey(const FKey& Key);

    TArray<FAppliedInputContext> AppliedContexts;
    TArray<FInputActionInstance> ActionInstances;
    /** Entries are never removed, so that the slots' pointers into the map stay good. */
    std::unordered_map<const UInputTrigger*, FInputTriggerMemory> TriggerMemories;
    /** Counts updates; a trigger not evaluated in the previous one starts again from a zero value. */
    uint64 UpdateCount = 0;

    // Reused every update, so that the steady state does not allocate.
    TArray<FKey> ConsumedKeys;
    TArray<FEnhancedInputActionEventBinding*> DispatchBindingsScratch;
};
