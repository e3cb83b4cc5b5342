#pragma once

#include "CoreTypes.h"

/** Characters in GInternalProjectName, its terminating zero included. */
inline constexpr SIZE_T GInternalProjectNameCapacity = 128;

/** The project's name: the built-in one until the primary game module writes its own at start-up. */
extern TCHAR GInternalProjectName[GInternalProjectNameCapacity];

/** Writes Name into GInternalProjectName, cut to fit and always terminated; a null Name changes nothing. */
void SetInternalProjectName(const TCHAR* Name);
