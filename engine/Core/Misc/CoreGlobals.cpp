#include "Misc/CoreGlobals.h"

// Constant-initialised, so it holds the built-in name before any dynamic initialiser runs.
constinit TCHAR GInternalProjectName[GInternalProjectNameCapacity] = TEXT("UnrealGame");

void SetInternalProjectName(const TCHAR* Name)
{
    if (!Name)
    {
        return;
    }
    SIZE_T Length = 0;
    for (; Length + 1 < GInternalProjectNameCapacity && Name[Length] != TEXT('\0'); ++Length)
    {
        GInternalProjectName[Length] = Name[Length];
    }
    GInternalProjectName[Length] = TEXT('\0');
}
