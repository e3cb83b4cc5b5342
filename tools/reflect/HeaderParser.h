#pragma once

// The parser stage: reads the reflected declarations of one header, as written (syntax only; the analysis
// gives them meaning): UCLASS and USTRUCT types with their UPROPERTY and UFUNCTION
// members, and the file-scope DECLARE_DYNAMIC_..._DELEGATE signatures. Everything else in the header (plain
// classes, free functions, inline bodies, comments, preprocessor lines) is skipped.

#include "Model.h"

#include <string>

namespace Reflect
{
/** Parses one header. On success fills Out and returns true; on an empty header or the first declaration it
 *  cannot read, fills Error and returns false. A header without reflection macros parses to an empty unit. */
bool ParseHeader(const std::string& Path, const std::string& Text, FHeaderUnit& Out, FReflectError& Error);
} // namespace Reflect
