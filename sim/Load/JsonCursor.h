#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/**
 * A place in a loaded JSON file: the value there, the file's path and the value's JSON pointer. Every read
 * checks the value's shape and fails with an FLoadError naming the file and the pointer.
 */
class FJsonCursor
{
public:
    /** Reads and parses a whole file; fails when it cannot be read or is not JSON. */
    static FJsonCursor LoadFile(const std::string& Path);
    /** A cursor on a document held in memory (tests, and content made in code). */
    static FJsonCursor FromText(const std::string& Text, const std::string& Name);

    const nlohmann::json& Json() const { return *Value; }
    const std::string& GetFile() const { return Source->Path; }
    const std::string& GetPointer() const { return Pointer; }
    /** The folder of the file: where the paths inside it start. */
    std::string GetFolder() const;

    [[noreturn]] void Fail(const std::string& Problem) const;

    bool IsObject() const { return Value->is_object(); }
    bool IsArray() const { return Value->is_array(); }
    bool IsString() const { return Value->is_string(); }
    bool IsNumber() const { return Value->is_number(); }
    bool IsBool() const { return Value->is_boolean(); }
    bool IsNull() const { return Value->is_null(); }

    /** Requires an object whose keys are all among Allowed. */
    void ExpectObject(std::initializer_list<const char*> Allowed) const;
    /** Requires an object; its keys are free (a map of names). */
    void ExpectAnyObject() const;
    bool Has(const char* Key) const;
    /** The member Key; fails when it is missing. */
    FJsonCursor Member(const char* Key) const;
    std::optional<FJsonCursor> Find(const char* Key) const;
    /** The members of an object, in file order. */
    std::vector<std::pair<std::string, FJsonCursor>> Members() const;
    /** The elements of an array; fails on anything else. */
    std::vector<FJsonCursor> Elements() const;

    double Number() const;
    /** A number that is finite and whole, within [Min, Max]. */
    int64_t Integer(int64_t Min, int64_t Max) const;
    bool Bool() const;
    std::string String() const;
    /** A non-empty string. */
    std::string Name() const;
    /** A path to another file, given relative to this file's folder (or absolute). */
    std::string FilePath() const;
    /** [X, Y, Z]. */
    FVector Vector() const;
    /** [X, Y]. */
    FVector2D Vector2D() const;
    /** [Pitch, Yaw, Roll], degrees. */
    FRotator Rotator() const;

private:
    struct FSource
    {
        std::string Path;
        nlohmann::json Document;
    };

    FJsonCursor(std::shared_ptr<const FSource> InSource, const nlohmann::json* InValue, std::string InPointer);
    FJsonCursor Child(const nlohmann::json& ChildValue, const std::string& Token) const;
    std::vector<double> Numbers(size_t Count, const char* What) const;
    static FJsonCursor Parse(const std::string& Text, const std::string& Path);

    std::shared_ptr<const FSource> Source;
    const nlohmann::json* Value;
    std::string Pointer;
};
