#pragma once

#include "Load/JsonCursor.h"

#include <string>
#include <vector>

class FProperty;
class UObject;
class UStruct;

/**
 * A path through reflected properties from an object: names joined by dots, a number for an element of an
 * array ("TeamScores.1"), and through object references into the referred object ("CharacterMovement.
 * MaxWalkSpeed"). It is checked against the classes when it is loaded and followed by name when it is used,
 * so that a reference declared as a base class reaches the properties of the object's own class.
 */
class FPropertyPath
{
public:
    /** Parses Text from Class; fails at Json when no class could hold the path. */
    static FPropertyPath Parse(const UStruct* Class, const std::string& Text, const FJsonCursor& Json);

    /** Where the path ends inside an object, or why it does not. */
    struct FTarget
    {
        const FProperty* Property = nullptr;
        void* Value = nullptr;
        std::string Problem;
    };
    FTarget Find(UObject* Object) const;

    /** The last property, as loaded: what a value for the path must fit. */
    const FProperty& GetLeaf() const { return *Leaf; }
    const std::string& GetText() const { return Text; }

private:
    struct FStep
    {
        std::string Name; // empty for an array element
        int32 Index = -1;
    };

    static const FProperty* FindOnStructOrSubclass(const UStruct* Struct, const std::string& Name);

    std::vector<FStep> Steps;
    const FProperty* Leaf = nullptr;
    std::string Text;
};
