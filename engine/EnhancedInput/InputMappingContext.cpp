/*
 * Edits the ordered list of key mappings; removal leaves the rest in order and does nothing when
 * no mapping matches.
 */
#include "InputMappingContext.h"

#include "InputAction.h"

UInputMappingContext::UInputMappingContext(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
    // Emplace returns the new entry's index. Duplicates are not looked for, so mapping the same
    // pair twice gives two entries.
    return Mappings[Mappings.Emplace(Action, ToKey)];
}

void UInputMappingContext::UnmapKey(const UInputAction* Action, FKey Key)
{
    std::erase_if(Mappings, [Action, &Key](const FEnhancedActionKeyMapping& Mapping) {
        return Mapping.Action == Action && Mapping.Key == Key;
    });
}

void UInputMappingContext::UnmapAllKeysFromAction(const UInputAction* Action)
{
    std::erase_if(Mappings, [Action](const FEnhancedActionKeyMapping& Mapping) { return Mapping.Action == Action; });
}

void UInputMappingContext::UnmapAll()
{
    Mappings.Empty();
}
