/*
 * Turns raw key state into action values and events, then runs the bindings that listen for them.
 * Key and axis input is recorded by the base class as it arrives; ProcessInputStack later walks
 * the applied contexts, sums each mapping into its action's instance, finishes every instance once
 * all contexts are in, and dispatches if any event came out. Action instances and trigger memories
 * last from one update to the next, as events and triggers depend on what came before. Lookups
 * kept with each context are only hints into that state and are checked before use.
 */
#include "EnhancedPlayerInput.h"

#include "EnhancedInputComponent.h"
#include "InputMappingContext.h"
#include "Templates/Casts.h"

#include <utility>

namespace
{
// Relies on the enumerators of ETriggerState being ordered from weakest to strongest.
ETriggerState Strongest(ETriggerState A, ETriggerState B)
{
    return A > B ? A : B;
}

// Searches only the first Count keys, and Count must not exceed the array's size. With keys W and
// A and a Count of 1, looking for A gives false.
bool ContainsKey(const TArray<FKey>& Keys, int32 Count, const FKey& Key)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Keys[Index] == Key)
        {
            return true;
        }
    }
    return false;
}

FInputActionValue ZeroValue(EInputActionValueType ValueType)
{
    return FInputActionValue(ValueType, FVector::ZeroVector);
}
} // namespace

