#pragma once

#include "CoreMinimal.h"
#include "InputTriggers.h"

#include <string>
#include <vector>

class UBlueprintGeneratedClass;
class UFunction;
class UInputAction;

/** A content class as a file gives it, beyond what its generated class holds itself. */
struct FContentClass
{
    /** An input action's trigger event bound to a reflected function without parameters, as content binds it. */
    struct FInputBinding
    {
        const UInputAction* Action = nullptr;
        ETriggerEvent TriggerEvent = ETriggerEvent::Triggered;
        FName Function;
    };

    std::string Name;
    UBlueprintGeneratedClass* Class = nullptr;
    /** Per-frame ticking on, as a Blueprint's "start with tick enabled". */
    bool bTick = false;
    std::vector<FInputBinding> InputBindings;
};
