#pragma once

#include "Content/ContentClass.h"
#include "Content/PropertyValue.h"
#include "Load/JsonCursor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class UClass;
class UObject;

/**
 * The content of one run: input actions, mapping contexts, material instances and content classes, loaded from
 * content files and found by name. Names are unique across the files; a class name may also be a native class
 * ("ZVCharacter" or "AZVCharacter"). Each run builds its own library, so runs do not share content.
 */
class FContentLibrary
{
public:
    FContentLibrary();

    /** Loads a content file; its names join the library. Fails with the file's place. */
    void LoadFile(const std::string& Path);
    void Load(const FJsonCursor& Root);

    /** Applies class defaults {class name: {property: value}} to content classes. */
    void ApplyDefaults(const FJsonCursor& Defaults);

    /** The asset or class of that name. */
    FResolvedObject Resolve(const std::string& Name) const;
    /** A content or native class; null when there is none of that name. */
    UClass* FindClass(const std::string& Name) const;
    /** The class named at Json, which must be Base or derive from it. */
    UClass* RequireClass(const FJsonCursor& Json, UClass* Base) const;
    /** What a file gave for a content class; null for a native class. */
    const FContentClass* FindContentClass(const UClass* Class) const;
    /** The content record of Class or of its nearest content parent; null when all are native. */
    const FContentClass* FindNearestContentClass(const UClass* Class) const;
    FObjectResolver GetResolver() const;
    /** Every content class of the library, in load order. */
    std::vector<const UClass*> GetContentClasses() const;

    /** Checks {property: value} against Class and, given a target object, writes the values into it. */
    void WriteProperties(UClass* Class, const FJsonCursor& Properties, UObject* Target) const;

private:
    void LoadInputActions(const FJsonCursor& List);
    void LoadMappingContexts(const FJsonCursor& List);
    void LoadMaterials(const FJsonCursor& List);
    void LoadClasses(const FJsonCursor& List);
    void LoadClass(const FJsonCursor& Json);
    void LoadInputBindings(FContentClass& Content, const FJsonCursor& List) const;
    void SetClassDefaults(FContentClass& Content, const FJsonCursor& Properties) const;
    void AddName(const FJsonCursor& NameJson, UObject* Object);
    template <typename T>
    T* RequireAsset(const FJsonCursor& Json) const;

    /** Every name of the library; shared with the class defaults that refer to them. */
    std::shared_ptr<std::map<std::string, UObject*>> Names;
    std::vector<std::unique_ptr<FContentClass>> Classes;
};
