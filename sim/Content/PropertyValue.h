#pragma once

#include "Load/JsonCursor.h"

#include <functional>
#include <string>

class FProperty;
class UClass;
class UObject;

/** What a name in a file stands for: an object, or why there is none. */
struct FResolvedObject
{
    bool bFound = false;
    UObject* Object = nullptr; // null with bFound: an object that exists only once the game plays
    std::string Problem;       // without bFound: why the name stands for nothing
};
/** Finds the object, asset or class that a name in a file stands for. */
using FObjectResolver = std::function<FResolvedObject(const std::string& Name)>;
/** The name by which files and the trace refer to an object. */
using FObjectNamer = std::function<std::string(const UObject* Object)>;

/**
 * Reflected property values to and from JSON, by the property's kind: numbers, booleans, strings for names,
 * references to objects and classes by name, arrays, and structures as objects by field name (or, for a
 * structure of numbers only such as a vector or a rotator, as an array in field order).
 */
class FPropertyValue
{
public:
    /** Checks that Json fits Property and, given a Value, writes it there. Fails with the file's place. */
    static void Write(const FProperty& Property, const FJsonCursor& Json, void* Value, const FObjectResolver& Resolver);
    /** The value as JSON. */
    static nlohmann::ordered_json Read(const FProperty& Property, const void* Value, const FObjectNamer& Namer);
    /** A float as the JSON number with the fewest digits that reads back as the same float. */
    static double FloatForJson(float Number);
    /** True when a value of this property can be passed in a parameter block made from zeroed memory. */
    static bool IsPlainParameter(const FProperty& Property);
    /** The kind of value a file gives for the property, for messages: "a number", "an object reference"... */
    static std::string DescribeKind(const FProperty& Property);

private:
    static void WriteStruct(const FProperty& Property, const FJsonCursor& Json, void* Value, const FObjectResolver& Resolver);
    static void WriteReference(const FProperty& Property, const FJsonCursor& Json, void* Value, const FObjectResolver& Resolver);
    static void WriteArray(const FProperty& Property, const FJsonCursor& Json, void* Value, const FObjectResolver& Resolver);
    static nlohmann::ordered_json ReadStruct(const FProperty& Property, const void* Value, const FObjectNamer& Namer);
};
