/*
 * Turns the specifiers and the shape of a declaration into flag sets, and refuses unknown or
 * contradictory specifiers. Tables map each known word to its flags, and keys are matched
 * regardless of case. DerivePropertyFlags and DeriveFunctionFlags first collect the flags of the
 * specifiers, then run their checks, and last add what the declaration itself implies. The first
 * failed check fills in Error's line and message, and the output flags are written only on
 * success. The other Derive functions cannot fail, so unknown class words are caught by
 * CheckTypeSpecifiers alone.
 */
#include "SpecifierFlags.h"

#include <algorithm>

namespace Reflect
{
namespace
{
/** What one known specifier adds. */
template <typename FFlags>
struct TSpecifierRule
{
    std::string_view Key;
    // May be empty, for a word that is accepted but sets nothing.
    FFlags Flags;
};

using FPropertyRule = TSpecifierRule<FPropertyFlags>;
using FFunctionRule = TSpecifierRule<FFunctionFlags>;

// The six Edit and Visible words follow one pattern: Visible adds CPF_EditConst, DefaultsOnly adds
// CPF_DisableEditOnInstance and InstanceOnly adds CPF_DisableEditOnTemplate. Rows without flags
// must stay, or a word such as Category would be refused as unknown.
constexpr FPropertyRule PropertyRules[] = {
    {"EditAnywhere", {CPF_Edit}},
    {"EditDefaultsOnly", {CPF_Edit, CPF_DisableEditOnInstance}},
    {"EditInstanceOnly", {CPF_Edit, CPF_DisableEditOnTemplate}},
    {"VisibleAnywhere", {CPF_Edit, CPF_EditConst}},
    {"VisibleDefaultsOnly", {CPF_Edit, CPF_EditConst, CPF_DisableEditOnInstance}},
    {"VisibleInstanceOnly", {CPF_Edit, CPF_EditConst, CPF_DisableEditOnTemplate}},
    {"BlueprintReadOnly", {CPF_BlueprintVisible, CPF_BlueprintReadOnly}},
    {"BlueprintReadWrite", {CPF_BlueprintVisible}},
    {"BlueprintAssignable", {CPF_BlueprintAssignable}},
    {"BlueprintCallable", {CPF_BlueprintCallable}},
    {"Replicated", {CPF_Net}},
    {"ReplicatedUsing", {CPF_Net, CPF_RepNotify}},
    {"NotReplicated", {CPF_RepSkip}},
    {"Transient", {CPF_Transient}},
    {"Config", {CPF_Config}},
    {"SaveGame", {CPF_SaveGame}},
    {"Instanced", {CPF_ExportObject, CPF_InstancedReference}},
    {"AdvancedDisplay", {CPF_AdvancedDisplay}},
    {"Interp", {CPF_Edit, CPF_BlueprintVisible, CPF_Interp}},
    {"NoClear", {CPF_NoClear}},
    {"EditFixedSize", {CPF_EditFixedSize}},
    {"Category", {}},
    {"DisplayName", {}},
    {"meta", {}},
};

// BlueprintNativeEvent lists FUNC_Native itself, because AddDeclarationFlags adds that flag only
// to functions without FUNC_BlueprintEvent. The net words carry FUNC_Net and FUNC_Event, either of
// which keeps a function from becoming FUNC_Final.
constexpr FFunctionRule FunctionRules[] = {
    {"BlueprintCallable", {FUNC_BlueprintCallable}},
    {"BlueprintPure", {FUNC_BlueprintCallable, FUNC_BlueprintPure}},
    {"BlueprintImplementableEvent", {FUNC_Event, FUNC_BlueprintEvent}},
    {"BlueprintNativeEvent", {FUNC_Native, FUNC_Event, FUNC_BlueprintEvent}},
    {"Client", {FUNC_Net, FUNC_NetClient, FUNC_Native, FUNC_Event}},
    {"Server", {FUNC_Net, FUNC_NetServer, FUNC_Native, FUNC_Event}},
    {"NetMulticast", {FUNC_Net, FUNC_NetMulticast, FUNC_Native, FUNC_Event}},
    {"Reliable", {FUNC_NetReliable}},
    {"Unreliable", {}},
    {"WithValidation", {FUNC_NetValidate}},
    {"Exec", {FUNC_Exec}},
    {"BlueprintAuthorityOnly", {FUNC_BlueprintAuthorityOnly}},
    {"BlueprintCosmetic", {FUNC_BlueprintCosmetic}},
    {"Category", {}},
    {"DisplayName", {}},
    {"meta", {}},
};

// The words accepted on a class. Their flags are in ClassFlagRules, so a new word that sets a flag
// has to be entered in both tables.
constexpr std::string_view ClassSpecifiers[] = {
    "Abstract",       "NotPlaceable",     "Placeable",          "Blueprintable",     "NotBlueprintable",
    "BlueprintType",  "NotBlueprintType", "MinimalAPI",         "Transient",         "NonTransient",
    "Config",         "DefaultConfig",    "Within",             "ClassGroup",        "HideCategories",
    "ShowCategories", "AutoExpandCategories", "HideDropdown",   "Const",             "Deprecated",
    "EditInlineNew",  "NotEditInlineNew", "DefaultToInstanced", "Meta",              "CustomConstructor",
    "Intrinsic",
};

// Kept apart from the class words, so that Abstract on a struct is refused.
constexpr std::string_view StructSpecifiers[] = {"BlueprintType", "Atomic", "NoExport", "Immutable", "meta"};

// Only one of these says how the editor shows a property.
constexpr std::string_view EditSpecifiers[] = {"EditAnywhere",    "EditDefaultsOnly",    "EditInstanceOnly",
                                               "VisibleAnywhere", "VisibleDefaultsOnly", "VisibleInstanceOnly"};

// CheckNet allows at most one of these on a function, and wants one wherever Reliable, Unreliable
// or WithValidation is given.
constexpr std::string_view NetSpecifiers[] = {"Client", "Server", "NetMulticast"};

// Returns the first row with the key, or null. The row belongs to a constant table, so the pointer
// stays valid.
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

// Tells only whether the word is there; use FindSpecifier where its value matters.
bool Has(const std::vector<FSpecifier>& Specifiers, std::string_view Key)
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
            // Keeps the spelling from the header, for use in messages. A repeated word is kept
            // twice, so EditAnywhere written twice counts as two and is refused by
            // CheckPropertyExclusives.
            Given.push_back(Specifier.Key);
        }
    }
    return Given;
}

