/*
 * Turns the parsed headers of one module into the models that the code generator writes from, and
 * stops at the first error. Analyse moves the units into the result, then FAnalyser checks header
 * names, declared names and base classes across the whole module before it goes through the units
 * one at a time. A FUnitAnalyser for each unit derives flags and records, relying on the delegate
 * names gathered before. A false return travels up through the callers with Error already filled
 * in. The models hold pointers into the units, so the units must stay where they are.
 */
#include "Analysis.h"

#include "SpecifierFlags.h"

#include <map>
#include <utility>

namespace Reflect
{
namespace
{
// Every reflected class derives from the object system's root, which no header of a module declares.
constexpr const char* RootClass = "UObject";

std::string Quoted(const std::string& Text)
{
    return "'" + Text + "'";
}

// Letters are ASCII, and a leading digit passes: in FileId the text follows a prefix, so a header
// "2D" of module "Game" gives FID_Game_2D_h, still a valid identifier. Empty text does not pass.
bool IsIdentifierText(const std::string& Text)
{
    if (Text.empty())
    {
        return false;
    }
    for (char C : Text)
    {
        const bool bLetter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
        if (!bLetter && !(C >= '0' && C <= '9') && C != '_')
        {
            return false;
        }
    }
    return true;
}

/** Where a name of the module was first declared. */
struct FDeclaredAt
{
    const FHeaderUnit* Unit;
    int Line;
};

/** Analyses one header's declarations into its model, stopping at the first error. */
class FUnitAnalyser
{
public:
    FUnitAnalyser(const FHeaderUnit& InUnit, const std::set<std::string>& InDelegates, FUnitModel& InModel,
                  FReflectError& InError)
        : Unit(InUnit), Delegates(InDelegates), Model(InModel), Error(InError)
    {
    }

    bool Run()
    {
        for (const FDelegateDecl& Delegate : Unit.Delegates)
        {
            if (!AnalyseDelegate(Delegate))
            {
                return false;
            }
        }
        for (const FTypeDecl& Type : Unit.Types)
        {
            if (!AnalyseType(Type))
            {
                return false;
            }
        }
        return true;
    }

private:
    bool Fail(int Line, std::string Message)
    {
        Error = FReflectError{Unit.Path, Line, std::move(Message)};
        return false;
    }

    /** For an error that the flag rules have filled in at their line. */
    bool FailFromRules(const FReflectError& RuleError) { return Fail(RuleError.Line, RuleError.Message); }

    // Appends a record and then fills it in, so one that fails to classify stays in Records, with
    // the analysis over. Type is kept by address: it must be part of the parsed units, not a
    // temporary.
    bool Record(int Line, std::string Name, const FTypeRef& Type, FPropertyFlags Flags,
                std::vector<FPropertyRecord>& Records)
    {
        FPropertyRecord& Record = Records.emplace_back();
        Record.Name = std::move(Name);
        Record.Type = &Type;
        Record.Flags = Flags;
        if (!ClassifyType(Type, Delegates, Record.Kind))
        {
            return Fail(Line, "unsupported type '" + Type.Text + "' for reflection");
        }
        // An array's element may name a class where the array itself does not, so the walk follows
        // Inner to its end. The generator declares a construct function for each class collected
        // here, and a record that points at an undeclared one would not compile.
        for (const FPropertyType* Kind = &Record.Kind; Kind; Kind = Kind->Inner.get())
        {
            if (!Kind->ClassName.empty())
            {
                Model.ReferencedClasses.insert(Kind->ClassName);
            }
        }
        return true;
    }

    bool ParamRecords(int Line, const std::vector<FParamDecl>& Params, std::vector<FPropertyRecord>& Records)
    {
        for (const FParamDecl& Param : Params)
        {
            if (!Record(Line, Param.Name, Param.Type, DeriveParamFlags(Param), Records))
            {
                return false;
            }
        }
        return true;
    }

