#pragma once

#include <string>

/** Where the runner finds the game's content: installed data beside the executable, else the source tree. */
class FContentPaths
{
public:
    /** The content folder, from the executable's path; empty when neither place has one. */
    static std::string FindContentFolder(const std::string& ExecutablePath);
    static std::string DefaultContent(const std::string& ContentFolder);
    static std::string DefaultScenario(const std::string& ContentFolder);
};