// Returns false so that a check can report and fail in one statement. Path is not set here.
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

bool IsOutParam(const FParamDecl& Param)
{
    // Any reference counts, const ones included, in line with DeriveParamFlags, which gives
    // CPF_OutParm to both.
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
        // The table doubles as the list of allowed words: no row means an error, even if the word
        // is valid on a function or class.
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
    // With three or more given, the message names the first two in written order.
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

bool CheckReplication(const FPropertyDecl& Property, const FTypeDecl& Owner, FReflectError& Error)
{
    // Kept as a pointer because both the word's presence and its value are needed below.
    const FSpecifier* Using = FindSpecifier(Property.Specifiers, "ReplicatedUsing");
    // Tested before the empty value, so a bare ReplicatedUsing in a struct is reported as a struct
    // member that cannot be replicated.
    if (Owner.bIsStruct && (Using || Has(Property.Specifiers, "Replicated")))
    {
        return Fail(Error, Property.Line,
                    "struct members cannot be replicated: " + Quoted(Property.Name) + " of " + Quoted(Owner.Name));
    }
    // A bare word has an empty value. For a property named Score the message suggests
    // ReplicatedUsing=OnRep_Score.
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
    // The value must be "true" in any case; a bare AllowPrivateAccess has an empty value and does
    // not count.
    return Allow && KeyEquals(Allow->Value, "true");
}

bool CheckPrivateAccess(const FPropertyDecl& Property, FReflectError& Error)
{
    // Only private members are restricted; protected ones pass like public ones.
    if (Property.Access != EAccess::Private || AllowsPrivateAccess(Property))
    {
        return true;
    }
    // At most one of the two can be present here, since CheckPropertyExclusives runs earlier and
    // refuses the pair.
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
        return {CPF_NativeAccessSpecifierPublic};
    case EAccess::Protected:
        // Protected is the one access level with two flags; private members get no counterpart to
        // CPF_Protected.
        return {CPF_Protected, CPF_NativeAccessSpecifierProtected};
    case EAccess::Private:
        return {CPF_NativeAccessSpecifierPrivate};
    }
    // Reached only for a value outside the enumeration, as each of its members returns above.
    return {};
}

// ---- functions --------------------------------------------------------------------------------------------------

