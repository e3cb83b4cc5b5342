/*
 * Joins file, pointer and problem into one exception message, leaving the pointer out when it is
 * empty.
 */
#include "Load/LoadError.h"

namespace
{
std::string Describe(const std::string& File, const std::string& Pointer, const std::string& Problem)
{
    return Pointer.empty() ? File + ": " + Problem : File + ": " + Pointer + ": " + Problem;
}
} // namespace

// The base is initialized first, so the message is built while the strings are intact; the members
// then take them over.
FLoadError::FLoadError(std::string InFile, std::string InPointer, std::string InProblem)
    : std::runtime_error(Describe(InFile, InPointer, InProblem))
    , File(std::move(InFile))
    , Pointer(std::move(InPointer))
    , Problem(std::move(InProblem))
{
}
