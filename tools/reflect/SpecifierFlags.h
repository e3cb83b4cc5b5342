#pragma once

// The flag rules of the analysis: the engine's flags of what a header declares, derived once from the
// specifiers, the declared types and the access of each member, as typed sets. Type-derived flags
// (CPF_ZeroConstructor, CPF_IsPlainOldData, ...) are left to the engine's construction of the property.

#include "Flags.h"
#include "Model.h"

namespace Reflect
{
/** Checks that every specifier of a UCLASS or USTRUCT is one the tool knows; the error is at the macro's line. */
bool CheckTypeSpecifiers(const FTypeDecl& Type, FReflectError& Error);

/** CLASS_ flags of a UCLASS: native, those its specifiers set, and RequiredAPI for an exported class. */
FClassFlags DeriveClassFlags(const FTypeDecl& Type);

/** CPF_ flags of a property of Owner. Returns false with Error (the property's line) on an unknown specifier or
 *  an invalid combination. Error.Path is left as the caller set it. */
bool DerivePropertyFlags(const FPropertyDecl& Property, const FTypeDecl& Owner, FPropertyFlags& OutFlags,
                         FReflectError& Error);

/** FUNC_ flags of a UFUNCTION of Owner. Returns false with Error (the function's line) on an unknown specifier
 *  or an invalid combination. */
bool DeriveFunctionFlags(const FFunctionDecl& Function, const FTypeDecl& Owner, FFunctionFlags& OutFlags,
                         FReflectError& Error);

/** CPF_ flags of a parameter of a UFUNCTION or a delegate. */
FPropertyFlags DeriveParamFlags(const FParamDecl& Param);

/** CPF_ flags of a return value; none for void. */
FPropertyFlags DeriveReturnFlags(const FTypeRef& ReturnType);

/** FUNC_ flags of the signature function of a delegate. */
FFunctionFlags DeriveDelegateFlags(const FDelegateDecl& Delegate);

/** Plain void: no return value (void* is a value). */
bool IsVoid(const FTypeRef& Type);
} // namespace Reflect
