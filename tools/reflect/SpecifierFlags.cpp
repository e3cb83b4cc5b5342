#include "SpecifierFlags.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <initializer_list>

namespace Reflect
{
namespace
{
// Each list is in the order of the flags' bit values; the enums below take their order from these lists, so the
// names always come out sorted the way the engine prints them.
#define REFLECT_PROPERTY_FLAGS(X)                                                                                  \
    X(Edit) X(ConstParm) X(BlueprintVisible) X(ExportObject) X(BlueprintReadOnly) X(Net) X(EditFixedSize) X(Parm)  \
    X(OutParm) X(ReturnParm) X(DisableEditOnTemplate) X(Transient) X(Config) X(DisableEditOnInstance) X(EditConst) \
    X(InstancedReference) X(SaveGame) X(NoClear) X(ReferenceParm) X(BlueprintAssignable) X(RepSkip) X(RepNotify)  \
    X(Interp) X(AdvancedDisplay) X(Protected) X(BlueprintCallable) X(NativeAccessSpecifierPublic)                  \
    X(NativeAccessSpecifierProtected) X(NativeAccessSpecifierPrivate)

#define REFLECT_FUNCTION_FLAGS(X)                                                                                  \
    X(Final) X(RequiredAPI) X(BlueprintAuthorityOnly) X(BlueprintCosmetic) X(Net) X(NetReliable) X(NetRequest)      \
    X(Exec) X(Native) X(Event) X(NetResponse) X(Static) X(NetMulticast) X(UbergraphFunction) X(MulticastDelegate)  \
    X(Public) X(Private) X(Protected) X(Delegate) X(NetServer) X(HasOutParms) X(HasDefaults) X(NetClient)          \
    X(DLLImport) X(BlueprintCallable) X(BlueprintEvent) X(BlueprintPure) X(EditorOnly) X(Const) X(NetValidate)

#define REFLECT_ENUMERATOR(Name) Name,
#define REFLECT_PROPERTY_FLAG_NAME(Name) "CPF_" #Name,
#define REFLECT_FUNCTION_FLAG_NAME(Name) "FUNC_" #Name,

enum class ECpf : unsigned { REFLECT_PROPERTY_FLAGS(REFLECT_ENUMERATOR) };
enum class EFunc : unsigned { REFLECT_FUNCTION_FLAGS(REFLECT_ENUMERATOR) };

constexpr std::array PropertyFlagNames = {REFLECT_PROPERTY_FLAGS(REFLECT_PROPERTY_FLAG_NAME)};
constexpr std::array FunctionFlagNames = {REFLECT_FUNCTION_FLAGS(REFLECT_FUNCTION_FLAG_NAME)};

#undef REFLECT_ENUMERATOR
#undef REFLECT_PROPERTY_FLAG_NAME
#undef REFLECT_FUNCTION_FLAG_NAME
#undef REFLECT_PROPERTY_FLAGS
#undef REFLECT_FUNCTION_FLAGS

static_assert(PropertyFlagNames.size() <= 64 && FunctionFlagNames.size() <= 64, "flag sets are 64-bit masks");

/** A set of flags that lists its names in bit order. */
template <typename EFlag, const auto& Names>
class TFlagSet
{
public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<EFlag> Flags) { Add(Flags); }

    constexpr void Add(std::initializer_list<EFlag> Flags)
    {
        for (EFlag Flag : Flags)
        {
            Bits |= Bit(Flag);
        }
    }
    constexpr void Add(TFlagSet Other) { Bits |= Other.Bits; }
    constexpr bool Has(EFlag Flag) const { return (Bits & Bit(Flag)) != 0; }

    std::vector<std::string> ToNames() const
    {
        std::vector<std::string> Result;
        for (std::size_t Index = 0; Index < Names.size(); ++Index)
        {
            if (Bits & (uint64_t(1) << Index))
            {
                Result.emplace_back(Names[Index]);
            }
        }
        return Result;
    }

private:
    static constexpr uint64_t Bit(EFlag Flag) { return uint64_t(1) << static_cast<unsigned>(Flag); }

