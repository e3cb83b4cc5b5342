#pragma once

// The analysis stage: everything the generator writes that is not spelled in the header is derived here, once,
// from the parsed units of one module; every error of meaning (unknown specifiers and types, names declared
// twice, unknown bases, header names that cannot name generated code) is found here, so that the generator
// only writes.

#include "Flags.h"
#include "Model.h"
#include "TypeClassifier.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Reflect
{
/** One property record: a member of a class or structure, a parameter or a return value. */
struct FPropertyRecord
{
    std::string Name;
    const FTypeRef* Type = nullptr; // as declared
    FPropertyType Kind;
    FPropertyFlags Flags;
    std::string RepNotify;        // empty for none
};

/** A UFUNCTION with its flags and its parameter block's records (the return value last). */
struct FFunctionModel
{
    const FFunctionDecl* Decl = nullptr;
    FFunctionFlags Flags;
    std::vector<FPropertyRecord> Params;
    bool bHasReturnValue = false;
};

/** A delegate declaration with the flags and records of its signature function. */
struct FDelegateModel
{
    const FDelegateDecl* Decl = nullptr;
    FFunctionFlags Flags;
    std::vector<FPropertyRecord> Params;
};

/** A UCLASS or USTRUCT with its flags and records. */
struct FTypeModel
{
    const FTypeDecl* Decl = nullptr;
    FClassFlags ClassFlags;  // classes only
    std::optional<std::string> ConfigName; // classes: none for the super class's
    std::string WithinClass; // classes: the class its objects live in
    std::vector<FPropertyRecord> Properties;
    std::vector<FFunctionModel> Functions;
};

/** One header's analysed declarations. */
struct FUnitModel
{
    const FHeaderUnit* Unit = nullptr;
    std::string FileId; // names the header's body macros: FID_<Module>_<Header>_h
    int RegistrationOrder = -1; // 0, 1, ... among the package's units that register types; -1: none
    std::vector<FDelegateModel> Delegates;
    std::vector<FTypeModel> Types;
    std::set<std::string> ReferencedClasses; // classes whose construct functions the unit's records name
};

/** A module ready to write. Units is owned here and not changed after analysis: the models point into it. */
struct FModuleModel
{
    std::string ModuleName;
    std::string PackageName;
    std::vector<FHeaderUnit> Units;
    std::vector<FUnitModel> UnitModels;
};

/** What the modules that one builds on have reflected: its types may derive from their classes and structures,
 *  and its headers may not share a file name with theirs (both would include one "<Header>.generated.h"). */
struct FImportedTypes
{
    std::set<std::string> Classes;
    std::set<std::string> Structs;
    std::set<std::string> HeaderNames;
};

/** Analyses the parsed units of one module. False with Error at the first declaration that cannot be
 *  reflected. */
bool Analyse(std::string ModuleName, std::string PackageName, std::vector<FHeaderUnit> Units,
             const FImportedTypes& Imported, FModuleModel& Out, FReflectError& Error);
} // namespace Reflect
