#pragma once

#include "Model.h"
#include "UObject/ReflectionFlagList.h"

#include <memory>
#include <set>
#include <string>

namespace Reflect
{
/** What a reflected member or parameter holds: the engine's own list of property kinds. */
enum class EPropertyKind
{
#define REFLECT_KIND_ENUMERATOR(Name) Name,
    ZV_PROPERTY_KIND_LIST(REFLECT_KIND_ENUMERATOR)
#undef REFLECT_KIND_ENUMERATOR
};

/** The kind of a declared type, with the class or element it refers to. */
struct FPropertyType
{
    EPropertyKind Kind = EPropertyKind::Int;
    std::string ClassName; // object, weak object and class kinds: the class referred to ("UObject" for UClass*)
    std::shared_ptr<FPropertyType> Inner; // arrays: the element
};

/** Classifies a type by the engine's naming rules: U/A-prefixed classes behind pointers or object wrappers,
 *  E-prefixed enumerations (and TEnumAsByte) as bytes, F-prefixed value types as structures unless they are
 *  delegates (declared in this run, or named ...Signature/...Delegate). References and const are looked through.
 *  False for a type it cannot reflect. */
bool ClassifyType(const FTypeRef& Type, const std::set<std::string>& KnownDelegates, FPropertyType& Out);

/** The engine's enumerator name of a kind: "EPropertyKind::Object". */
const char* KindEnumerator(EPropertyKind Kind);

/** The type as stored in a parameter block: references and top-level const dropped ("const FVector&" ->
 *  "FVector"); a pointer keeps its pointee's const. */
std::string StoredTypeText(const FTypeRef& Type);
} // namespace Reflect
