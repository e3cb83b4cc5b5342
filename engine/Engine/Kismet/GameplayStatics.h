#pragma once

#include "CoreMinimal.h"

class UObject;

/** Game-wide queries made on behalf of an object in a world. */
class UGameplayStatics
{
public:
    /** The world settings' time dilation of the object's world; 1 when there is no world. */
    static float GetGlobalTimeDilation(const UObject* WorldContextObject);
};
