#pragma once

#include "CoreMinimal.h"

/** A player's identity on an online service. Local players have none: the id is always invalid here. */
struct FUniqueNetIdRepl
{
    bool IsValid() const { return false; }
};