bool AddFunctionSpecifierFlags(const FFunctionDecl& Function, FFunctionFlags& Flags, FReflectError& Error)
{
    for (const FSpecifier& Specifier : Function.Specifiers)
    {
        // Flags gathered before an unknown word stay in Flags, which is why DeriveFunctionFlags
        // passes a local set.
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
    // For a function that is no event this names BlueprintNativeEvent, but the text is used only
    // where one of the two words is present.
    const char* Kind = bImplementable ? "BlueprintImplementableEvent" : "BlueprintNativeEvent";
    // Only the implementable event is refused when virtual; a virtual BlueprintNativeEvent passes.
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

// The order of the checks matters. Once the branch for no target has returned, exactly one target
// is left, so Targets[0] can be read below.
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
    // Comes before the target check, so a function with both words but no target is told of the
    // contradiction first.
    if (bReliable && bUnreliable)
    {
        return Fail(Error, Function.Line, "function " + Name + " cannot be both Reliable and Unreliable");
    }
    if (Targets.empty())
    {
        // Without a target these words have nothing to apply to. A function with none of them is
        // an ordinary one and passes.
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
    // A net function has to choose: neither word is taken as the default.
    if (!bReliable && !bUnreliable)
    {
        return Fail(Error, Function.Line,
                    "net function " + Name + " (" + Targets[0] + ") needs Reliable or Unreliable");
    }
    // A void pointer is not void to IsVoid and is refused here too.
    if (!IsVoid(Function.ReturnType))
    {
        return Fail(Error, Function.Line,
                    "net function " + Name + " must return void, not " + Quoted(Function.ReturnType.Text));
    }
    return true;
}

bool CheckPure(const FFunctionDecl& Function, FReflectError& Error)
{
    // A pure function must give something back, through its return value or through a parameter
    // that HasOutParam accepts.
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
        return {FUNC_Public};
    case EAccess::Protected:
        return {FUNC_Protected};
    case EAccess::Private:
        return {FUNC_Private};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

/** The flags that follow from the declaration itself rather than from the specifiers. */
void AddDeclarationFlags(const FFunctionDecl& Function, FFunctionFlags& Flags)
{
    // This must come before the test for FUNC_Final, which reads FUNC_Native. A
    // BlueprintImplementableEvent gets neither flag. A public, non-virtual, const
    // BlueprintCallable function without parameters ends with FUNC_BlueprintCallable, FUNC_Native,
    // FUNC_Final, FUNC_Const and FUNC_Public.
    if (!Flags.Has(FUNC_BlueprintEvent))
    {
        Flags.Add({FUNC_Native});
    }
    // A native call that cannot be overridden, by C++ or a blueprint, nor sent over the net binds statically.
    if (Flags.Has(FUNC_Native) && !Function.bVirtual && !Flags.Has(FUNC_Event) && !Flags.Has(FUNC_Net))
    {
        Flags.Add({FUNC_Final});
    }
    if (Function.bConst)
    {
        Flags.Add({FUNC_Const});
    }
    if (Function.bStatic)
    {
        Flags.Add({FUNC_Static});
    }
    if (HasOutParam(Function.Params))
    {
        Flags.Add({FUNC_HasOutParms});
    }
    // DefaultValue holds the text after '=', so a default of "0" counts and only an empty text
    // means none.
    const auto HasDefault = [](const FParamDecl& Param) { return !Param.DefaultValue.empty(); };
    if (std::any_of(Function.Params.begin(), Function.Params.end(), HasDefault))
    {
        Flags.Add({FUNC_HasDefaults});
    }
    Flags.Add(FunctionAccessFlags(Function.Access));
}
/** A class specifier and the class flag it sets. */
struct FClassRule
{
    std::string_view Key;
    EClassFlag Flag;
};

// Class words left out of this table, such as Blueprintable or Within, are accepted by
// CheckTypeSpecifiers but set no flag in DeriveClassFlags.
constexpr FClassRule ClassFlagRules[] = {
    {"Abstract", CLASS_Abstract},     {"NotPlaceable", CLASS_NotPlaceable},
    {"Transient", CLASS_Transient},   {"Config", CLASS_Config},
    {"DefaultConfig", CLASS_DefaultConfig}, {"MinimalAPI", CLASS_MinimalAPI},
    {"Const", CLASS_Const},           {"Deprecated", CLASS_Deprecated},
    {"EditInlineNew", CLASS_EditInlineNew}, {"DefaultToInstanced", CLASS_DefaultToInstanced},
    {"HideDropdown", CLASS_HideDropDown},
};
} // namespace

// The name alone is not enough: it comes without qualifiers, so "void*" also has the name "void"
// and differs only by bPointer.
bool IsVoid(const FTypeRef& Type)
{
    return Type.Name == "void" && !Type.bPointer && !Type.bReference;
}

FClassFlags DeriveClassFlags(const FTypeDecl& Type)
{
    FClassFlags Flags{CLASS_Native};
    // Goes through the rules, not the specifiers, so a word without a rule is passed over silently
    // and a repeated one adds its flag once.
    for (const FClassRule& Rule : ClassFlagRules)
    {
        if (Has(Type.Specifiers, Rule.Key))
        {
            Flags.Add({Rule.Flag});
        }
    }
    // An export macro in the declaration, such as ZELVORNGAME_API, is enough for this flag; no
    // specifier is needed.
    if (!Type.ApiMacro.empty())
    {
        Flags.Add({CLASS_RequiredAPI});
    }
    return Flags;
}

bool CheckTypeSpecifiers(const FTypeDecl& Type, FReflectError& Error)
{
    for (const FSpecifier& Specifier : Type.Specifiers)
    {
        // Structs and classes have separate word lists: Atomic is known only on a struct, Abstract
        // only on a class.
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

bool DerivePropertyFlags(const FPropertyDecl& Property, const FTypeDecl& Owner, FPropertyFlags& OutFlags,
                         FReflectError& Error)
{
    // Collected in a local set, so that OutFlags keeps its old value when a check fails.
    FPropertyFlags Flags;
    // Runs left to right and stops at the first failure, so one error is reported per call. An
    // unknown word is reported before any conflict between known ones.
    if (!AddPropertySpecifierFlags(Property, Flags, Error) || !CheckPropertyExclusives(Property, Error) ||
        !CheckReplication(Property, Owner, Error) ||
        !CheckPrivateAccess(Property, Error))
    {
        return false;
    }
    Flags.Add(PropertyAccessFlags(Property.Access));
    OutFlags = Flags;
    return true;
}

bool DeriveFunctionFlags(const FFunctionDecl& Function, const FTypeDecl& Owner, FFunctionFlags& OutFlags,
                         FReflectError& Error)
{
    // Refused before the specifiers are looked at, so a function in a struct gives this message
    // whatever its specifiers are.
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
    // Needs the complete specifier flags, since FUNC_Event, FUNC_Net and FUNC_BlueprintEvent
    // decide whether FUNC_Native and FUNC_Final are added.
    AddDeclarationFlags(Function, Flags);
    OutFlags = Flags;
    return true;
}

FPropertyFlags DeriveParamFlags(const FParamDecl& Param)
{
    // Worked through for four types: int32 gets CPF_Parm alone; const int32 adds CPF_ConstParm;
    // FString& adds CPF_OutParm; const FString& adds CPF_OutParm, CPF_ConstParm and
    // CPF_ReferenceParm.
    FPropertyFlags Flags{CPF_Parm};
    if (Param.Type.bReference)
    {
        Flags.Add({CPF_OutParm});
        if (Param.Type.bConst)
        {
            Flags.Add({CPF_ConstParm, CPF_ReferenceParm});
        }
    }
    else if (Param.Type.bConst)
    {
        Flags.Add({CPF_ConstParm});
    }
    return Flags;
}

FPropertyFlags DeriveReturnFlags(const FTypeRef& ReturnType)
{
    // A void function has no return parameter, which the empty set stands for.
    if (IsVoid(ReturnType))
    {
        return {};
    }
    // The return value is treated as one more output parameter, told from the rest by
    // CPF_ReturnParm. Const and reference on the type make no difference.
    return FPropertyFlags{CPF_Parm, CPF_OutParm, CPF_ReturnParm};
}

FFunctionFlags DeriveDelegateFlags(const FDelegateDecl& Delegate)
{
    // A delegate is declared at file scope and has no access level of its own, so it is given
    // FUNC_Public.
    FFunctionFlags Flags{FUNC_Public, FUNC_Delegate};
    if (Delegate.bMulticast)
    {
        Flags.Add({FUNC_MulticastDelegate});
    }
    // The same rule as for functions: one reference parameter, const or not, is enough.
    if (HasOutParam(Delegate.Params))
    {
        Flags.Add({FUNC_HasOutParms});
    }
    return Flags;
}
} // namespace Reflect