    uint64_t Bits = 0;
};

using FPropertyFlags = TFlagSet<ECpf, PropertyFlagNames>;
using FFunctionFlags = TFlagSet<EFunc, FunctionFlagNames>;

/** What one known specifier adds. */
template <typename FFlags>
struct TSpecifierRule
{
    std::string_view Key;
    FFlags Flags;
};

using FPropertyRule = TSpecifierRule<FPropertyFlags>;
using FFunctionRule = TSpecifierRule<FFunctionFlags>;

constexpr FPropertyRule PropertyRules[] = {
    {"EditAnywhere", {ECpf::Edit}},
    {"EditDefaultsOnly", {ECpf::Edit, ECpf::DisableEditOnInstance}},
    {"EditInstanceOnly", {ECpf::Edit, ECpf::DisableEditOnTemplate}},
    {"VisibleAnywhere", {ECpf::Edit, ECpf::EditConst}},
    {"VisibleDefaultsOnly", {ECpf::Edit, ECpf::EditConst, ECpf::DisableEditOnInstance}},
    {"VisibleInstanceOnly", {ECpf::Edit, ECpf::EditConst, ECpf::DisableEditOnTemplate}},
    {"BlueprintReadOnly", {ECpf::BlueprintVisible, ECpf::BlueprintReadOnly}},
    {"BlueprintReadWrite", {ECpf::BlueprintVisible}},
    {"BlueprintAssignable", {ECpf::BlueprintAssignable}},
    {"BlueprintCallable", {ECpf::BlueprintCallable}},
    {"Replicated", {ECpf::Net}},
    {"ReplicatedUsing", {ECpf::Net, ECpf::RepNotify}},
    {"NotReplicated", {ECpf::RepSkip}},
    {"Transient", {ECpf::Transient}},
    {"Config", {ECpf::Config}},
    {"SaveGame", {ECpf::SaveGame}},
    {"Instanced", {ECpf::ExportObject, ECpf::InstancedReference}},
    {"AdvancedDisplay", {ECpf::AdvancedDisplay}},
    {"Interp", {ECpf::Edit, ECpf::BlueprintVisible, ECpf::Interp}},
    {"NoClear", {ECpf::NoClear}},
    {"EditFixedSize", {ECpf::EditFixedSize}},
    {"Category", {}},
    {"DisplayName", {}},
    {"meta", {}},
};

constexpr FFunctionRule FunctionRules[] = {
    {"BlueprintCallable", {EFunc::BlueprintCallable}},
    {"BlueprintPure", {EFunc::BlueprintCallable, EFunc::BlueprintPure}},
    {"BlueprintImplementableEvent", {EFunc::Event, EFunc::BlueprintEvent}},
    {"BlueprintNativeEvent", {EFunc::Native, EFunc::Event, EFunc::BlueprintEvent}},
    {"Client", {EFunc::Net, EFunc::NetClient, EFunc::Native, EFunc::Event}},
    {"Server", {EFunc::Net, EFunc::NetServer, EFunc::Native, EFunc::Event}},
    {"NetMulticast", {EFunc::Net, EFunc::NetMulticast, EFunc::Native, EFunc::Event}},
    {"Reliable", {EFunc::NetReliable}},
    {"Unreliable", {}},
    {"WithValidation", {EFunc::NetValidate}},
    {"Exec", {EFunc::Exec}},
    {"BlueprintAuthorityOnly", {EFunc::BlueprintAuthorityOnly}},
    {"BlueprintCosmetic", {EFunc::BlueprintCosmetic}},
    {"Category", {}},
    {"DisplayName", {}},
    {"meta", {}},
};

constexpr std::string_view ClassSpecifiers[] = {
    "Abstract",       "NotPlaceable",     "Placeable",          "Blueprintable",     "NotBlueprintable",
    "BlueprintType",  "NotBlueprintType", "MinimalAPI",         "Transient",         "NonTransient",
    "Config",         "DefaultConfig",    "Within",             "ClassGroup",        "HideCategories",
    "ShowCategories", "AutoExpandCategories", "HideDropdown",   "Const",             "Deprecated",
    "EditInlineNew",  "NotEditInlineNew", "DefaultToInstanced", "Meta",              "CustomConstructor",
    "Intrinsic",
};

constexpr std::string_view StructSpecifiers[] = {"BlueprintType", "Atomic", "NoExport", "Immutable", "meta"};

// Only one of these says how the editor shows a property.
constexpr std::string_view EditSpecifiers[] = {"EditAnywhere",    "EditDefaultsOnly",    "EditInstanceOnly",
                                               "VisibleAnywhere", "VisibleDefaultsOnly", "VisibleInstanceOnly"};

constexpr std::string_view NetSpecifiers[] = {"Client", "Server", "NetMulticast"};

// The unit's delegate declarations are not at hand here, so a delegate type is known by the engine's naming:
// an F type whose name ends in one of these.
constexpr std::string_view DelegateTypePrefix = "F";
constexpr std::string_view DelegateTypeSuffixes[] = {"Signature", "Delegate", "Event"};

template <typename FRule, std::size_t Count>
const FRule* FindRule(const FRule (&Rules)[Count], std::string_view Key)
{
    const auto Found = std::find_if(std::begin(Rules), std::end(Rules),
                                    [Key](const FRule& Rule) { return KeyEquals(Rule.Key, Key); });
    return Found == std::end(Rules) ? nullptr : Found;
}

template <std::size_t Count>
bool IsOneOf(std::string_view Key, const std::string_view (&Keys)[Count])
{
    return std::any_of(std::begin(Keys), std::end(Keys),
                       [Key](std::string_view Known) { return KeyEquals(Known, Key); });
}

bool Has(const std::vector<FSpecifier>& Specifiers, const std::string& Key)
{
    return FindSpecifier(Specifiers, Key) != nullptr;
}

/** The specifiers from Keys that are given, in the order they were written. */
template <std::size_t Count>
std::vector<std::string> GivenOf(const std::vector<FSpecifier>& Specifiers, const std::string_view (&Keys)[Count])
{
    std::vector<std::string> Given;
    for (const FSpecifier& Specifier : Specifiers)
    {
        if (IsOneOf(Specifier.Key, Keys))
        {
            Given.push_back(Specifier.Key);
        }
    }
    return Given;
}

bool Fail(FReflectError& Error, int Line, std::string Message)
{
    Error.Line = Line;
    Error.Message = std::move(Message);
    return false;
}

std::string Quoted(std::string_view Text)
{
    return "'" + std::string(Text) + "'";
}

bool EndsWith(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && Text.substr(Text.size() - Suffix.size()) == Suffix;
}

bool IsDelegateType(const FTypeRef& Type)
{
    return !Type.bPointer && !Type.bReference && Type.Name.starts_with(DelegateTypePrefix) &&
           std::any_of(std::begin(DelegateTypeSuffixes), std::end(DelegateTypeSuffixes),
                       [&Type](std::string_view Suffix) { return EndsWith(Type.Name, Suffix); });
}

bool IsVoid(const FTypeRef& Type)
{
    return Type.Name == "void" && !Type.bPointer && !Type.bReference;
}

bool IsOutParam(const FParamDecl& Param)
{
    return Param.Type.bReference;
}

bool HasOutParam(const std::vector<FParamDecl>& Params)
{
    return std::any_of(Params.begin(), Params.end(), IsOutParam);
}

// ---- properties -------------------------------------------------------------------------------------------------

bool AddPropertySpecifierFlags(const FPropertyDecl& Property, FPropertyFlags& Flags, FReflectError& Error)
{
    for (const FSpecifier& Specifier : Property.Specifiers)
    {
        const FPropertyRule* Rule = FindRule(PropertyRules, Specifier.Key);
        if (!Rule)
        {
            return Fail(Error, Property.Line, "unknown property specifier " + Quoted(Specifier.Key));
        }
        Flags.Add(Rule->Flags);
    }
    return true;
}

bool CheckPropertyExclusives(const FPropertyDecl& Property, FReflectError& Error)
{
    const std::vector<std::string> Edits = GivenOf(Property.Specifiers, EditSpecifiers);
    if (Edits.size() > 1)
    {
        return Fail(Error, Property.Line,
                    "property " + Quoted(Property.Name) + " has both " + Edits[0] + " and " + Edits[1] +
                        "; give only one of the Edit/Visible specifiers");
    }
    if (Has(Property.Specifiers, "BlueprintReadOnly") && Has(Property.Specifiers, "BlueprintReadWrite"))
    {
        return Fail(Error, Property.Line,
                    "property " + Quoted(Property.Name) + " cannot be both BlueprintReadOnly and BlueprintReadWrite");
    }
    return true;
}

bool CheckDelegateSpecifiers(const FPropertyDecl& Property, FReflectError& Error)
{
    for (const char* Key : {"BlueprintAssignable", "BlueprintCallable"})
    {
        if (Has(Property.Specifiers, Key) && !IsDelegateType(Property.Type))
        {
            return Fail(Error, Property.Line,
                        std::string(Key) + " on property " + Quoted(Property.Name) +
                            " needs a multicast delegate type, not " + Quoted(Property.Type.Text));
        }
    }
    return true;
}

bool CheckReplication(const FPropertyDecl& Property, const FTypeDecl& Owner, FReflectError& Error)
{
    const FSpecifier* Using = FindSpecifier(Property.Specifiers, "ReplicatedUsing");
    if (Owner.bIsStruct && (Using || Has(Property.Specifiers, "Replicated")))
    {
        return Fail(Error, Property.Line,
                    "struct members cannot be replicated: " + Quoted(Property.Name) + " of " + Quoted(Owner.Name));
    }
    if (Using && Using->Value.empty())
    {
        return Fail(Error, Property.Line,
                    "ReplicatedUsing on property " + Quoted(Property.Name) +
                        " needs the name of its notify function: ReplicatedUsing=OnRep_" + Property.Name);
    }
    return true;
}

bool AllowsPrivateAccess(const FPropertyDecl& Property)
{
    const FSpecifier* Allow = FindSpecifier(Property.Meta, "AllowPrivateAccess");
    return Allow && KeyEquals(Allow->Value, "true");
}

bool CheckPrivateAccess(const FPropertyDecl& Property, FReflectError& Error)
{
    if (Property.Access != EAccess::Private || AllowsPrivateAccess(Property))
    {
        return true;
    }
    for (const char* Key : {"BlueprintReadOnly", "BlueprintReadWrite"})
    {
        if (Has(Property.Specifiers, Key))
        {
            return Fail(Error, Property.Line,
                        std::string(Key) + " on private member " + Quoted(Property.Name) +
                            " needs meta=(AllowPrivateAccess=\"true\")");
        }
    }
    return true;
}

FPropertyFlags PropertyAccessFlags(EAccess Access)
{
    switch (Access)
    {
    case EAccess::Public:
        return {ECpf::NativeAccessSpecifierPublic};
    case EAccess::Protected:
        return {ECpf::Protected, ECpf::NativeAccessSpecifierProtected};
    case EAccess::Private:
        return {ECpf::NativeAccessSpecifierPrivate};
    }
    return {};
}

// ---- functions --------------------------------------------------------------------------------------------------

bool AddFunctionSpecifierFlags(const FFunctionDecl& Function, FFunctionFlags& Flags, FReflectError& Error)
{
    for (const FSpecifier& Specifier : Function.Specifiers)
    {
        const FFunctionRule* Rule = FindRule(FunctionRules, Specifier.Key);
        if (!Rule)
        {
            return Fail(Error, Function.Line, "unknown function specifier " + Quoted(Specifier.Key));
        }
        Flags.Add(Rule->Flags);
    }
    return true;
}

bool CheckEvent(const FFunctionDecl& Function, FReflectError& Error)
{
    const bool bImplementable = Has(Function.Specifiers, "BlueprintImplementableEvent");
    const bool bNative = Has(Function.Specifiers, "BlueprintNativeEvent");
    const std::string Name = Quoted(Function.Name);
    if (bImplementable && bNative)
    {
        return Fail(Error, Function.Line,
                    "function " + Name + " cannot be both BlueprintImplementableEvent and BlueprintNativeEvent");
    }
    const char* Kind = bImplementable ? "BlueprintImplementableEvent" : "BlueprintNativeEvent";
    if (bImplementable && Function.bVirtual)
    {
        return Fail(Error, Function.Line, std::string(Kind) + " " + Name + " must not be virtual");
    }
    if ((bImplementable || bNative) && Function.bStatic)
    {
        return Fail(Error, Function.Line, std::string(Kind) + " " + Name + " must not be static");
    }
    return true;
}

bool CheckNet(const FFunctionDecl& Function, FReflectError& Error)
{
    const std::vector<std::string> Targets = GivenOf(Function.Specifiers, NetSpecifiers);
    const bool bReliable = Has(Function.Specifiers, "Reliable");
    const bool bUnreliable = Has(Function.Specifiers, "Unreliable");
    const std::string Name = Quoted(Function.Name);
    if (Targets.size() > 1)
    {
        return Fail(Error, Function.Line,
                    "function " + Name + " has both " + Targets[0] + " and " + Targets[1] +
                        "; a net function has one of Client, Server or NetMulticast");
    }
    if (bReliable && bUnreliable)
    {
        return Fail(Error, Function.Line, "function " + Name + " cannot be both Reliable and Unreliable");
    }
    if (Targets.empty())
    {
        for (const char* Key : {"Reliable", "Unreliable", "WithValidation"})
        {
            if (Has(Function.Specifiers, Key))
            {
                return Fail(Error, Function.Line,
                            std::string(Key) + " on " + Name + " needs Client, Server or NetMulticast");
            }
        }
        return true;
    }
    if (!bReliable && !bUnreliable)
    {
        return Fail(Error, Function.Line,
                    "net function " + Name + " (" + Targets[0] + ") needs Reliable or Unreliable");
    }
    if (!IsVoid(Function.ReturnType))
    {
        return Fail(Error, Function.Line,
                    "net function " + Name + " must return void, not " + Quoted(Function.ReturnType.Text));
    }
    return true;
}

bool CheckPure(const FFunctionDecl& Function, FReflectError& Error)
{
    if (Has(Function.Specifiers, "BlueprintPure") && IsVoid(Function.ReturnType) && !HasOutParam(Function.Params))
    {
        return Fail(Error, Function.Line,
                    "BlueprintPure function " + Quoted(Function.Name) +
                        " returns nothing and has no output parameter");
    }
    return true;
}

FFunctionFlags FunctionAccessFlags(EAccess Access)
{
    switch (Access)
    {
    case EAccess::Public:
        return {EFunc::Public};
    case EAccess::Protected:
        return {EFunc::Protected};
    case EAccess::Private:
        return {EFunc::Private};
    }
    return {};
}

/** The flags that follow from the declaration itself rather than from the specifiers. */
void AddDeclarationFlags(const FFunctionDecl& Function, FFunctionFlags& Flags)
{
    if (!Flags.Has(EFunc::BlueprintEvent))
    {
        Flags.Add({EFunc::Native});
    }
    // A native call that cannot be overridden, by C++ or a blueprint, nor sent over the net binds statically.
    if (Flags.Has(EFunc::Native) && !Function.bVirtual && !Flags.Has(EFunc::Event) && !Flags.Has(EFunc::Net))
    {
        Flags.Add({EFunc::Final});
    }
    if (Function.bConst)
    {
        Flags.Add({EFunc::Const});
    }
    if (Function.bStatic)
    {
        Flags.Add({EFunc::Static});
    }
    if (HasOutParam(Function.Params))
    {
        Flags.Add({EFunc::HasOutParms});
    }
    const auto HasDefault = [](const FParamDecl& Param) { return !Param.DefaultValue.empty(); };
    if (std::any_of(Function.Params.begin(), Function.Params.end(), HasDefault))
    {
        Flags.Add({EFunc::HasDefaults});
    }
    Flags.Add(FunctionAccessFlags(Function.Access));
}
} // namespace