UEnhancedPlayerInput::UEnhancedPlayerInput(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UEnhancedPlayerInput::InputKey(const FKey& Key, bool bPressed)
{
    Super::InputKey(Key, bPressed);
    if (!bPressed)
    {
        ReleaseIgnoredKey(Key);
    }
}

void UEnhancedPlayerInput::InputAxis(const FKey& Key, float Value)
{
    Super::InputAxis(Key, Value);
    // An axis has no release event, so a value of exactly zero stands for one; a small resting
    // value keeps the key ignored.
    if (Value == 0.0f)
    {
        ReleaseIgnoredKey(Key);
    }
}

void UEnhancedPlayerInput::ReleaseIgnoredKey(const FKey& Key)
{
    // Each context holds its own list of ignored keys, so one release has to clear the key from
    // all of them.
    for (FAppliedInputContext& Applied : AppliedContexts)
    {
        Applied.IgnoredKeys.Remove(Key);
    }
}

// Builds a fresh entry and inserts it in priority order, taking out an existing entry for the same
// context first so that a context is never listed twice. The fresh entry has no mapping lookups;
// the next update sizes and fills them.
void UEnhancedPlayerInput::AddMappingContext(const UInputMappingContext* Context, int32 Priority, bool bIgnoreHeldKeys)
{
    if (!Context)
    {
        return;
    }
    FAppliedInputContext Entry{Context, Priority, {}, {}};
    const auto Existing = std::find_if(AppliedContexts.begin(), AppliedContexts.end(),
                                       [Context](const FAppliedInputContext& Applied) { return Applied.Context.Get() == Context; });
    if (Existing != AppliedContexts.end())
    {
        // Already live: its mappings keep acting on held keys.
        Entry.IgnoredKeys = std::move(Existing->IgnoredKeys);
        AppliedContexts.erase(Existing);
    }
    else if (bIgnoreHeldKeys)
    {
        for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
        {
            if (IsPressed(Mapping.Key))
            {
                Entry.IgnoredKeys.AddUnique(Mapping.Key);
            }
        }
    }
    // The first entry of lower priority marks the place, which puts the new one after its equals:
    // adding 3 to 5, 3, 1 gives 5, 3, 3, 1, with the new entry third. The search has to follow the
    // erase above, which would invalidate its iterator.
    const auto Position = std::find_if(AppliedContexts.begin(), AppliedContexts.end(),
                                       [Priority](const FAppliedInputContext& Applied) { return Applied.Priority < Priority; });
    AppliedContexts.insert(Position, std::move(Entry));
}

void UEnhancedPlayerInput::RemoveMappingContext(const UInputMappingContext* Context)
{
    std::erase_if(AppliedContexts, [Context](const FAppliedInputContext& Applied) { return Applied.Context.Get() == Context; });
}

// Action instances are left alone here: the next update finds them unmapped and brings held ones
// to None, so their ending events still reach the bindings.
void UEnhancedPlayerInput::ClearAllMappings()
{
    AppliedContexts.Empty();
}

const FAppliedInputContext* UEnhancedPlayerInput::FindAppliedContext(const UInputMappingContext* Context) const
{
    // Without this check, null would match an entry whose context has been destroyed, as its weak
    // pointer also reads as null.
    if (!Context)
    {
        return nullptr;
    }
    for (const FAppliedInputContext& Applied : AppliedContexts)
    {
        if (Applied.Context.Get() == Context)
        {
            return &Applied;
        }
    }
    return nullptr;
}

// The pointer leads into ActionInstances, so it is good only until an update adds or forgets an
// instance. The const_cast merely shares the search, which changes nothing.
const FInputActionInstance* UEnhancedPlayerInput::FindActionInstanceData(const UInputAction* Action) const
{
    return const_cast<UEnhancedPlayerInput*>(this)->FindInstance(Action);
}

FInputActionValue UEnhancedPlayerInput::GetActionValue(const UInputAction* Action) const
{
    if (const FInputActionInstance* Instance = FindActionInstanceData(Action))
    {
        return Instance->GetValue();
    }
    return Action ? ZeroValue(Action->ValueType) : FInputActionValue();
}

ETriggerEvent UEnhancedPlayerInput::GetActionTriggerEvent(const UInputAction* Action) const
{
    const FInputActionInstance* Instance = FindActionInstanceData(Action);
    return Instance ? Instance->GetTriggerEvent() : ETriggerEvent::None;
}

FInputActionInstance* UEnhancedPlayerInput::FindInstance(const UInputAction* Action)
{
    if (!Action)
    {
        return nullptr;
    }
    for (FInputActionInstance& Instance : ActionInstances)
    {
        if (Instance.SourceAction == Action)
        {
            return &Instance;
        }
    }
    return nullptr;
}

int32 UEnhancedPlayerInput::FindOrAddInstanceIndex(const UInputAction* Action)
{
    const FInputActionInstance* Found = FindInstance(Action);
    // The distance from the array's start is the index. An index is returned, not a reference,
    // because adding an instance can move the whole array.
    return Found ? static_cast<int32>(Found - ActionInstances.GetData()) : ActionInstances.Emplace(Action);
}

// Takes two updates for a held action. In the first without a mapping, Triggered turns to None and
// the event of that change keeps the instance; in the second, None stays None without an event and
// the instance can go.
bool UEnhancedPlayerInput::IsForgotten(const FInputActionInstance& Instance)
{
    return !Instance.bMapped && Instance.LastTriggerState == ETriggerState::None && Instance.TriggerEvent == ETriggerEvent::None;
}

void UEnhancedPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused)
{
    // Without an event, no binding can run: most updates of an idle player end here.
    if (EvaluateMappings(DeltaTime, bGamePaused))
    {
        DispatchBindings(InputComponentStack);
    }
    Super::ProcessInputStack(InputComponentStack, DeltaTime, bGamePaused);
}

bool UEnhancedPlayerInput::EvaluateMappings(float DeltaTime, bool bGamePaused)
{
    // Advanced before any trigger runs, as UpdateTriggers compares its memories with this number.
    ++UpdateCount;
    // Clears only what the contexts gather anew. LastTriggerState has to survive, since
    // FinishAction derives the events from it, and MappedValue is reset when the first mapping
    // claims the instance.
    for (FInputActionInstance& Instance : ActionInstances)
    {
        Instance.bMapped = false;
        Instance.bMappingHasTriggers = false;
        Instance.MappingTriggerState = ETriggerState::None;
        Instance.ImplicitMappingState = ETriggerState::None;
    }

    // A context that is gone is skipped, then let go; whether lower contexts follow only spares consuming keys
    // that nothing would read.
    ConsumedKeys.Reset();
    bool bAnyContextGone = false;
    const int32 NumContexts = AppliedContexts.Num();
    for (int32 Index = 0; Index < NumContexts; ++Index)
    {
        FAppliedInputContext& Applied = AppliedContexts[Index];
        if (const UInputMappingContext* Context = Applied.Context.Get())
        {
            EvaluateContext(Applied, *Context, Index + 1 < NumContexts, DeltaTime, bGamePaused);
        }
        else
        {
            bAnyContextGone = true;
        }
    }
    if (bAnyContextGone)
    {
        // Erased after the loop, which relies on fixed indices and a fixed count.
        std::erase_if(AppliedContexts, [](const FAppliedInputContext& Applied) { return !Applied.Context.IsValid(); });
    }

    bool bAnyEvents = false;
    bool bAnyForgotten = false;
    // Runs after all contexts, because mappings of one action may sit in several of them and its
    // value is their sum.
    for (FInputActionInstance& Instance : ActionInstances)
    {
        FinishAction(Instance, DeltaTime);
        bAnyEvents |= Instance.TriggerEvent != ETriggerEvent::None;
        bAnyForgotten |= IsForgotten(Instance);
    }
    if (bAnyForgotten)
    {
        // Erasing shifts later instances, so remembered indices may now lead to another action.
        // FindOrAddInstance compares the action at the index and searches again if it differs.
        std::erase_if(ActionInstances, IsForgotten); // a forgotten action has no events
    }
    return bAnyEvents;
}

