#pragma once

// The engine's flag names for what a header declares, derived from the specifiers, the declared types and the
// access of each member. Lists come out in the order of the flags' bit values, so they compare and print
// stably; type-derived flags (CPF_ZeroConstructor, CPF_IsPlainOldData, ...) are left to the generator.

#include "Model.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reflect
{
/** Specifier keys match regardless of case: `meta` and `Meta`, `Config` and `config` are the same key. */
bool KeyEquals(std::string_view A, std::string_view B);

/** The first specifier with the key (matched regardless of case), or null. */
const FSpecifier* FindSpecifier(const std::vector<FSpecifier>& Specifiers, const std::string& Key);

/** Checks that every specifier of a UCLASS or USTRUCT is one the tool knows; the error is at the macro's line. */
bool CheckTypeSpecifiers(const FTypeDecl& Type, FReflectError& Error);

/** CPF_ flag names of a property of Owner. Returns false with Error (the property's line) on an unknown
 *  specifier or an invalid combination. Error.Path is left as the caller set it. */
bool DerivePropertyFlags(const FPropertyDecl& Property, const FTypeDecl& Owner, std::vector<std::string>& OutFlags,
                         FReflectError& Error);

/** FUNC_ flag names of a UFUNCTION of Owner. Returns false with Error (the function's line) on an unknown
 *  specifier or an invalid combination. */
bool DeriveFunctionFlags(const FFunctionDecl& Function, const FTypeDecl& Owner, std::vector<std::string>& OutFlags,
                         FReflectError& Error);

/** CPF_ flag names of a parameter of a UFUNCTION or a delegate. */
std::vector<std::string> DeriveParamFlags(const FParamDecl& Param);

/** CPF_ flag names of a return value; empty for void. */
std::vector<std::string> DeriveReturnFlags(const FTypeRef& ReturnType);

/** FUNC_ flag names of the signature function of a delegate. */
std::vector<std::string> DeriveDelegateFlags(const FDelegateDecl& Delegate);
} // namespace Reflect
