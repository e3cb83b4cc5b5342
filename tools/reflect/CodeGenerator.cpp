#include "CodeGenerator.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace Reflect
{
namespace
{
std::string Quoted(const std::string& Text)
{
    return "\"" + Text + "\"";
}

std::string WithoutPrefix(const std::string& Name)
{
    return Name.size() > 1 ? Name.substr(1) : Name;
}

/** "EPropertyFlags(CPF_Edit | CPF_Net)", or the enum's none value. */
template <typename EFlag>
std::string FlagsExpression(TFlagSet<EFlag> Flags, const char* Type, const char* None)
{
    return Flags.IsEmpty() ? std::string(None) : std::string(Type) + "(" + Flags.Join() + ")";
}

std::string PackageConstructName(const std::string& PackageName)
{
    std::string Name = "Z_Construct_UPackage_";
    for (char C : PackageName)
    {
        Name += C == '/' ? '_' : C;
    }
    return Name;
}

std::string DelegateConstructName(const std::string& ModuleName, const FDelegateDecl& Delegate)
{
    return "Z_Construct_UDelegateFunction_" + ModuleName + "_" + WithoutPrefix(Delegate.Name) + "__DelegateSignature";
}

bool IsObjectLike(EPropertyKind Kind)
{
    return Kind == EPropertyKind::Object || Kind == EPropertyKind::WeakObject || Kind == EPropertyKind::Class;
}

/** Where a record's value lies in its container, and its type, as expressions of the generated code. */
struct FRecordPlace
{
    std::string Offset;
    std::string ValueType;
};

/** The fields of one FPropertyParams initializer. */
struct FRecordFields
{
    const std::string& Name;
    std::string CPPType;
    const FPropertyType& Kind;
    FPropertyFlags Flags;
    std::string RepNotify;
    FRecordPlace Place;
    std::string Inner; // the element record's name, empty for none
};

std::string RecordText(const FRecordFields& Fields)
{
    const EPropertyKind Kind = Fields.Kind.Kind;
    const std::string& ValueType = Fields.Place.ValueType;
    std::ostringstream Out;
    Out << "{" << Quoted(Fields.Name) << ", " << Quoted(Fields.CPPType) << ", " << KindEnumerator(Kind) << ", "
        << Fields.Place.Offset << ", sizeof(" << ValueType << "), "
        << FlagsExpression(Fields.Flags, "EPropertyFlags", "CPF_None") << ", "
        << (Fields.RepNotify.empty() ? "nullptr" : Quoted(Fields.RepNotify)) << ", "
        << (IsObjectLike(Kind) ? "&Z_Construct_UClass_" + Fields.Kind.ClassName : "nullptr") << ", "
        << (Kind == EPropertyKind::Struct ? "&UE::CodeGen::GetStaticStruct<" + ValueType + ">" : "nullptr") << ", "
        << (Kind == EPropertyKind::MulticastInlineDelegate ? "&" + ValueType + "::StaticSignature" : "nullptr")
        << ", " << (Kind == EPropertyKind::Array ? "&UE::CodeGen::GetArrayOps<" + ValueType + ">" : "nullptr")
        << ", " << (Fields.Inner.empty() ? "nullptr" : "&" + Fields.Inner) << "}";
    return Out.str();
}

/** The fields of one FFunctionParams initializer: a class's function or a delegate's signature. */
struct FFunctionFields
{
    std::string Name;
    std::string Flags;
    std::string Thunk;     // "nullptr" without one
    std::string ParmsSize; // "0" without a block
    std::string Params;    // the records' array, "nullptr" without one
    std::size_t NumParams;
    std::string Outer;     // "nullptr": the class
};

std::string FunctionText(const FFunctionFields& Fields)
{
    return "{" + Quoted(Fields.Name) + ", " + Fields.Flags + ", " + Fields.Thunk + ", " + Fields.ParmsSize + ", " +
           Fields.Params + ", " + std::to_string(Fields.NumParams) + ", " + Fields.Outer + "}";
}

/** The type of a declared type in a parameter block: references and top-level const dropped. */
std::string StoredType(const FPropertyRecord& Record)
{
    return StoredTypeText(*Record.Type);
}

std::string ParmsStruct(const std::string& Name, const std::vector<FPropertyRecord>& Params)
{
    std::ostringstream Out;
    Out << "struct " << Name << "\n{\n";
    for (const FPropertyRecord& Param : Params)
    {
        Out << "    " << StoredType(Param) << " " << Param.Name << ";\n";
    }
    Out << "};\n";
    return Out.str();
}

/** "Type Name, Type Name" as the header declares them, without defaults. */
template <typename FParams>
std::string ParamList(const FParams& Params)
{
    std::string List;
    for (const FParamDecl& Param : Params)
    {
        List += (List.empty() ? "" : ", ") + Param.Type.Text + " " + Param.Name;
    }
    return List;
}

/** Where a list of records is declared: as members of a statics structure (declared in it, defined after it),
 *  or as statics of the file. */
struct FRecordScope
{
    std::string Prefix;              // names as used: "Z_Construct_UClass_AFoo_Statics::" or "Z_Game_OnKill_"
    std::ostringstream* Decl;        // the statics structure's declarations, null for file statics
    std::ostringstream& Defs;

    const char* Storage() const { return Decl ? "" : "static "; }
};

/** Writes the generated header and source of one analysed header. */
class FUnitWriter
{
public:
    FUnitWriter(const FModuleModel& InModule, const FUnitModel& InUnit) : Module(InModule), Unit(InUnit) {}

    void Write(std::vector<FGeneratedFile>& OutFiles);

private:
    using FPlaceOf = std::function<FRecordPlace(const FPropertyRecord&)>;

    std::vector<std::string> RecordLines(const std::vector<FPropertyRecord>& Records, const std::string& InnerStem,
                                         const FPlaceOf& PlaceOf, FRecordScope& Scope);
    std::string WriteParamList(const std::vector<FPropertyRecord>& Params, const std::string& Owner,
                               const std::string& Parms, FRecordScope& Scope);
    void WriteArray(const char* Type, const std::string& Name, const std::vector<std::string>& Lines,
                    std::ostream& Out);

    void WriteDelegate(const FDelegateModel& Delegate);
    void WriteStruct(const FTypeModel& Type);
    void WriteClass(const FTypeModel& Type);
    std::string WriteFunction(const FTypeModel& Type, const FFunctionModel& Function, FRecordScope& Scope);
    void WriteThunk(const FTypeDecl& Type, const FFunctionModel& Function, const std::string& Parms);
    void WriteEventStub(const FTypeDecl& Type, const FFunctionModel& Function, const std::string& Parms);
    void WriteBodyMacroForClass(const FTypeModel& Type);
    void WriteBodyMacroForStruct(const FTypeDecl& Type);
    void WriteRegistration();

    const FModuleModel& Module;
    const FUnitModel& Unit;
    const std::string PackageConstruct = PackageConstructName(Module.PackageName);

    /** Static names of events and client calls (variable, text), made first when the unit registers. */
    std::vector<std::pair<std::string, std::string>> Names;
    std::ostringstream Body;        // everything else of the source
    std::ostringstream Header;      // GENERATED_BODY macros
    std::vector<std::string> ClassRecords;
    std::vector<std::string> StructRecords;
};

std::vector<std::string> FUnitWriter::RecordLines(const std::vector<FPropertyRecord>& Records,
                                                  const std::string& InnerStem, const FPlaceOf& PlaceOf,
                                                  FRecordScope& Scope)
{
    std::vector<std::string> Lines;
    for (const FPropertyRecord& Record : Records)
    {
        const FRecordPlace Place = PlaceOf(Record);
        std::string InnerName;
        if (Record.Kind.Kind == EPropertyKind::Array)
        {
            // The element's record comes first: the array's record points at it.
            const std::string InnerLocal = InnerStem + Record.Name;
            InnerName = Scope.Prefix + InnerLocal;
            if (Scope.Decl)
            {
                *Scope.Decl << "    static const UE::CodeGen::FPropertyParams " << InnerLocal << ";\n";
            }
            const FRecordFields Element{Record.Name,         Record.Type->Args[0].Text,
                                        *Record.Kind.Inner,  FPropertyFlags{},
                                        "",                  {"0", Place.ValueType + "::value_type"},
                                        ""};
            Scope.Defs << Scope.Storage() << "const UE::CodeGen::FPropertyParams " << InnerName << " = "
                       << RecordText(Element) << ";\n";
        }
        Lines.push_back(RecordText(
            {Record.Name, Record.Type->Text, Record.Kind, Record.Flags, Record.RepNotify, Place, InnerName}));
    }
    return Lines;
}

std::string FUnitWriter::WriteParamList(const std::vector<FPropertyRecord>& Params, const std::string& Owner,
                                        const std::string& Parms, FRecordScope& Scope)
{
    const auto PlaceOf = [&Parms](const FPropertyRecord& Record) {
        return FRecordPlace{"offsetof(" + Parms + ", " + Record.Name + ")", StoredType(Record)};
    };
    const std::vector<std::string> Lines = RecordLines(Params, "Inner_" + Owner + "_", PlaceOf, Scope);
    if (Lines.empty())
    {
        return "nullptr";
    }
    if (Scope.Decl)
    {
        *Scope.Decl << "    static const UE::CodeGen::FPropertyParams Params_" << Owner << "[];\n";
    }
    const std::string ArrayName = Scope.Prefix + "Params_" + Owner;
    Scope.Defs << Scope.Storage();
    WriteArray("UE::CodeGen::FPropertyParams", ArrayName, Lines, Scope.Defs);
    return ArrayName;
}

void FUnitWriter::WriteArray(const char* Type, const std::string& Name, const std::vector<std::string>& Lines,
                             std::ostream& Out)
{
    Out << "const " << Type << " " << Name << "[] = {\n";
    for (const std::string& Line : Lines)
    {
        Out << "    " << Line << ",\n";
    }
    Out << "};\n";
}

void FUnitWriter::WriteDelegate(const FDelegateModel& Delegate)
{
    const FDelegateDecl& Decl = *Delegate.Decl;
    const std::string Short = WithoutPrefix(Decl.Name);
    const std::string Construct = DelegateConstructName(Module.ModuleName, Decl);
    const std::string Parms = "_Script_" + Module.ModuleName + "_event" + Short + "_Parms";
    const std::string Prefix = "Z_" + Module.ModuleName + "_" + Short + "_";
    Body << "// Delegate " << Decl.Name << "\n" << ParmsStruct(Parms, Delegate.Params);
    FRecordScope Scope{Prefix, nullptr, Body};
    const std::string ParamsArray = WriteParamList(Delegate.Params, Short, Parms, Scope);
    Body << "static const UE::CodeGen::FFunctionParams " << Prefix << "FunctionParams = "
         << FunctionText({Short + "__DelegateSignature", FlagsExpression(Delegate.Flags, "EFunctionFlags", "FUNC_None"),
                          "nullptr", Decl.Params.empty() ? "0" : "sizeof(" + Parms + ")", ParamsArray,
                          Delegate.Params.size(), "[]() -> UObject* { return " + PackageConstruct + "(); }"})
         << ";\n";
    Body << "UFunction* " << Construct << "()\n{\n    static UFunction* ReturnFunction = nullptr;\n"
         << "    UE::CodeGen::ConstructUFunction(ReturnFunction, " << Prefix << "FunctionParams);\n"
         << "    return ReturnFunction;\n}\n";
    Body << "UFunction* " << Decl.Name << "::StaticSignature()\n{\n    return " << Construct << "();\n}\n";
    Body << "void " << Decl.Name << "_DelegateWrapper(const FMulticastScriptDelegate& Delegate"
         << (Decl.Params.empty() ? "" : ", " + ParamList(Decl.Params)) << ")\n{\n";
    if (Decl.Params.empty())
    {
        Body << "    Delegate.ProcessMulticastDelegate(nullptr);\n}\n\n";
        return;
    }
    // The block holds copies taken when the broadcast starts: handlers see the values as they were then.
    Body << "    " << Parms << " Parms{};\n";
    for (const FParamDecl& Param : Decl.Params)
    {
        Body << "    Parms." << Param.Name << " = " << Param.Name << ";\n";
    }
    Body << "    Delegate.ProcessMulticastDelegate(&Parms);\n}\n\n";
}

/** The member records of a class or structure, placed in the type itself. */
std::function<FRecordPlace(const FPropertyRecord&)> MemberPlace(const std::string& TypeName)
{
    return [TypeName](const FPropertyRecord& Record) {
        return FRecordPlace{"offsetof(" + TypeName + ", " + Record.Name + ")",
                            "decltype(" + TypeName + "::" + Record.Name + ")"};
    };
}

void FUnitWriter::WriteStruct(const FTypeModel& Type)
{
    const FTypeDecl& Decl = *Type.Decl;
    const std::string Registered = WithoutPrefix(Decl.Name);
    const std::string Statics = "Z_Construct_UScriptStruct_" + Decl.Name + "_Statics";
    const std::string Info = "Z_Registration_Info_UScriptStruct_" + Registered;
    const std::string Construct = "Z_Construct_UScriptStruct_" + Decl.Name;
    std::ostringstream StaticsDecl;
    std::ostringstream Defs;
    FRecordScope Scope{Statics + "::", &StaticsDecl, Defs};
    const std::vector<std::string> Records = RecordLines(Type.Properties, "Inner_", MemberPlace(Decl.Name), Scope);

    Body << "// Structure " << Decl.Name << "\nstatic FStructRegistrationInfo " << Info << ";\n";
    Body << "struct " << Statics << "\n{\n" << StaticsDecl.str();
    if (!Records.empty())
    {
        Body << "    static const UE::CodeGen::FPropertyParams Properties[];\n";
    }
    Body << "    static const UE::CodeGen::FStructParams StructParams;\n};\n" << Defs.str();
    if (!Records.empty())
    {
        WriteArray("UE::CodeGen::FPropertyParams", Statics + "::Properties", Records, Body);
    }
    Body << "const UE::CodeGen::FStructParams " << Statics << "::StructParams = {&" << PackageConstruct << ", "
         << Quoted(Registered) << ", " << (Decl.SuperName.empty() ? "nullptr" : "&" + Decl.SuperName + "::StaticStruct")
         << ", &UScriptStruct::MakeCppStructOps<" << Decl.Name << ">, "
         << (Records.empty() ? "nullptr" : Statics + "::Properties") << ", " << Records.size() << "};\n";
    Body << "UScriptStruct* " << Construct << "()\n{\n    UE::CodeGen::ConstructUScriptStruct(" << Info
         << ".OuterSingleton, " << Statics << "::StructParams);\n    return " << Info << ".OuterSingleton;\n}\n";
    Body << "UScriptStruct* " << Decl.Name << "::StaticStruct()\n{\n    return " << Construct << "();\n}\n\n";
    StructRecords.push_back("{&" + Construct + ", &UScriptStruct::MakeCppStructOps<" + Decl.Name + ">, TEXT(" +
                            Quoted(Registered) + "), &" + Info + "}");
    WriteBodyMacroForStruct(Decl);
}

void FUnitWriter::WriteThunk(const FTypeDecl& Type, const FFunctionModel& Function, const std::string& Parms)
{
    const FFunctionDecl& Decl = *Function.Decl;
    const std::string Target = Function.Flags.Has(FUNC_Event) ? Decl.Name + "_Implementation" : Decl.Name;
    std::string Args;
    for (const FParamDecl& Param : Decl.Params)
    {
        Args += (Args.empty() ? "P." : ", P.") + Param.Name;
    }
    // The thunk reads the block in declaration order and calls the operation (virtually, where it is).
    Body << "void " << Type.Name << "::exec" << Decl.Name
         << "([[maybe_unused]] UObject* Context, [[maybe_unused]] void* Parms)\n{\n";
    if (!Function.Params.empty())
    {
        Body << "    auto& P = *static_cast<" << Parms << "*>(Parms);\n";
    }
    Body << "    " << (Function.bHasReturnValue ? "P.ReturnValue = " : "")
         << (Function.Flags.Has(FUNC_Static) ? Type.Name + "::" : "static_cast<" + Type.Name + "*>(Context)->")
         << Target << "(" << Args << ");\n}\n";
}

void FUnitWriter::WriteEventStub(const FTypeDecl& Type, const FFunctionModel& Function, const std::string& Parms)
{
    // Events and client calls run content's body, or the native implementation, of the object's class.
    const FFunctionDecl& Decl = *Function.Decl;
    const bool bHasParms = !Function.Params.empty();
    const std::string NameVar = "NAME_" + Type.Name + "_" + Decl.Name;
    Names.emplace_back(NameVar, Decl.Name);
    Body << Decl.ReturnType.Text << " " << Type.Name << "::" << Decl.Name << "(" << ParamList(Decl.Params) << ")"
         << (Decl.bConst ? " const" : "") << "\n{\n";
    if (bHasParms)
    {
        Body << "    " << Parms << " Parms{};\n";
        for (const FParamDecl& Param : Decl.Params)
        {
            Body << "    Parms." << Param.Name << " = " << Param.Name << ";\n";
        }
    }
    // The class keeps the function found for this stub's slot, so that a call looks nothing up by name.
    Body << "    static constinit FEventFunctionSlot EventSlot(&" << NameVar << ");\n"
         << "    UObject* Self = const_cast<" << Type.Name << "*>(this);\n"
         << "    Self->ProcessEvent(Self->FindEventFunctionChecked(EventSlot), " << (bHasParms ? "&Parms" : "nullptr")
         << ");\n";
    for (const FParamDecl& Param : Decl.Params)
    {
        if (Param.Type.bReference && !Param.Type.bConst)
        {
            Body << "    " << Param.Name << " = Parms." << Param.Name << ";\n";
        }
    }
    if (Function.bHasReturnValue)
    {
        Body << "    return Parms.ReturnValue;\n";
    }
    Body << "}\n";
}

/** Writes a function's block, thunk and stub into the source and returns its record. */
std::string FUnitWriter::WriteFunction(const FTypeModel& Type, const FFunctionModel& Function, FRecordScope& Scope)
{
    const FTypeDecl& Owner = *Type.Decl;
    const FFunctionDecl& Decl = *Function.Decl;
    const bool bHasParms = !Function.Params.empty();
    const std::string Parms = WithoutPrefix(Owner.Name) + "_event" + Decl.Name + "_Parms";
    if (bHasParms)
    {
        Body << ParmsStruct(Parms, Function.Params);
    }
    const std::string ParamsArray = WriteParamList(Function.Params, Decl.Name, Parms, Scope);
    const bool bNative = Function.Flags.Has(FUNC_Native);
    if (bNative)
    {
        WriteThunk(Owner, Function, Parms);
    }
    if (Function.Flags.Has(FUNC_Event))
    {
        WriteEventStub(Owner, Function, Parms);
    }
    return FunctionText({Decl.Name, FlagsExpression(Function.Flags, "EFunctionFlags", "FUNC_None"),
                         bNative ? "&" + Owner.Name + "::exec" + Decl.Name : "nullptr",
                         bHasParms ? "sizeof(" + Parms + ")" : "0", ParamsArray, Function.Params.size(), "nullptr"});
}

void FUnitWriter::WriteClass(const FTypeModel& Type)
{
    const FTypeDecl& Decl = *Type.Decl;
    const std::string Registered = WithoutPrefix(Decl.Name);
    const std::string Statics = "Z_Construct_UClass_" + Decl.Name + "_Statics";
    const std::string Info = "Z_Registration_Info_UClass_" + Decl.Name;
    const std::string Construct = "Z_Construct_UClass_" + Decl.Name;
    std::ostringstream StaticsDecl;
    std::ostringstream Defs;
    FRecordScope Scope{Statics + "::", &StaticsDecl, Defs};
    Body << "// Class " << Decl.Name << "\nstatic FClassRegistrationInfo " << Info << ";\n";
    const std::vector<std::string> Records = RecordLines(Type.Properties, "Inner_", MemberPlace(Decl.Name), Scope);
    std::vector<std::string> Functions;
    for (const FFunctionModel& Function : Type.Functions)
    {
        Functions.push_back(WriteFunction(Type, Function, Scope));
    }

    Body << "struct " << Statics << "\n{\n" << StaticsDecl.str();
    if (!Records.empty())
    {
        Body << "    static const UE::CodeGen::FPropertyParams Properties[];\n";
    }
    if (!Functions.empty())
    {
        Body << "    static const UE::CodeGen::FFunctionParams Functions[];\n";
    }
    Body << "    static const UE::CodeGen::FClassParams ClassParams;\n};\n" << Defs.str();
    if (!Records.empty())
    {
        WriteArray("UE::CodeGen::FPropertyParams", Statics + "::Properties", Records, Body);
    }
    if (!Functions.empty())
    {
        WriteArray("UE::CodeGen::FFunctionParams", Statics + "::Functions", Functions, Body);
    }

    Body << "const UE::CodeGen::FClassParams " << Statics << "::ClassParams = {&" << PackageConstruct << ", "
         << Quoted(Registered) << ", " << (Type.ConfigName ? Quoted(*Type.ConfigName) : "nullptr") << ", &"
         << Decl.Name << "::__InternalConstructor, &" << Decl.SuperName << "::StaticClass, &"
         << Type.WithinClass << "::StaticClass, sizeof(" << Decl.Name << "), alignof("
         << Decl.Name << "), " << FlagsExpression(Type.ClassFlags, "EClassFlags", "CLASS_None") << ", "
         << (Records.empty() ? "nullptr" : Statics + "::Properties") << ", " << Records.size() << ", "
         << (Functions.empty() ? "nullptr" : Statics + "::Functions") << ", " << Functions.size() << "};\n";
    Body << "UClass* " << Construct << "()\n{\n    UE::CodeGen::ConstructUClass(" << Info << ".OuterSingleton, "
         << Statics << "::ClassParams);\n    return " << Info << ".OuterSingleton;\n}\n";
    Body << "UClass* " << Decl.Name << "::StaticClass()\n{\n    return " << Construct << "();\n}\n\n";
    ClassRecords.push_back("{&" + Construct + ", &" + Decl.Name + "::StaticClass, TEXT(" + Quoted(Decl.Name) +
                           "), &" + Info + "}");
    WriteBodyMacroForClass(Type);
}

void FUnitWriter::WriteBodyMacroForClass(const FTypeModel& Type)
{
    const FTypeDecl& Decl = *Type.Decl;
    Header << "#define " << Unit.FileId << "_" << Decl.GeneratedBodyLine << "_GENERATED_BODY \\\n"
           << "public: \\\n"
           << "    using Super = " << Decl.SuperName << "; \\\n"
           << "    using ThisClass = " << Decl.Name << "; \\\n"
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
    for (const FFunctionModel& Function : Type.Functions)
    {
        if (Function.Flags.Has(FUNC_Native))
        {
            Header << "    static void exec" << Function.Decl->Name << "(UObject* Context, void* Parms); \\\n";
        }
    }
    Header << "    friend struct Z_Construct_UClass_" << Decl.Name << "_Statics; \\\n"
           << "private:\n\n";
}

void FUnitWriter::WriteBodyMacroForStruct(const FTypeDecl& Type)
{
    Header << "#define " << Unit.FileId << "_" << Type.GeneratedBodyLine << "_GENERATED_BODY \\\n"
           << "    friend struct Z_Construct_UScriptStruct_" << Type.Name << "_Statics; \\\n"
           << "    static UScriptStruct* StaticStruct();\n\n";
}

void FUnitWriter::WriteRegistration()
{
    if (ClassRecords.empty() && StructRecords.empty())
    {
        return;
    }
    const std::string Base = "Z_CompiledInDeferFile_" + Unit.FileId;
    const auto RecordsArgument = [this](const char* Type, const std::string& Name,
                                        const std::vector<std::string>& Records) {
        if (Records.empty())
        {
            return std::string("nullptr, 0");
        }
        Body << "static ";
        WriteArray(Type, Name, Records, Body);
        return Name + ", " + std::to_string(Records.size());
    };
    std::vector<std::string> NameRecords;
    for (const auto& [Variable, Text] : Names)
    {
        NameRecords.push_back("{TEXT(" + Quoted(Text) + "), &" + Variable + "}");
    }
    const std::string NameArray = RecordsArgument("FStaticNameRecord", Base + "_Names", NameRecords);
    const std::string Classes = RecordsArgument("FClassRegisterCompiledInInfo", Base + "_Classes", ClassRecords);
    const std::string Structs = RecordsArgument("FStructRegisterCompiledInInfo", Base + "_Structs", StructRecords);
    // The unit's place in the package, not the linker's order of initialisers, fixes the order of registration.
    Body << "// Recorded at start-up, with this unit's names, in the package's order; constructed on first use.\n"
         << "static FRegisterCompiledInInfo " << Base << "(FCompiledInUnit{TEXT(" << Quoted(Module.PackageName)
         << "), " << Unit.RegistrationOrder << ", " << NameArray << ", " << Classes << ", " << Structs << "});\n";
}

void FUnitWriter::Write(std::vector<FGeneratedFile>& OutFiles)
{
    for (const FDelegateModel& Delegate : Unit.Delegates)
    {
        WriteDelegate(Delegate);
    }
    for (const FTypeModel& Type : Unit.Types)
    {
        if (Type.Decl->bIsStruct)
        {
            WriteStruct(Type);
        }
        else
        {
            WriteClass(Type);
        }
    }
    // The engine's tooling creates a unit's names in alphabetical order, before its registration.
    std::sort(Names.begin(), Names.end());
    WriteRegistration();

    const FHeaderUnit& Parsed = *Unit.Unit;
    std::ostringstream Source;
    Source << "// Generated by the reflection tool from " << Parsed.Path << ". Do not edit.\n"
           << "#include \"" << Parsed.Path << "\"\n"
           << "#include \"UObject/CodeGen.h\"\n\n#include <cstddef>\n\n"
           << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n"
           << "UPackage* " << PackageConstruct << "();\n";
    for (const std::string& Class : Unit.ReferencedClasses)
    {
        Source << "UClass* Z_Construct_UClass_" << Class << "();\n";
    }
    Source << "\n";
    for (const auto& [Variable, Text] : Names)
    {
        Source << "static FName " << Variable << "; // made when the unit registers\n";
    }
    Source << "\n" << Body.str();
    OutFiles.push_back({Parsed.BaseName + ".gen.cpp", Source.str()});

    std::ostringstream GeneratedHeader;
    GeneratedHeader << "// Generated by the reflection tool from " << Parsed.Path << ". Do not edit.\n"
                    << "#pragma once\n\n#include \"UObject/CodeGen.h\"\n\n"
                    << "#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID " << Unit.FileId << "\n\n"
                    << Header.str();
    OutFiles.push_back({Parsed.BaseName + ".generated.h", GeneratedHeader.str()});
}

FGeneratedFile PackageFile(const FModuleModel& Module)
{
    const std::string PackageConstruct = PackageConstructName(Module.PackageName);
    std::ostringstream Init;
    std::vector<std::string> Singletons;
    Init << "// Generated by the reflection tool for the package " << Module.PackageName << ". Do not edit.\n"
         << "#include \"UObject/CodeGen.h\"\n\n";
    for (const FHeaderUnit& Unit : Module.Units)
    {
        for (const FDelegateDecl& Delegate : Unit.Delegates)
        {
            Singletons.push_back(DelegateConstructName(Module.ModuleName, Delegate));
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
    Init << "    static const UE::CodeGen::FPackageParams Params = {" << Quoted(Module.PackageName)
         << ", PKG_CompiledIn, " << (Singletons.empty() ? "nullptr" : "Singletons") << ", " << Singletons.size()
         << "};\n"
         << "    UE::CodeGen::ConstructUPackage(ReturnPackage, Params);\n    return ReturnPackage;\n}\n";
    return {Module.ModuleName + ".init.gen.cpp", Init.str()};
}
} // namespace

std::vector<FGeneratedFile> GenerateModule(const FModuleModel& Module)
{
    std::vector<FGeneratedFile> Files;
    for (const FUnitModel& Unit : Module.UnitModels)
    {
        FUnitWriter(Module, Unit).Write(Files);
    }
    Files.push_back(PackageFile(Module));
    return Files;
}
} // namespace Reflect