    bool AnalyseDelegate(const FDelegateDecl& Delegate)
    {
        if (!Delegate.bMulticast)
        {
            return Fail(Delegate.Line, "single-cast dynamic delegates are not supported; declare a multicast one");
        }
        FDelegateModel& Result = Model.Delegates.emplace_back();
        Result.Decl = &Delegate;
        Result.Flags = DeriveDelegateFlags(Delegate);
        return ParamRecords(Delegate.Line, Delegate.Params, Result.Params);
    }

    // Parameter records come first and the return value last, under the name that the generated
    // thunk and stub use. A function int32 Add(int32 A, int32 B) gives A, B and ReturnValue; a
    // void one without parameters gives no records and so has no block.
    bool AnalyseFunction(const FTypeDecl& Type, const FFunctionDecl& Function, FTypeModel& Owner)
    {
        FFunctionModel& Result = Owner.Functions.emplace_back();
        Result.Decl = &Function;
        FReflectError RuleError{Unit.Path, Function.Line, ""};
        if (!DeriveFunctionFlags(Function, Type, Result.Flags, RuleError))
        {
            return FailFromRules(RuleError);
        }
        if (!ParamRecords(Function.Line, Function.Params, Result.Params))
        {
            return false;
        }
        Result.bHasReturnValue = !IsVoid(Function.ReturnType);
        return !Result.bHasReturnValue || Record(Function.Line, "ReturnValue", Function.ReturnType,
                                                 DeriveReturnFlags(Function.ReturnType), Result.Params);
    }

    // Without Config the name is absent, not empty, and the generator writes nullptr; without
    // Within the root class is used. The class's own name joins ReferencedClasses, so its
    // construct function is declared at the top of the source even if no record refers to it.
    void AnalyseClassHead(const FTypeDecl& Type, FTypeModel& Result)
    {
        const FSpecifier* Config = FindSpecifier(Type.Specifiers, "Config");
        const FSpecifier* Within = FindSpecifier(Type.Specifiers, "Within");
        Result.ClassFlags = DeriveClassFlags(Type);
        Result.ConfigName = Config ? std::optional<std::string>(Config->Value) : std::nullopt;
        Result.WithinClass = Within ? Within->Value : RootClass;
        Model.ReferencedClasses.insert(Type.Name);
    }

    bool AnalyseProperty(const FTypeDecl& Type, const FPropertyDecl& Property, FTypeModel& Owner)
    {
        FPropertyFlags Flags;
        FReflectError RuleError{Unit.Path, Property.Line, ""};
        if (!DerivePropertyFlags(Property, Type, Flags, RuleError))
        {
            return FailFromRules(RuleError);
        }
        if (!Record(Property.Line, Property.Name, Property.Type, Flags, Owner.Properties))
        {
            return false;
        }
        if (const FSpecifier* RepNotify = FindSpecifier(Property.Specifiers, "ReplicatedUsing"))
        {
            // Record has just appended this property, so back() is its record.
            Owner.Properties.back().RepNotify = RepNotify->Value;
        }
        return CheckDelegateUse(Property, Owner.Properties.back());
    }

    /** Content binds to a delegate property and calls it; a property of another kind cannot take either. */
    bool CheckDelegateUse(const FPropertyDecl& Property, const FPropertyRecord& Record)
    {
        if (Record.Kind.Kind == EPropertyKind::MulticastInlineDelegate)
        {
            return true;
        }
        // The two flags are tested in turn so that the message can name the specifier; with both
        // set, BlueprintAssignable is reported.
        for (const auto& [Flag, Specifier] : {std::pair{CPF_BlueprintAssignable, "BlueprintAssignable"},
                                              std::pair{CPF_BlueprintCallable, "BlueprintCallable"}})
        {
            if (Record.Flags.Has(Flag))
            {
                return Fail(Property.Line, std::string(Specifier) + " on property " + Quoted(Property.Name) +
                                               " needs a multicast delegate type, not " + Quoted(Property.Type.Text));
            }
        }
        return true;
    }

