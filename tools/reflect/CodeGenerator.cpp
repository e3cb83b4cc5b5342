#include "CodeGenerator.h"

#include "SpecifierFlags.h"
#include "TypeClassifier.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace Reflect
{
namespace
{
std::string JoinFlags(const std::vector<std::string>& Flags, const char* Type, const char* None)
{
    if (Flags.empty())
    {
        return None;
    }
    std::string Joined;
    for (const std::string& Flag : Flags)
    {
        Joined += (Joined.empty() ? "" : " | ") + Flag;
    }
    return std::string(Type) + "(" + Joined + ")";
}

std::string Quoted(const std::string& Text)
{
    return "\"" + Text + "\"";
}

std::string WithoutPrefix(const std::string& Name)
{
    return Name.size() > 1 ? Name.substr(1) : Name;
}

bool HasFlag(const std::vector<std::string>& Flags, const std::string& Wanted)
{
    for (const std::string& Flag : Flags)
    {
        if (Flag == Wanted)
        {
            return true;
        }
    }
    return false;
}

std::string ElementText(const FTypeRef& Type)
{
    return Type.Name == "TArray" && Type.Args.size() == 1 ? Type.Args[0].Text : "";
}

/** One property's generated record: where its value lies, what it holds, its flags. */
struct FRecordFields
{
    std::string Name;
    std::string CPPType;
    FPropertyType Type;
    std::string Offset;    // expression
    std::string ValueType; // type expression of the value, e.g. "decltype(AZVCharacter::Speed)"
    std::string Flags;     // expression
    std::string RepNotify; // empty for none
    std::string ElementCPPType; // arrays: the element's type as declared
};

/** Writes the generated header and source of one parsed header. */
class FUnitWriter
{
public:
    FUnitWriter(const FHeaderUnit& InUnit, const std::string& InModule, const std::string& InPackage,
                const std::set<std::string>& InDelegates, int& InNextUnitOrder)
        : Unit(InUnit), ModuleName(InModule), PackageName(InPackage), KnownDelegates(InDelegates),
          NextUnitOrder(InNextUnitOrder)
    {
    }

    bool Write(std::vector<FGeneratedFile>& OutFiles, FReflectError& Error);

private:
    std::string FileId() const { return "FID_" + ModuleName + "_" + Unit.BaseName + "_h"; }
    std::string PackageConstruct() const;
    bool Fail(int Line, const std::string& Message, FReflectError& Error) const;

    bool Classify(const FTypeRef& Type, int Line, FPropertyType& Out, FReflectError& Error) const;
    std::string Record(const FRecordFields& Fields, const std::string& InnerName);
    /** Emits an inner element record when needed into Pre, returns the record text. */
    std::string RecordWithInner(const FRecordFields& Fields, const std::string& InnerDeclName, std::ostringstream& Pre,
                                const std::string& InnerStorage);

    bool WriteDelegate(const FDelegateDecl& Delegate, FReflectError& Error);
    /** The property records of a class or structure, with their array elements' records and declarations. */
    bool WritePropertyRecords(const FTypeDecl& Type, const std::string& Statics, std::ostringstream& Decl,
                              std::ostringstream& Defs, std::vector<std::string>& Records, FReflectError& Error);
    bool WriteStruct(const FTypeDecl& Type, FReflectError& Error);
    bool WriteClass(const FTypeDecl& Type, FReflectError& Error);
    bool WriteFunction(const FTypeDecl& Type, const FFunctionDecl& Function, std::ostringstream& StaticsDecl,
                       std::ostringstream& StaticsDefs, std::string& FunctionRecord, FReflectError& Error);
    void WriteBodyMacroForClass(const FTypeDecl& Type, const std::vector<std::string>& ThunkNames);
    void WriteBodyMacroForStruct(const FTypeDecl& Type);
    void WriteRegistration();
    bool ParamRecords(const std::string& Owner, const std::string& ParmsName, const std::vector<FParamDecl>& Params,
                      const FTypeRef* ReturnType, int Line, std::ostringstream* StaticsDecl, std::ostringstream& Defs,
                      const std::string& Storage, const std::string& Prefix, std::string& ArrayName, int& Count,
                      FReflectError& Error);

    const FHeaderUnit& Unit;
    const std::string& ModuleName;
    const std::string& PackageName;
    const std::set<std::string>& KnownDelegates;
    int& NextUnitOrder; // the place of the next unit that registers, in the package's order

    std::set<std::string> ReferencedClasses;
    /** Static names of events and client calls (variable, text), made first when the unit registers. */
    std::vector<std::pair<std::string, std::string>> Names;
    std::ostringstream Body;   // everything else of the source
    std::ostringstream Header; // GENERATED_BODY macros
    std::vector<std::string> ClassRecords;
    std::vector<std::string> StructRecords;
};

std::string FUnitWriter::PackageConstruct() const
{
    std::string Name = "Z_Construct_UPackage_";
    for (char C : PackageName)
    {
        Name += C == '/' ? '_' : C;
    }
    return Name;
}

bool FUnitWriter::Fail(int Line, const std::string& Message, FReflectError& Error) const
{
    Error = FReflectError{Unit.Path, Line, Message};
    return false;
}

bool FUnitWriter::Classify(const FTypeRef& Type, int Line, FPropertyType& Out, FReflectError& Error) const
{
    if (!ClassifyType(Type, KnownDelegates, Out))
    {
        return Fail(Line, "unsupported type '" + Type.Text + "' for reflection", Error);
    }
    for (const FPropertyType* T = &Out; T; T = T->Inner.get())
    {
        if (!T->ClassName.empty())
        {
            const_cast<FUnitWriter*>(this)->ReferencedClasses.insert(T->ClassName);
        }
    }
    return true;
}

std::string FUnitWriter::Record(const FRecordFields& Fields, const std::string& InnerName)
{
    const FPropertyType& T = Fields.Type;
    const bool bObjectLike = T.Kind == EPropertyKind::Object || T.Kind == EPropertyKind::WeakObject ||
                             T.Kind == EPropertyKind::Class;
    std::ostringstream Out;
    Out << "{" << Quoted(Fields.Name) << ", " << Quoted(Fields.CPPType) << ", " << KindEnumerator(T.Kind) << ", "
        << Fields.Offset << ", sizeof(" << Fields.ValueType << "), " << Fields.Flags << ", "
        << (Fields.RepNotify.empty() ? "nullptr" : Quoted(Fields.RepNotify)) << ", "
        << (bObjectLike ? "&Z_Construct_UClass_" + T.ClassName : "nullptr") << ", "
        << (T.Kind == EPropertyKind::Struct ? "&UE::CodeGen::GetStaticStruct<" + Fields.ValueType + ">" : "nullptr")
        << ", "
        << (T.Kind == EPropertyKind::MulticastInlineDelegate ? "&" + Fields.ValueType + "::StaticSignature" : "nullptr")
        << ", " << (T.Kind == EPropertyKind::Array ? "&UE::CodeGen::GetArrayOps<" + Fields.ValueType + ">" : "nullptr")
        << ", " << (InnerName.empty() ? "nullptr" : "&" + InnerName) << "}";
    return Out.str();
}

std::string FUnitWriter::RecordWithInner(const FRecordFields& Fields, const std::string& InnerDeclName,
                                         std::ostringstream& Pre, const std::string& InnerStorage)
{
    if (Fields.Type.Kind != EPropertyKind::Array)
    {
        return Record(Fields, "");
    }
    FRecordFields Inner{Fields.Name, Fields.ElementCPPType, *Fields.Type.Inner, "0", Fields.ValueType + "::value_type", "CPF_None", "", ""};
    Pre << InnerStorage << "const UE::CodeGen::FPropertyParams " << InnerDeclName << " = " << Record(Inner, "")
        << ";\n";
    return Record(Fields, InnerDeclName);
}

bool FUnitWriter::ParamRecords(const std::string& Owner, const std::string& ParmsName,
                               const std::vector<FParamDecl>& Params, const FTypeRef* ReturnType, int Line,
                               std::ostringstream* StaticsDecl, std::ostringstream& Defs, const std::string& Storage,
                               const std::string& Prefix, std::string& ArrayName, int& Count, FReflectError& Error)
{
    std::vector<std::string> Records;
    auto AddParam = [&](const std::string& Name, const FTypeRef& Type, const std::vector<std::string>& Flags) {
        FPropertyType Kind;
        if (!Classify(Type, Line, Kind, Error))
        {
            return false;
        }
        FRecordFields Fields{Name, Type.Text, Kind, "offsetof(" + ParmsName + ", " + Name + ")", StoredTypeText(Type),
                         JoinFlags(Flags, "EPropertyFlags", "CPF_None"), "", ElementText(Type)};
        const std::string InnerLocal = "Inner_" + Owner + "_" + Name;
        if (Kind.Kind == EPropertyKind::Array && StaticsDecl)
        {
            *StaticsDecl << "    static const UE::CodeGen::FPropertyParams " << InnerLocal << ";\n";
        }
        Records.push_back(RecordWithInner(Fields, Prefix + InnerLocal, Defs, Storage));
        return true;
    };
    for (const FParamDecl& Param : Params)
    {
        if (!AddParam(Param.Name, Param.Type, DeriveParamFlags(Param)))
        {
            return false;
        }
    }
    if (ReturnType && ReturnType->Name != "void" && !AddParam("ReturnValue", *ReturnType, DeriveReturnFlags(*ReturnType)))
    {
        return false;
    }
    Count = static_cast<int>(Records.size());
    if (Records.empty())
    {
        ArrayName = "nullptr";
        return true;
    }
    ArrayName = Prefix + "Params_" + Owner;
    if (StaticsDecl)
    {
        *StaticsDecl << "    static const UE::CodeGen::FPropertyParams Params_" << Owner << "[];\n";
    }
    Defs << Storage << "const UE::CodeGen::FPropertyParams " << ArrayName << "[] = {\n";
    for (const std::string& R : Records)
    {
        Defs << "    " << R << ",\n";
    }
    Defs << "};\n";
    return true;
}

/** "Type Name, Type Name" as the header declares them, without defaults. */
std::string ParamList(const std::vector<FParamDecl>& Params)
{
    std::string List;
    for (const FParamDecl& Param : Params)
    {
        List += (List.empty() ? "" : ", ") + Param.Type.Text + " " + Param.Name;
    }
    return List;
}

std::string ParmsStruct(const std::string& Name, const std::vector<FParamDecl>& Params, const FTypeRef* ReturnType)
{
    std::ostringstream Out;
    Out << "struct " << Name << "\n{\n";
    for (const FParamDecl& Param : Params)
    {
        Out << "    " << StoredTypeText(Param.Type) << " " << Param.Name << ";\n";
    }
    if (ReturnType && ReturnType->Name != "void")
    {
        Out << "    " << StoredTypeText(*ReturnType) << " ReturnValue;\n";
    }
    Out << "};\n";
    return Out.str();
}

bool FUnitWriter::WriteDelegate(const FDelegateDecl& Delegate, FReflectError& Error)
{
    if (!Delegate.bMulticast)
    {
        return Fail(Delegate.Line, "single-cast dynamic delegates are not supported; declare a multicast one", Error);
    }
    const std::string Short = WithoutPrefix(Delegate.Name);
    const std::string Construct = "Z_Construct_UDelegateFunction_" + ModuleName + "_" + Short + "__DelegateSignature";
    const std::string Parms = "_Script_" + ModuleName + "_event" + Short + "_Parms";
    const std::string Prefix = "Z_" + ModuleName + "_" + Short + "_";
    std::ostringstream Defs;
    std::string ParamsArray;
    int Count = 0;
    Body << "// Delegate " << Delegate.Name << "\n" << ParmsStruct(Parms, Delegate.Params, nullptr);
    if (!ParamRecords(Short, Parms, Delegate.Params, nullptr, Delegate.Line, nullptr, Defs, "static ", Prefix,
                      ParamsArray, Count, Error))
    {
        return false;
    }
    Body << Defs.str();
    Body << "static const UE::CodeGen::FFunctionParams " << Prefix << "FunctionParams = {"
         << Quoted(Short + "__DelegateSignature") << ", "
         << JoinFlags(DeriveDelegateFlags(Delegate), "EFunctionFlags", "FUNC_None") << ", nullptr, "
         << (Delegate.Params.empty() ? "0" : "sizeof(" + Parms + ")") << ", " << ParamsArray << ", " << Count
         << ", []() -> UObject* { return " << PackageConstruct() << "(); }};\n";
    Body << "UFunction* " << Construct << "()\n{\n    static UFunction* ReturnFunction = nullptr;\n"
         << "    UE::CodeGen::ConstructUFunction(ReturnFunction, " << Prefix << "FunctionParams);\n"
         << "    return ReturnFunction;\n}\n";
    Body << "UFunction* " << Delegate.Name << "::StaticSignature()\n{\n    return " << Construct << "();\n}\n";
    Body << "void " << Delegate.Name << "_DelegateWrapper(const FMulticastScriptDelegate& Delegate"
         << (Delegate.Params.empty() ? "" : ", " + ParamList(Delegate.Params)) << ")\n{\n";
    if (Delegate.Params.empty())
    {
        Body << "    Delegate.ProcessMulticastDelegate(nullptr);\n}\n\n";
        return true;
    }
    // The block holds copies taken when the broadcast starts: handlers see the values as they were then.
    Body << "    " << Parms << " Parms{};\n";
    for (const FParamDecl& Param : Delegate.Params)
    {
        Body << "    Parms." << Param.Name << " = " << Param.Name << ";\n";
    }
    Body << "    Delegate.ProcessMulticastDelegate(&Parms);\n}\n\n";
    return true;
}

bool FUnitWriter::WritePropertyRecords(const FTypeDecl& Type, const std::string& Statics, std::ostringstream& Decl,
                                       std::ostringstream& Defs, std::vector<std::string>& Records,
                                       FReflectError& Error)
{
    for (const FPropertyDecl& Property : Type.Properties)
    {
        std::vector<std::string> Flags;
        FPropertyType Kind;
        FReflectError FlagError{Unit.Path, Property.Line, ""};
        if (!DerivePropertyFlags(Property, Type, Flags, FlagError))
        {
            return Fail(FlagError.Line, FlagError.Message, Error);
        }
        if (!Classify(Property.Type, Property.Line, Kind, Error))
        {
            return false;
        }
        const FSpecifier* RepNotify = FindSpecifier(Property.Specifiers, "ReplicatedUsing");
        FRecordFields Fields{Property.Name, Property.Type.Text, Kind, "offsetof(" + Type.Name + ", " + Property.Name + ")",
                         "decltype(" + Type.Name + "::" + Property.Name + ")",
                         JoinFlags(Flags, "EPropertyFlags", "CPF_None"), RepNotify ? RepNotify->Value : "",
                         ElementText(Property.Type)};
        if (Kind.Kind == EPropertyKind::Array)
        {
            Decl << "    static const UE::CodeGen::FPropertyParams Inner_" << Property.Name << ";\n";
        }
        Records.push_back(RecordWithInner(Fields, Statics + "::Inner_" + Property.Name, Defs, ""));
    }
    return true;
}

bool FUnitWriter::WriteStruct(const FTypeDecl& Type, FReflectError& Error)
{
    const std::string Registered = WithoutPrefix(Type.Name);
    const std::string Statics = "Z_Construct_UScriptStruct_" + Type.Name + "_Statics";
    const std::string Info = "Z_Registration_Info_UScriptStruct_" + Registered;
    const std::string Construct = "Z_Construct_UScriptStruct_" + Type.Name;
    std::ostringstream Decl;
    std::ostringstream Defs;
    std::vector<std::string> Records;
    if (!WritePropertyRecords(Type, Statics, Decl, Defs, Records, Error))
    {
        return false;
    }
    Body << "// Structure " << Type.Name << "\nstatic FStructRegistrationInfo " << Info << ";\n";
    Body << "struct " << Statics << "\n{\n" << Decl.str();
    if (!Records.empty())
    {
        Body << "    static const UE::CodeGen::FPropertyParams Properties[];\n";
    }
    Body << "    static const UE::CodeGen::FStructParams StructParams;\n};\n" << Defs.str();
    if (!Records.empty())
    {
        Body << "const UE::CodeGen::FPropertyParams " << Statics << "::Properties[] = {\n";
        for (const std::string& R : Records)
        {
            Body << "    " << R << ",\n";
        }
        Body << "};\n";
    }
    Body << "const UE::CodeGen::FStructParams " << Statics << "::StructParams = {&" << PackageConstruct() << ", "
         << Quoted(Registered) << ", " << (Type.SuperName.empty() ? "nullptr" : "&" + Type.SuperName + "::StaticStruct")
         << ", &UScriptStruct::MakeCppStructOps<" << Type.Name << ">, "
         << (Records.empty() ? "nullptr" : Statics + "::Properties") << ", " << Records.size() << "};\n";
    Body << "UScriptStruct* " << Construct << "()\n{\n    UE::CodeGen::ConstructUScriptStruct(" << Info
         << ".OuterSingleton, " << Statics << "::StructParams);\n    return " << Info << ".OuterSingleton;\n}\n";
    Body << "UScriptStruct* " << Type.Name << "::StaticStruct()\n{\n    return " << Construct << "();\n}\n\n";
    StructRecords.push_back("{&" + Construct + ", &UScriptStruct::MakeCppStructOps<" + Type.Name + ">, TEXT(" +
                            Quoted(Registered) + "), &" + Info + "}");
    WriteBodyMacroForStruct(Type);
    return true;
}

bool FUnitWriter::WriteFunction(const FTypeDecl& Type, const FFunctionDecl& Function, std::ostringstream& StaticsDecl,
                                std::ostringstream& StaticsDefs, std::string& FunctionRecord, FReflectError& Error)
{
    std::vector<std::string> Flags;
    FReflectError FlagError{Unit.Path, Function.Line, ""};
    if (!DeriveFunctionFlags(Function, Type, Flags, FlagError))
    {
        return Fail(FlagError.Line, FlagError.Message, Error);
    }
    const std::string Registered = WithoutPrefix(Type.Name);
    const std::string Statics = "Z_Construct_UClass_" + Type.Name + "_Statics";
    const bool bHasParms = !Function.Params.empty() || Function.ReturnType.Name != "void";
    const std::string Parms = Registered + "_event" + Function.Name + "_Parms";
    if (bHasParms)
    {
        Body << ParmsStruct(Parms, Function.Params, &Function.ReturnType);
    }

    std::string ParamsArray;
    int Count = 0;
    std::ostringstream ParamDefs;
    if (!ParamRecords(Function.Name, Parms, Function.Params, &Function.ReturnType, Function.Line, &StaticsDecl,
                      ParamDefs, "", Statics + "::", ParamsArray, Count, Error))
    {
        return false;
    }
    StaticsDefs << ParamDefs.str();

    const bool bNative = HasFlag(Flags, "FUNC_Native");
    const bool bEvent = HasFlag(Flags, "FUNC_Event");
    const bool bStatic = HasFlag(Flags, "FUNC_Static");
    const std::string Target = (bEvent ? Function.Name + "_Implementation" : Function.Name);
    std::string Args;
    for (const FParamDecl& Param : Function.Params)
    {
        Args += (Args.empty() ? "P." : ", P.") + Param.Name;
    }
    if (bNative)
    {
        // The thunk reads the block in declaration order and calls the operation (virtually, where it is).
        Body << "void " << Type.Name << "::exec" << Function.Name << "([[maybe_unused]] UObject* Context, [[maybe_unused]] void* Parms)\n{\n";
        if (bHasParms)
        {
            Body << "    auto& P = *static_cast<" << Parms << "*>(Parms);\n";
        }
        Body << "    " << (Function.ReturnType.Name != "void" ? "P.ReturnValue = " : "")
             << (bStatic ? Type.Name + "::" : "static_cast<" + Type.Name + "*>(Context)->") << Target << "(" << Args
             << ");\n}\n";
    }
    if (bEvent)
    {
        // Events and client calls are raised by name: content's body, or the native implementation.
        const std::string NameVar = "NAME_" + Type.Name + "_" + Function.Name;
        Names.emplace_back(NameVar, Function.Name);
        Body << Function.ReturnType.Text << " " << Type.Name << "::" << Function.Name << "(" << ParamList(Function.Params)
             << ")" << (Function.bConst ? " const" : "") << "\n{\n";
        if (bHasParms)
        {
            Body << "    " << Parms << " Parms{};\n";
            for (const FParamDecl& Param : Function.Params)
            {
                Body << "    Parms." << Param.Name << " = " << Param.Name << ";\n";
            }
        }
        Body << "    UObject* Self = const_cast<" << Type.Name << "*>(this);\n"
             << "    Self->ProcessEvent(Self->FindFunctionChecked(" << NameVar << "), " << (bHasParms ? "&Parms" : "nullptr")
             << ");\n";
        for (const FParamDecl& Param : Function.Params)
        {
            if (Param.Type.bReference && !Param.Type.bConst)
            {
                Body << "    " << Param.Name << " = Parms." << Param.Name << ";\n";
            }
        }
        if (Function.ReturnType.Name != "void")
        {
            Body << "    return Parms.ReturnValue;\n";
        }
        Body << "}\n";
    }
    FunctionRecord = "{" + Quoted(Function.Name) + ", " + JoinFlags(Flags, "EFunctionFlags", "FUNC_None") + ", " +
                     (bNative ? "&" + Type.Name + "::exec" + Function.Name : "nullptr") + ", " +
                     (bHasParms ? "sizeof(" + Parms + ")" : "0") + ", " + ParamsArray + ", " + std::to_string(Count) +
                     ", nullptr}";
    return true;
}

bool FUnitWriter::WriteClass(const FTypeDecl& Type, FReflectError& Error)
{
    if (Type.SuperName.empty())
    {
        return Fail(Type.Line, "class '" + Type.Name + "' has no base class; reflected classes derive from UObject", Error);
    }
    const std::string Registered = WithoutPrefix(Type.Name);
    const std::string Statics = "Z_Construct_UClass_" + Type.Name + "_Statics";
    const std::string Info = "Z_Registration_Info_UClass_" + Type.Name;
    const std::string Construct = "Z_Construct_UClass_" + Type.Name;
    std::ostringstream Decl;
    std::ostringstream Defs;
    std::vector<std::string> Records;
    Body << "// Class " << Type.Name << "\nstatic FClassRegistrationInfo " << Info << ";\n";
    if (!WritePropertyRecords(Type, Statics, Decl, Defs, Records, Error))
    {
        return false;
    }

    std::vector<std::string> FunctionRecords;
    std::vector<std::string> Thunks;
    for (const FFunctionDecl& Function : Type.Functions)
    {
        std::string FunctionRecord;
        if (!WriteFunction(Type, Function, Decl, Defs, FunctionRecord, Error))
        {
            return false;
        }
        FunctionRecords.push_back(FunctionRecord);
        if (FunctionRecord.find("::exec") != std::string::npos)
        {
            Thunks.push_back("exec" + Function.Name);
        }
    }

    Body << "struct " << Statics << "\n{\n" << Decl.str();
    if (!Records.empty())
    {
        Body << "    static const UE::CodeGen::FPropertyParams Properties[];\n";
    }
    if (!FunctionRecords.empty())
    {
        Body << "    static const UE::CodeGen::FFunctionParams Functions[];\n";
    }
    Body << "    static const UE::CodeGen::FClassParams ClassParams;\n};\n" << Defs.str();
    if (!Records.empty())
    {
        Body << "const UE::CodeGen::FPropertyParams " << Statics << "::Properties[] = {\n";
        for (const std::string& R : Records)
        {
            Body << "    " << R << ",\n";
        }
        Body << "};\n";
    }
    if (!FunctionRecords.empty())
    {
        Body << "const UE::CodeGen::FFunctionParams " << Statics << "::Functions[] = {\n";
        for (const std::string& R : FunctionRecords)
        {
            Body << "    " << R << ",\n";
        }
        Body << "};\n";
    }

    std::vector<std::string> ClassFlags{"CLASS_Native"};
    auto AddClassFlag = [&](const char* Specifier, const char* Flag) {
        if (FindSpecifier(Type.Specifiers, Specifier))
        {
            ClassFlags.push_back(Flag);
        }
    };
    AddClassFlag("Abstract", "CLASS_Abstract");
    AddClassFlag("NotPlaceable", "CLASS_NotPlaceable");
    AddClassFlag("Transient", "CLASS_Transient");
    AddClassFlag("Config", "CLASS_Config");
    AddClassFlag("DefaultConfig", "CLASS_DefaultConfig");
    AddClassFlag("MinimalAPI", "CLASS_MinimalAPI");
    AddClassFlag("Const", "CLASS_Const");
    AddClassFlag("Deprecated", "CLASS_Deprecated");
    AddClassFlag("EditInlineNew", "CLASS_EditInlineNew");
    AddClassFlag("DefaultToInstanced", "CLASS_DefaultToInstanced");
    AddClassFlag("HideDropdown", "CLASS_HideDropDown");
    if (!Type.ApiMacro.empty())
    {
        ClassFlags.push_back("CLASS_RequiredAPI");
    }
    const FSpecifier* Config = FindSpecifier(Type.Specifiers, "Config");
    const FSpecifier* Within = FindSpecifier(Type.Specifiers, "Within");
    Body << "const UE::CodeGen::FClassParams " << Statics << "::ClassParams = {&" << PackageConstruct() << ", "
         << Quoted(Registered) << ", " << (Config ? Quoted(Config->Value) : "nullptr") << ", &" << Type.Name
         << "::__InternalConstructor, &" << Type.SuperName << "::StaticClass, &"
         << (Within ? Within->Value : std::string("UObject")) << "::StaticClass, sizeof(" << Type.Name << "), alignof("
         << Type.Name << "), " << JoinFlags(ClassFlags, "EClassFlags", "CLASS_None") << ", "
         << (Records.empty() ? "nullptr" : Statics + "::Properties") << ", " << Records.size() << ", "
         << (FunctionRecords.empty() ? "nullptr" : Statics + "::Functions") << ", " << FunctionRecords.size() << "};\n";
    Body << "UClass* " << Construct << "()\n{\n    UE::CodeGen::ConstructUClass(" << Info << ".OuterSingleton, "
         << Statics << "::ClassParams);\n    return " << Info << ".OuterSingleton;\n}\n";
    Body << "UClass* " << Type.Name << "::StaticClass()\n{\n    return " << Construct << "();\n}\n\n";
    ReferencedClasses.insert(Type.Name);
    ClassRecords.push_back("{&" + Construct + ", &" + Type.Name + "::StaticClass, TEXT(" + Quoted(Type.Name) + "), &" +
                           Info + "}");
    WriteBodyMacroForClass(Type, Thunks);
    return true;
}

void FUnitWriter::WriteBodyMacroForClass(const FTypeDecl& Type, const std::vector<std::string>& ThunkNames)
{
    Header << "#define " << FileId() << "_" << Type.GeneratedBodyLine << "_GENERATED_BODY \\\n"
           << "public: \\\n"
           << "    using Super = " << Type.SuperName << "; \\\n"
           << "    using ThisClass = " << Type.Name << "; \\\n"
           << "    static UClass* StaticClass(); \\\n"
           << "    template <typename T = ThisClass> \\\n"
           << "    static void __ConstructAt(void* Memory, const FObjectInitializer& ObjectInitializer) \\\n"
           << "    { \\\n"
           << "        if constexpr (requires { T(ObjectInitializer); }) \\\n"
           << "            new (Memory) T(ObjectInitializer); \\\n"
           << "        else \\\n"
           << "            new (Memory) T(); \\\n"
           << "    } \\\n"
           << "    static void __InternalConstructor(void* Memory, const FObjectInitializer& ObjectInitializer) \\\n"
           << "    { \\\n"
           << "        __ConstructAt(Memory, ObjectInitializer); \\\n"
           << "    } \\\n";
    for (const std::string& Thunk : ThunkNames)
    {
        Header << "    static void " << Thunk << "(UObject* Context, void* Parms); \\\n";
    }
    Header << "    friend struct Z_Construct_UClass_" << Type.Name << "_Statics; \\\n"
           << "private:\n\n";
}

void FUnitWriter::WriteBodyMacroForStruct(const FTypeDecl& Type)
{
    Header << "#define " << FileId() << "_" << Type.GeneratedBodyLine << "_GENERATED_BODY \\\n"
           << "    friend struct Z_Construct_UScriptStruct_" << Type.Name << "_Statics; \\\n"
           << "    static UScriptStruct* StaticStruct();\n\n";
}

void FUnitWriter::WriteRegistration()
{
    if (ClassRecords.empty() && StructRecords.empty())
    {
        return;
    }
    const std::string Base = "Z_CompiledInDeferFile_" + FileId();
    auto WriteArray = [&](const char* Type, const std::string& Name, const std::vector<std::string>& Records) {
        if (Records.empty())
        {
            return std::string("nullptr, 0");
        }
        Body << "static const " << Type << " " << Name << "[] = {\n";
        for (const std::string& R : Records)
        {
            Body << "    " << R << ",\n";
        }
        Body << "};\n";
        return Name + ", " + std::to_string(Records.size());
    };
    // The engine's tooling creates a unit's names in alphabetical order, before its registration.
    std::sort(Names.begin(), Names.end());
    std::vector<std::string> NameRecords;
    for (const auto& [Variable, Text] : Names)
    {
        NameRecords.push_back("{TEXT(" + Quoted(Text) + "), &" + Variable + "}");
    }
    const std::string NameArray = WriteArray("FStaticNameRecord", Base + "_Names", NameRecords);
    const std::string Classes = WriteArray("FClassRegisterCompiledInInfo", Base + "_Classes", ClassRecords);
    const std::string Structs = WriteArray("FStructRegisterCompiledInInfo", Base + "_Structs", StructRecords);
    // The unit's place in the package, not the linker's order of initialisers, fixes the order of registration.
    Body << "// Recorded at start-up, with this unit's names, in the package's order; constructed on first use.\n"
         << "static FRegisterCompiledInInfo " << Base << "(FCompiledInUnit{TEXT(" << Quoted(PackageName) << "), "
         << NextUnitOrder++ << ", " << NameArray << ", " << Classes << ", " << Structs << "});\n";
}

bool FUnitWriter::Write(std::vector<FGeneratedFile>& OutFiles, FReflectError& Error)
{
    for (const FDelegateDecl& Delegate : Unit.Delegates)
    {
        if (!WriteDelegate(Delegate, Error))
        {
            return false;
        }
    }
    for (const FTypeDecl& Type : Unit.Types)
    {
        if (!(Type.bIsStruct ? WriteStruct(Type, Error) : WriteClass(Type, Error)))
        {
            return false;
        }
    }
    WriteRegistration();

    std::ostringstream Source;
    Source << "// Generated by the reflection tool from " << Unit.Path << ". Do not edit.\n"
           << "#include \"" << Unit.Path << "\"\n"
           << "#include \"UObject/CodeGen.h\"\n\n#include <cstddef>\n\n"
           << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n"
           << "UPackage* " << PackageConstruct() << "();\n";
    for (const std::string& Class : ReferencedClasses)
    {
        Source << "UClass* Z_Construct_UClass_" << Class << "();\n";
    }
    Source << "\n";
    for (const auto& [Variable, Text] : Names)
    {
        Source << "static FName " << Variable << "; // made when the unit registers\n";
    }
    Source << "\n" << Body.str();
    OutFiles.push_back({Unit.BaseName + ".gen.cpp", Source.str()});

    std::ostringstream GeneratedHeader;
    GeneratedHeader << "// Generated by the reflection tool from " << Unit.Path << ". Do not edit.\n"
                    << "#pragma once\n\n#include \"UObject/CodeGen.h\"\n\n"
                    << "#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID " << FileId() << "\n\n"
                    << Header.str();
    OutFiles.push_back({Unit.BaseName + ".generated.h", GeneratedHeader.str()});
    return true;
}
} // namespace

FCodeGenerator::FCodeGenerator(std::string InModuleName, std::string InPackageName, std::vector<FHeaderUnit> InUnits)
    : ModuleName(std::move(InModuleName)), PackageName(std::move(InPackageName)), Units(std::move(InUnits))
{
}

bool FCodeGenerator::Generate(std::vector<FGeneratedFile>& OutFiles, FReflectError& Error) const
{
    std::set<std::string> Delegates;
    for (const FHeaderUnit& Unit : Units)
    {
        for (const FDelegateDecl& Delegate : Unit.Delegates)
        {
            Delegates.insert(Delegate.Name);
        }
    }
    int NextUnitOrder = 0;
    for (const FHeaderUnit& Unit : Units)
    {
        FUnitWriter Writer(Unit, ModuleName, PackageName, Delegates, NextUnitOrder);
        if (!Writer.Write(OutFiles, Error))
        {
            return false;
        }
    }

    std::string PackageConstruct = "Z_Construct_UPackage_";
    for (char C : PackageName)
    {
        PackageConstruct += C == '/' ? '_' : C;
    }
    std::ostringstream Init;
    std::vector<std::string> Singletons;
    Init << "// Generated by the reflection tool for the package " << PackageName << ". Do not edit.\n"
         << "#include \"UObject/CodeGen.h\"\n\n";
    for (const FHeaderUnit& Unit : Units)
    {
        for (const FDelegateDecl& Delegate : Unit.Delegates)
        {
            Singletons.push_back("Z_Construct_UDelegateFunction_" + ModuleName + "_" + WithoutPrefix(Delegate.Name) +
                                 "__DelegateSignature");
            Init << "UFunction* " << Singletons.back() << "();\n";
        }
    }
    Init << "\n// Made on first use, with its delegate signatures, before any class of the package.\n"
         << "UPackage* " << PackageConstruct << "()\n{\n    static UPackage* ReturnPackage = nullptr;\n";
    if (!Singletons.empty())
    {
        Init << "    static UFunction* (*const Singletons[])() = {\n";
        for (const std::string& Singleton : Singletons)
        {
            Init << "        &" << Singleton << ",\n";
        }
        Init << "    };\n";
    }
    Init << "    static const UE::CodeGen::FPackageParams Params = {" << Quoted(PackageName) << ", PKG_CompiledIn, "
         << (Singletons.empty() ? "nullptr" : "Singletons") << ", " << Singletons.size() << "};\n"
         << "    UE::CodeGen::ConstructUPackage(ReturnPackage, Params);\n    return ReturnPackage;\n}\n";
    OutFiles.push_back({ModuleName + ".init.gen.cpp", Init.str()});
    return true;
}
} // namespace Reflect
