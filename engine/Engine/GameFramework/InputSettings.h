#pragma once

#include "CoreMinimal.h"

class UClass;

/** The project's input settings: which classes make a player's input and a pawn's input component. The
 *  classes are named in configuration and found when first needed, so the engine does not depend on the
 *  plug-in that provides them. */
class FInputSettings
{
public:
    /** The default player input class, by registered name. */
    static FString DefaultPlayerInputClassName;
    /** The default input component class, by registered name. */
    static FString DefaultInputComponentClassName;

    /** The named class, or the engine's base class when the name finds none. */
    static UClass* GetDefaultPlayerInputClass();
    static UClass* GetDefaultInputComponentClass();
};
