/*
 * Points a weak pointer at an object by copying its index and serial number.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/UObjectArray.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (!Object)
    {
        Reset();
        return *this;
    }
    ObjectIndex = Object->GetUniqueID();
    ObjectSerialNumber = Object->SerialNumber;
    return *this;
}