    bool AnalyseType(const FTypeDecl& Type)
    {
        FReflectError RuleError{Unit.Path, Type.Line, ""};
        if (!CheckTypeSpecifiers(Type, RuleError))
        {
            return FailFromRules(RuleError);
        }
        // This reference would dangle if another type were added to Model.Types before the method
        // ends.
        FTypeModel& Result = Model.Types.emplace_back();
        Result.Decl = &Type;
        if (!Type.bIsStruct)
        {
            AnalyseClassHead(Type, Result);
        }
        for (const FPropertyDecl& Property : Type.Properties)
        {
            if (!AnalyseProperty(Type, Property, Result))
            {
                return false;
            }
        }
        for (const FFunctionDecl& Function : Type.Functions)
        {
            if (!AnalyseFunction(Type, Function, Result))
            {
                return false;
            }
        }
        return true;
    }

    const FHeaderUnit& Unit;
    // Names from the whole module, so a property can use a delegate that another header declares.
    const std::set<std::string>& Delegates;
    FUnitModel& Model;
    FReflectError& Error;
};

/** Analyses the units of one module into Out, in order, stopping at the first error. */
class FAnalyser
{
public:
    FAnalyser(FModuleModel& InOut, const FImportedTypes& InImported, FReflectError& InError)
        : Out(InOut), Imported(InImported), Error(InError)
    {
    }

    // The order matters: CheckBases and the units read the name sets that DeclareNames fills, and
    // CheckHeaderNames comes before FileId is built from the names. A unit gets a model even if it
    // declares nothing, so on success UnitModels runs parallel to Units.
    bool Run()
    {
        if (!CheckHeaderNames() || !DeclareNames() || !CheckBases())
        {
            return false;
        }
        for (const FHeaderUnit& Unit : Out.Units)
        {
            FUnitModel& Model = Out.UnitModels.emplace_back();
            Model.Unit = &Unit;
            Model.FileId = "FID_" + Out.ModuleName + "_" + Unit.BaseName + "_h";
            if (!FUnitAnalyser(Unit, Delegates, Model, Error).Run())
            {
                return false;
            }
            // The registry registers units in this order, whatever order the linker runs their initialisers in.
            Model.RegistrationOrder = Model.Types.empty() ? -1 : NextRegistrationOrder++;
        }
        return true;
    }

private:
    bool Fail(const FHeaderUnit& Unit, int Line, std::string Message)
    {
        Error = FReflectError{Unit.Path, Line, std::move(Message)};
        return false;
    }

    /** A header's file name names its generated header and the macros of its types; two headers of one name
     *  would include the same generated header, and a name that is no identifier cannot name macros. */
    bool CheckHeaderNames()
    {
        std::map<std::string, const FHeaderUnit*> ByName;
        for (const FHeaderUnit& Unit : Out.Units)
        {
            if (!IsIdentifierText(Unit.BaseName))
            {
                return Fail(Unit, 1, "header name " + Quoted(Unit.BaseName) +
                                         " cannot name its generated code; use letters, digits and '_' only");
            }
            const std::string Generated = "\"" + Unit.BaseName + ".generated.h\"";
            if (Imported.HeaderNames.count(Unit.BaseName))
            {
                return Fail(Unit, 1, "header " + Quoted(Unit.Path) +
                                         " has the file name of a header of a module this one builds on; both would "
                                         "include " + Generated + "; rename one");
            }
            // On a clash emplace keeps the first entry, so Found leads to the earlier header. Two
            // units with the base name Hero clash whatever their folders.
            const auto [Found, bNew] = ByName.emplace(Unit.BaseName, &Unit);
            if (!bNew)
            {
                return Fail(Unit, 1, "header " + Quoted(Unit.Path) + " has the same file name as " +
                                         Quoted(Found->second->Path) + "; both would include " + Generated +
                                         "; rename one");
            }
        }
        return true;
    }

