#include "Model.h"

namespace Reflect
{
std::string FormatError(const FReflectError& Error)
{
    return Error.Path + ":" + std::to_string(Error.Line) + ": error: " + Error.Message;
}
} // namespace Reflect