void UEnhancedPlayerInput::EvaluateContext(FAppliedInputContext& Applied, const UInputMappingContext& Context,
                                           bool bLowerContextsFollow, float DeltaTime, bool bGamePaused)
{
    // Keys this context consumes block only lower contexts: two of its own mappings may share a key.
    const int32 ConsumedBefore = ConsumedKeys.Num();
    const TArray<FEnhancedActionKeyMapping>& Mappings = Context.GetMappings();
    // Only a change in number is noticed here. When mappings are swapped for as many others, the
    // lookups stay and their own checks catch what no longer fits.
    if (Applied.MappingLookups.Num() != Mappings.Num())
    {
        ResizeMappingLookups(Applied, Mappings.Num());
    }
    FMappingLookup* NextLookup = Applied.MappingLookups.GetData();
    for (const FEnhancedActionKeyMapping& Mapping : Mappings)
    {
        // Advances before any continue below, so that lookups and mappings stay in step even when
        // a mapping is skipped.
        FMappingLookup& Lookup = *NextLookup++;
        const UInputAction* Action = Mapping.Action;
        if (!Action)
        {
            continue;
        }
        // Only keys consumed by higher contexts count. If those took W, ConsumedBefore is 1; when
        // this context then adds A at index 1, its later mappings on A still pass.
        const bool bConsumed = ConsumedBefore > 0 && ContainsKey(ConsumedKeys, ConsumedBefore, Mapping.Key);
        // Comes before the pause and ignored key checks, so a mapping that does nothing for either
        // reason still keeps its key from lower contexts.
        if (bLowerContextsFollow && !bConsumed && Action->bConsumeInput)
        {
            ConsumedKeys.AddUnique(Mapping.Key);
        }
        if (bGamePaused && !Action->bTriggerWhenPaused)
        {
            continue; // as if unmapped while paused
        }
        // Marks the action mapped even if its key turns out consumed or ignored. It is then
        // finished with whatever its other mappings add, possibly zero, and its own triggers still
        // run.
        FInputActionInstance& Instance = FindOrAddInstance(Action, Lookup.InstanceIndex);
        if (!bConsumed && (Applied.IgnoredKeys.IsEmpty() || !Applied.IgnoredKeys.Contains(Mapping.Key)))
        {
            EvaluateMapping(Mapping, *Action, Lookup, Instance, DeltaTime);
        }
    }
}

// Apart, as it is rare: only when the context's mappings change.
void UEnhancedPlayerInput::ResizeMappingLookups(FAppliedInputContext& Applied, int32 NumMappings)
{
    Applied.MappingLookups.SetNum(NumMappings);
}

