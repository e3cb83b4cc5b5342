#pragma once

#include "CoreMinimal.h"

/** Whether and when an actor or component ticks. Enabled at registration when it can ever tick and starts
 *  with ticking on; later it can be switched at run time, never on for one that can never tick. */
struct FTickFunction
{
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    bool bTickEvenWhenPaused = false;

    void SetTickFunctionEnable(bool bInEnabled) { bTickEnabled = bInEnabled && bCanEverTick; }
    bool IsTickFunctionEnabled() const { return bTickEnabled; }
    /** Applies the start setting; the world calls it when the owner begins to tick. */
    void RegisterTickFunction() { bTickEnabled = bCanEverTick && bStartWithTickEnabled; }

private:
    bool bTickEnabled = false;
};

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};
