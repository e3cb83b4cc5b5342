#pragma once

#include "UObject/Function.h"

#include <cstddef>
#include <vector>

/** A parameter block: zeroed, aligned for any parameter, its structures constructed and destroyed. */
class FParameterBlock
{
public:
    explicit FParameterBlock(const UFunction& InFunction);
    ~FParameterBlock();
    FParameterBlock(const FParameterBlock&) = delete;
    FParameterBlock& operator=(const FParameterBlock&) = delete;

    void* Get() { return Storage.data(); }

private:
    const UFunction& Function;
    std::vector<std::max_align_t> Storage;
};