// Kept in the loop of its context: it runs for every mapping of every player on every update.
[[gnu::always_inline]] inline void UEnhancedPlayerInput::EvaluateMapping(const FEnhancedActionKeyMapping& Mapping,
                                                                         const UInputAction& Action, FMappingLookup& Lookup,
                                                                         FInputActionInstance& Instance, float DeltaTime)
{
    const float RawValue = GetRawValue(Mapping.Key, Lookup.Key);
    // Mappings with modifiers or triggers go on even at zero: a modifier may turn zero into
    // something else, and a trigger that misses an update loses its last value.
    if (RawValue == 0.0f && Mapping.Modifiers.IsEmpty() && Mapping.Triggers.IsEmpty())
    {
        // A zero that nothing reshapes nor triggers on leaves the sum as it is: the sum starts at +0 and so can
        // never be the one value (-0) that adding a zero would change.
        return;
    }
    FInputActionValue Value(Action.ValueType, FVector(RawValue, 0.0, 0.0));
    ApplyModifiers(Mapping.Modifiers, Value, DeltaTime);
    // Opposed mappings cancel out: one giving 1 and another giving -1 leave 0. The triggers below
    // see this mapping's own value, not the sum.
    Instance.MappedValue += Value;
    if (!Mapping.Triggers.IsEmpty())
    {
        Instance.bMappingHasTriggers = true;
        const ETriggerState MappingState = UpdateTriggers(Mapping.Triggers, Value, DeltaTime, &Lookup.TriggerMemories);
        Instance.MappingTriggerState = Strongest(Instance.MappingTriggerState, MappingState);
    }
    else if (Value.IsNonZero())
    {
        // Used by FinishAction only when another mapping has triggers and the action has none. It
        // looks at each mapping alone, so 1 and -1 still count as Triggered although their sum is
        // 0.
        Instance.ImplicitMappingState = ETriggerState::Triggered;
    }
}

// Kept in the loop over the actions: it runs for every action of every player on every update.
[[gnu::always_inline]] inline void UEnhancedPlayerInput::FinishAction(FInputActionInstance& Instance, float DeltaTime)
{
    ETriggerState NewState = ETriggerState::None;
    if (Instance.bMapped)
    {
        const UInputAction* Action = Instance.SourceAction;
        // Modifies a copy, leaving the plain sum in MappedValue.
        FInputActionValue Modified = Instance.MappedValue;
        ApplyModifiers(Action->Modifiers, Modified, DeltaTime);
        // Rebuilt in the action's own type, as a modifier may return a value of another type.
        Instance.Value = FInputActionValue(Action->ValueType, Modified.Get<FVector>());
        if (!Instance.bMappingHasTriggers && Action->Triggers.IsEmpty())
        {
            // No trigger anywhere: an implicit Down of threshold zero on the summed value.
            NewState = Instance.Value.IsNonZero() ? ETriggerState::Triggered : ETriggerState::None;
        }
        else
        {
            const ETriggerState ActionState = Action->Triggers.IsEmpty() ? Instance.ImplicitMappingState
                                                                         : UpdateTriggers(Action->Triggers, Instance.Value, DeltaTime);
            // For example, one mapping's trigger is Ongoing and a second mapping has none. With
            // the second at zero the action is Ongoing; once it is non-zero, its implicit state
            // makes the action Triggered.
            NewState = Strongest(Instance.MappingTriggerState, ActionState);
        }
    }
    else
    {
        Instance.Value.Reset();
    }

    // Must precede the next line, which overwrites the last state that the events are derived
    // from.
    Instance.TriggerEvent = GetTriggerEventFromStates(Instance.LastTriggerState, NewState);
    Instance.LastTriggerState = NewState;
    const bool bActive = NewState != ETriggerState::None;
    // Both times include the current update. With steps of 0.1 s, Ongoing, Ongoing, Triggered
    // gives 0.3 processed and 0.1 triggered; falling back to Ongoing zeroes only the triggered
    // time.
    Instance.ElapsedProcessedTime = bActive ? Instance.ElapsedProcessedTime + DeltaTime : 0.0f;
    Instance.ElapsedTriggeredTime = NewState == ETriggerState::Triggered ? Instance.ElapsedTriggeredTime + DeltaTime : 0.0f;
}

// Inline: most mappings and actions have no modifier, and then this is one comparison.
inline void UEnhancedPlayerInput::ApplyModifiers(const TArray<TObjectPtr<UInputModifier>>& Modifiers, FInputActionValue& Value,
                                                 float DeltaTime) const
{
    // Each modifier receives the result of the one before, so order matters: doubling then
    // squaring turns 0.5 into 1, squaring then doubling turns it into 0.5. Null entries are
    // skipped.
    for (UInputModifier* Modifier : Modifiers)
    {
        if (Modifier)
        {
            Value = Modifier->ModifyRaw(this, Value, DeltaTime);
        }
    }
}