    // Delegates, structures and classes share one set of names, so a class may not take the name
    // of a delegate. The root class is refused as well, whether or not Imported lists it. On a
    // clash within the module emplace leaves the first entry alone, and the message gives its
    // place.
    bool Declare(const FHeaderUnit& Unit, const std::string& Name, int Line, const char* What)
    {
        if (Imported.Classes.count(Name) || Imported.Structs.count(Name) || Name == RootClass)
        {
            return Fail(Unit, Line, std::string(What) + " " + Quoted(Name) +
                                        " is already declared by a module that this one builds on");
        }
        const auto [Found, bNew] = Declared.emplace(Name, FDeclaredAt{&Unit, Line});
        if (!bNew)
        {
            return Fail(Unit, Line, std::string(What) + " " + Quoted(Name) + " is declared twice; the first is at " +
                                        Found->second.Unit->Path + ":" + std::to_string(Found->second.Line));
        }
        return true;
    }

    // Runs over all units before a base is looked up, so a class may derive from one declared in a
    // later header. On the way it sorts the names into the sets that IsKnownBase and ClassifyType
    // are given.
    bool DeclareNames()
    {
        for (const FHeaderUnit& Unit : Out.Units)
        {
            for (const FDelegateDecl& Delegate : Unit.Delegates)
            {
                if (!Declare(Unit, Delegate.Name, Delegate.Line, "delegate"))
                {
                    return false;
                }
                Delegates.insert(Delegate.Name);
            }
            for (const FTypeDecl& Type : Unit.Types)
            {
                if (!Declare(Unit, Type.Name, Type.Line, Type.bIsStruct ? "struct" : "class"))
                {
                    return false;
                }
                (Type.bIsStruct ? Structs : Classes).insert(Type.Name);
            }
        }
        return true;
    }

    // A name counts for its own kind alone: a class whose base is known as a structure is refused,
    // and the other way round. The root class is compared by name, because Declare keeps it out of
    // Classes.
    bool IsKnownBase(const FTypeDecl& Type) const
    {
        if (Type.bIsStruct)
        {
            return Structs.count(Type.SuperName) || Imported.Structs.count(Type.SuperName);
        }
        return Classes.count(Type.SuperName) || Imported.Classes.count(Type.SuperName) || Type.SuperName == RootClass;
    }

    bool CheckBases()
    {
        for (const FHeaderUnit& Unit : Out.Units)
        {
            for (const FTypeDecl& Type : Unit.Types)
            {
                // A structure may stand without a base, and the generator then writes nullptr for
                // its parent. A class may not, since its generated code names the base's
                // StaticClass.
                if (!Type.bIsStruct && Type.SuperName.empty())
                {
                    return Fail(Unit, Type.Line, "class " + Quoted(Type.Name) +
                                                     " has no base class; reflected classes derive from UObject");
                }
                if (!Type.SuperName.empty() && !IsKnownBase(Type))
                {
                    return Fail(Unit, Type.Line,
                                std::string(Type.bIsStruct ? "struct " : "class ") + Quoted(Type.Name) +
                                    " derives from " + Quoted(Type.SuperName) + ", which is no reflected " +
                                    (Type.bIsStruct ? "struct" : "class") + " of this module or those it builds on");
                }
            }
        }
        return true;
    }

    FModuleModel& Out;
    const FImportedTypes& Imported;
    FReflectError& Error;
    // Advances for units with types alone: three units with types, without and with types get 0,
    // -1 and 1. The generator writes the number into the unit's registration record.
    int NextRegistrationOrder = 0;
    std::map<std::string, FDeclaredAt> Declared;
    std::set<std::string> Delegates;
    std::set<std::string> Classes;
    std::set<std::string> Structs;
};
} // namespace

// Fills Out from scratch, so nothing of an earlier result remains; after a false return it is
// partly filled and not fit for the generator. The models point into Out.Units, so those of a copy
// of Out would still point into the first one's units.
bool Analyse(std::string ModuleName, std::string PackageName, std::vector<FHeaderUnit> Units,
             const FImportedTypes& Imported, FModuleModel& Out, FReflectError& Error)
{
    Out = FModuleModel{};
    Out.ModuleName = std::move(ModuleName);
    Out.PackageName = std::move(PackageName);
    // Moved before the analysis begins, because the models take the addresses of elements of
    // Out.Units.
    Out.Units = std::move(Units);
    Out.UnitModels.reserve(Out.Units.size());
    return FAnalyser(Out, Imported, Error).Run();
}
} // namespace Reflect
