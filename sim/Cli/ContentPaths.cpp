/*
 * Finds the content folder by probing for the default content file, first relative to the
 * executable and then in the source tree, and builds the paths of files inside it.
 */
#include "Cli/ContentPaths.h"

#include <filesystem>

namespace
{
constexpr const char* DefaultContentFile = "default-content.json";

bool HasContent(const std::filesystem::path& Folder)
{
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    std::error_code Error;
    return std::filesystem::is_regular_file(Folder / DefaultContentFile, Error);
}
} // namespace

std::string FContentPaths::FindContentFolder(const std::string& ExecutablePath)
{
    // The running executable itself, found through the process when it was started by name from the PATH.
    std::error_code Error;
    std::filesystem::path Executable = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (Error)
    {
        Executable = std::filesystem::weakly_canonical(ExecutablePath, Error);
    }
    // Two parent steps drop the file name and its folder, so /opt/bin/sim leads to /opt/share.
    const std::filesystem::path Installed = Executable.parent_path().parent_path() / "share" / "zelvorn" / "content";
    // An empty executable path would make Installed relative to the working directory.
    if (!Executable.empty() && HasContent(Installed))
    {
        return Installed.string();
    }
    const std::filesystem::path Source(ZV_SOURCE_CONTENT_DIR);
    return HasContent(Source) ? Source.string() : std::string();
}

std::string FContentPaths::DefaultContent(const std::string& ContentFolder)
{
    return (std::filesystem::path(ContentFolder) / DefaultContentFile).string();
}

std::string FContentPaths::DefaultScenario(const std::string& ContentFolder)
{
    return (std::filesystem::path(ContentFolder) / "scenarios" / "default.json").string();
}