bool KeyEquals(std::string_view A, std::string_view B)
{
    const auto SameLetter = [](char X, char Y) {
        return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
    };
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), SameLetter);
}

const FSpecifier* FindSpecifier(const std::vector<FSpecifier>& Specifiers, const std::string& Key)
{
    const auto Found = std::find_if(Specifiers.begin(), Specifiers.end(),
                                    [&Key](const FSpecifier& Specifier) { return KeyEquals(Specifier.Key, Key); });
    return Found == Specifiers.end() ? nullptr : &*Found;
}

bool CheckTypeSpecifiers(const FTypeDecl& Type, FReflectError& Error)
{
    for (const FSpecifier& Specifier : Type.Specifiers)
    {
        const bool bKnown =
            Type.bIsStruct ? IsOneOf(Specifier.Key, StructSpecifiers) : IsOneOf(Specifier.Key, ClassSpecifiers);
        if (!bKnown)
        {
            return Fail(Error, Type.Line,
                        std::string(Type.bIsStruct ? "unknown struct specifier " : "unknown class specifier ") +
                            Quoted(Specifier.Key) + " on " + Quoted(Type.Name));
        }
    }
    return true;
}

bool DerivePropertyFlags(const FPropertyDecl& Property, const FTypeDecl& Owner, std::vector<std::string>& OutFlags,
                         FReflectError& Error)
{
    FPropertyFlags Flags;
    if (!AddPropertySpecifierFlags(Property, Flags, Error) || !CheckPropertyExclusives(Property, Error) ||
        !CheckDelegateSpecifiers(Property, Error) || !CheckReplication(Property, Owner, Error) ||
        !CheckPrivateAccess(Property, Error))
    {
        return false;
    }
    Flags.Add(PropertyAccessFlags(Property.Access));
    OutFlags = Flags.ToNames();
    return true;
}

