#pragma once

// The reflected structure of a hit, so that content events and delegates can take one.

#include "Engine/HitResult.h"
#include "UObject/NoExportTypes.h"

template <>
struct TBaseStructure<FHitResult>
{
    static UScriptStruct* Get();
};
