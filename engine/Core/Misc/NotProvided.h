#pragma once

#include "CoreTypes.h"

/** Stops at an engine operation whose body this engine layer does not provide: the game overrides it and
 *  never calls the engine's version, and a body here would only be a guess. */
#define ENGINE_NOT_PROVIDED(Operation) \
    ReportFatalAssertion(Operation, __FILE__, __LINE__, "not provided by this engine layer")
