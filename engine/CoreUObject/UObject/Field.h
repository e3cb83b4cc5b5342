#pragma once

#include "UObject/Object.h"

/** The base of reflected types and functions. */
class UField : public UObject
{
public:
    using Super = UObject;
    using ThisClass = UField;
    static UClass* StaticClass();
};