// Runs every trigger even after one is Triggered, since stopping early would leave the others'
// memories out of date. Null triggers are skipped, and a list of nothing else yields None.
ETriggerState UEnhancedPlayerInput::UpdateTriggers(const TArray<TObjectPtr<UInputTrigger>>& Triggers, const FInputActionValue& Value,
                                                   float DeltaTime, TArray<FInputTriggerMemorySlot>* Slots)
{
    const int32 NumTriggers = Triggers.Num();
    if (Slots && Slots->Num() != NumTriggers)
    {
        Slots->SetNum(NumTriggers);
    }
    ETriggerState State = ETriggerState::None;
    for (int32 Index = 0; Index < NumTriggers; ++Index)
    {
        UInputTrigger* Trigger = Triggers[Index];
        if (!Trigger)
        {
            continue;
        }
        FInputTriggerMemory& Memory = FindTriggerMemory(Trigger, Slots ? &(*Slots)[Index] : nullptr);
        // A trigger last seen in update 7 carries on in update 8, but in update 10 starts from
        // zero, so a value from before the gap is not taken for the previous one.
        const bool bSeenLastUpdate = Memory.LastUpdate + 1 == UpdateCount;
        // Trigger objects belong to the mapping or action, which several players can share, so
        // this player's last value is loaded into the trigger just before it runs.
        Trigger->LastValue = bSeenLastUpdate ? Memory.LastValue : ZeroValue(Value.GetValueType());
        State = Strongest(State, Trigger->UpdateState(this, Value, DeltaTime));
        Trigger->LastValue = Value;
        Memory = {Value, UpdateCount};
    }
    return State;
}

// With a slot, the map is searched only when the slot's trigger differs, as on first use. Triggers
// of an action come without a slot and are searched for each time. The map's operator[] creates a
// missing entry, so there is always a memory to return.
FInputTriggerMemory& UEnhancedPlayerInput::FindTriggerMemory(const UInputTrigger* Trigger, FInputTriggerMemorySlot* Slot)
{
    if (!Slot)
    {
        return TriggerMemories[Trigger];
    }
    if (Slot->Trigger != Trigger)
    {
        *Slot = {Trigger, &TriggerMemories[Trigger]};
    }
    return *Slot->Memory;
}

void UEnhancedPlayerInput::DispatchBindings(const TArray<UInputComponent*>& InputComponentStack)
{
    // The scope keeps alive what a handler removes; the list is taken out, so that a handler that runs input
    // again gets a list of its own.
    const UEnhancedInputComponent::FDispatchScope Scope;
    TArray<FEnhancedInputActionEventBinding*> Bindings = std::move(DispatchBindingsScratch);
    for (UInputComponent* Component : InputComponentStack)
    {
        if (!IsValid(Component))
        {
            continue;
        }
        const bool bBlocksLower = Component->bBlockInput; // read first: a handler may destroy the component
        if (const UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(Component))
        {
            for (const std::shared_ptr<FEnhancedInputActionEventBinding>& Binding : Enhanced->GetActionEventBindings())
            {
                // Collects the component's bindings before running any, so handlers can add or
                // remove bindings without disturbing the loop below. One added to this component
                // meanwhile is not run in this pass.
                Bindings.Add(Binding.get());
            }
            for (const FEnhancedInputActionEventBinding* Binding : Bindings)
            {
                // Asked afresh for each binding: an earlier handler may have removed this one, or
                // run input again and so moved or dropped the instance.
                const FInputActionInstance* Instance = Binding->IsRemoved() ? nullptr : FindActionInstanceData(Binding->GetAction());
                if (Instance && EnumHasAnyFlags(Instance->GetTriggerEvent(), Binding->GetTriggerEvent()))
                {
                    // A copy, because the handler may run input again and change the array that
                    // Instance points into.
                    const FInputActionInstance ActionData = *Instance;
                    Binding->Execute(ActionData);
                }
            }
            Bindings.Reset();
        }
        // Applies to components of any class, and only after this component's own bindings have
        // run.
        if (bBlocksLower)
        {
            break;
        }
    }
    // Hands the emptied list back with its memory, ready for the next update.
    DispatchBindingsScratch = std::move(Bindings);
}
