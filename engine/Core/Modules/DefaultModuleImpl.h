#pragma once

#include "Modules/ModuleInterface.h"

/** A module with nothing to do at start-up or shut-down. */
class FDefaultModuleImpl : public IModuleInterface
{
};
