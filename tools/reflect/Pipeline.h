#pragma once

// The tool's stages in order, in process: each header is tokenized and parsed, the module is analysed, and its
// files are generated. Reads and writes no file, so that tests run it on many headers at once.

#include "CodeGenerator.h"

#include <set>
#include <string>
#include <vector>

namespace Reflect
{
struct FHeaderSource
{
    std::string Path; // as the generated code includes it
    std::string Text;
};

struct FReflectRequest
{
    std::string ModuleName;
    std::string PackageName;
    std::vector<FHeaderSource> Headers;
    std::set<std::string> KnownTypes; // reflected classes and structures of the modules this one builds on
};

/** The name of the file that lists a module's reflected classes and structures, for the modules built on it. */
std::string TypesFileName(const std::string& ModuleName);

/** Runs every stage. On success OutFiles holds the generated files and the module's types file; on the first
 *  error, Error says where. Never throws for any header text. */
bool RunPipeline(const FReflectRequest& Request, std::vector<FGeneratedFile>& OutFiles, FReflectError& Error);
} // namespace Reflect
