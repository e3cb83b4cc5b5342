#pragma once

#include <functional>

// The engine's owning callable wrapper.
template <class FunctionType>
using TFunction = std::function<FunctionType>;
