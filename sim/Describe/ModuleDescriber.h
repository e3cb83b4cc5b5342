#pragma once

#include "Containers/UnrealString.h"

#include <nlohmann/json.hpp>

class UClass;
class UFunction;
class UStruct;

/**
 * What the engine knows of a module after start-up and first use, as JSON: the module record, its script
 * package, its classes (base, configuration name, flags, properties, functions, replicated properties), structures, delegate signatures
 * and the console variables. Content tooling reads a module this way.
 */
class FModuleDescriber
{
public:
    FModuleDescriber(FString ModuleName, FString PackageName);

    /** Constructs every type of the package (the first use) and describes it. */
    nlohmann::ordered_json Describe() const;

private:
    nlohmann::ordered_json DescribeModule() const;
    nlohmann::ordered_json DescribePackage() const;
    nlohmann::ordered_json DescribeClasses() const;
    nlohmann::ordered_json DescribeStructs() const;
    nlohmann::ordered_json DescribeDelegates() const;
    static nlohmann::ordered_json DescribeConsoleVariables();

    static nlohmann::ordered_json DescribeClass(const UClass* Class);
    static nlohmann::ordered_json DescribeProperties(const UStruct* Struct);
    static nlohmann::ordered_json DescribeFunction(const UFunction* Function);
    /** The replicated properties that the class registers, its bases' first, with their conditions. */
    static nlohmann::ordered_json DescribeReplicated(const UClass* Class);

    FString ModuleName;
    FString PackageName;
};
