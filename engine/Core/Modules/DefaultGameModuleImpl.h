#pragma once

#include "Modules/DefaultModuleImpl.h"

/** A game module with nothing to do at start-up or shut-down. */
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    bool IsGameModule() const override { return true; }
};
