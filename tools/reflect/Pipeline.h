#pragma once

// The tool's stages in order, in process: each header is tokenized and parsed, the module is analysed, and its
// files are generated. Reads and writes no file, so that tests run it on many headers at once.

#include "Analysis.h"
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
    FImportedTypes Imported; // from the types files of the modules this one builds on
};

/** The name of the file that lists a module's reflected classes and structures and its headers' file names,
 *  for the modules built on it: one "class <Name>", "struct <Name>" or "header <Name>" a line. */
std::string TypesFileName(const std::string& ModuleName);

/** Adds what a types file lists to Imported. False with the first line it cannot read. */
bool ReadTypesFile(const std::string& Text, FImportedTypes& Imported, std::string& BadLine);

/** Runs every stage. On success OutFiles holds the generated files and the module's types file; on the first
 *  error, Error says where. Never throws for any header text. */
bool RunPipeline(const FReflectRequest& Request, std::vector<FGeneratedFile>& OutFiles, FReflectError& Error);
} // namespace Reflect