bool DeriveFunctionFlags(const FFunctionDecl& Function, const FTypeDecl& Owner, std::vector<std::string>& OutFlags,
                         FReflectError& Error)
{
    if (Owner.bIsStruct)
    {
        return Fail(Error, Function.Line,
                    "UFUNCTION " + Quoted(Function.Name) + " in struct " + Quoted(Owner.Name) +
                        "; only classes have functions");
    }
    FFunctionFlags Flags;
    if (!AddFunctionSpecifierFlags(Function, Flags, Error) || !CheckEvent(Function, Error) ||
        !CheckNet(Function, Error) || !CheckPure(Function, Error))
    {
        return false;
    }
    AddDeclarationFlags(Function, Flags);
    OutFlags = Flags.ToNames();
    return true;
}

std::vector<std::string> DeriveParamFlags(const FParamDecl& Param)
{
    FPropertyFlags Flags{ECpf::Parm};
    if (Param.Type.bReference)
    {
        Flags.Add({ECpf::OutParm});
        if (Param.Type.bConst)
        {
            Flags.Add({ECpf::ConstParm, ECpf::ReferenceParm});
        }
    }
    else if (Param.Type.bConst)
    {
        Flags.Add({ECpf::ConstParm});
    }
    return Flags.ToNames();
}

std::vector<std::string> DeriveReturnFlags(const FTypeRef& ReturnType)
{
    if (IsVoid(ReturnType))
    {
        return {};
    }
    return FPropertyFlags{ECpf::Parm, ECpf::OutParm, ECpf::ReturnParm}.ToNames();
}

std::vector<std::string> DeriveDelegateFlags(const FDelegateDecl& Delegate)
{
    FFunctionFlags Flags{EFunc::Public, EFunc::Delegate};
    if (Delegate.bMulticast)
    {
        Flags.Add({EFunc::MulticastDelegate});
    }
    if (HasOutParam(Delegate.Params))
    {
        Flags.Add({EFunc::HasOutParms});
    }
    return Flags.ToNames();
}
} // namespace Reflect
