#pragma once

#include <stdexcept>
#include <string>

/**
 * Why a file cannot be played: the file, the place in it (a JSON pointer such as "/actions/3/frame"; empty for
 * the file as a whole) and what is wrong. Loading stops at the first one; nothing of that load is played.
 */
class FLoadError : public std::runtime_error
{
public:
    FLoadError(std::string InFile, std::string InPointer, std::string InProblem);

    const std::string File;
    const std::string Pointer;
    const std::string Problem;
};
