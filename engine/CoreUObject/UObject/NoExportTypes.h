#pragma once

// Reflected structures of the engine's own value types, which the reflection tool does not generate.

#include "CoreMinimal.h"
#include "UObject/ScriptStruct.h"

template <typename T>
struct TBaseStructure;

template <>
struct TBaseStructure<FVector>
{
    static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FVector2D>
{
    static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FRotator>
{
    static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FQuat>
{
    static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FBox2D>
{
    static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FIntPoint>
{
    static UScriptStruct* Get();
};
