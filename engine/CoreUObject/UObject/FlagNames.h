#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/ObjectMacros.h"

/** The engine's names of the flags that are set, in bit order: for dumps and tests. */
class FFlagNames
{
public:
    static TArray<FString> ForProperty(uint64 Flags);
    static TArray<FString> ForFunction(uint32 Flags);
    static TArray<FString> ForClass(uint32 Flags);
    static TArray<FString> ForPackage(uint32 Flags);
};
