/*
 * Sorts declared types into property kinds by spelling alone, and produces the text for storing
 * them. ClassifyType tests the shapes in a fixed order: pointers, object wrappers, arrays,
 * enumerations, scalars, then remaining F names. Arrays call it again for their element. It does
 * not read bReference; StoredTypeText handles references separately, working on the type's text.
 */
#include "TypeClassifier.h"

#include <cctype>
#include <map>

namespace Reflect
{
namespace
{
const std::map<std::string, EPropertyKind>& ScalarKinds()
{
    static const std::map<std::string, EPropertyKind> Kinds{
        {"bool", EPropertyKind::Bool},   {"uint8", EPropertyKind::Byte},    {"int32", EPropertyKind::Int},
        {"int64", EPropertyKind::Int64}, {"float", EPropertyKind::Float},   {"double", EPropertyKind::Double},
        {"FName", EPropertyKind::Name},  {"FString", EPropertyKind::Str}};
    return Kinds;
}

bool IsClassName(const std::string& Name)
{
    // The size test guards Name[1]. The cast is needed because std::isupper is undefined for
    // negative char values. "AActor" passes, "Usable" does not.
    return Name.size() > 1 && (Name[0] == 'U' || Name[0] == 'A') && std::isupper(static_cast<unsigned char>(Name[1]));
}

/** The engine names its enumerations E followed by an upper-case letter: EMovementMode. */
bool IsEnumName(const std::string& Name)
{
    return Name.size() > 1 && Name[0] == 'E' && std::isupper(static_cast<unsigned char>(Name[1]));
}

bool EndsWith(const std::string& Text, const std::string& Suffix)
{
    // The length test must come first, or the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

bool IsDelegateName(const std::string& Name, const std::set<std::string>& KnownDelegates)
{
    return KnownDelegates.count(Name) || EndsWith(Name, "Signature") || EndsWith(Name, "Delegate");
}

bool ClassifyObjectWrapper(const FTypeRef& Type, FPropertyType& Out)
{
    if (Type.Args.size() != 1 || !IsClassName(Type.Args[0].Name))
    {
        return false;
    }
    Out.ClassName = Type.Args[0].Name;
    if (Type.Name == "TObjectPtr")
    {
        Out.Kind = EPropertyKind::Object;
    }
    else if (Type.Name == "TWeakObjectPtr")
    {
        Out.Kind = EPropertyKind::WeakObject;
    }
    else
    {
        Out.Kind = EPropertyKind::Class; // TSubclassOf
    }
    return true;
}
} // namespace

bool ClassifyType(const FTypeRef& Type, const std::set<std::string>& KnownDelegates, FPropertyType& Out)
{
    // Clears results left from an earlier call. Out is meaningful only on true: int32* returns
    // false with Kind Object and ClassName "int32" already written.
    Out = FPropertyType{};
    if (Type.bPointer)
    {
        // Must precede the general pointer case, where UClass would also pass IsClassName and
        // become an Object.
        if (Type.Name == "UClass")
        {
            Out.Kind = EPropertyKind::Class;
            Out.ClassName = "UObject";
            return true;
        }
        Out.Kind = EPropertyKind::Object;
        Out.ClassName = Type.Name;
        return IsClassName(Type.Name) && Type.Args.empty();
    }
    if (Type.Name == "TObjectPtr" || Type.Name == "TWeakObjectPtr" || Type.Name == "TSubclassOf")
    {
        return ClassifyObjectWrapper(Type, Out);
    }
    if (Type.Name == "TArray")
    {
        if (Type.Args.size() != 1 || Type.Args[0].Name == "TArray")
        {
            return false; // the engine has no arrays of arrays
        }
        Out.Kind = EPropertyKind::Array;
        Out.Inner = std::make_shared<FPropertyType>();
        // An element that cannot be classified fails the whole array. Since a TArray element was
        // rejected above, the recursion goes one level deep.
        return ClassifyType(Type.Args[0], KnownDelegates, *Out.Inner);
    }
    if (IsEnumName(Type.Name) || Type.Name == "TEnumAsByte")
    {
        Out.Kind = EPropertyKind::Byte; // enumerations are held as their byte-sized values
        return Type.Name == "TEnumAsByte" ? Type.Args.size() == 1 : Type.Args.empty();
    }
    // Has to run before the F-prefix test, which would otherwise turn FName and FString into
    // structures.
    if (const auto Scalar = ScalarKinds().find(Type.Name); Scalar != ScalarKinds().end())
    {
        Out.Kind = Scalar->second;
        return Type.Args.empty();
    }
    if (Type.Name.size() > 1 && Type.Name[0] == 'F' && Type.Args.empty())
    {
        Out.Kind = IsDelegateName(Type.Name, KnownDelegates) ? EPropertyKind::MulticastInlineDelegate
                                                             : EPropertyKind::Struct;
        return true;
    }
    return false;
}

const char* KindEnumerator(EPropertyKind Kind)
{
#define REFLECT_KIND_NAME(Name) "EPropertyKind::" #Name,
    // Expands the same list as the enumeration, so each name sits at its enumerator's value.
    static constexpr const char* Names[] = {ZV_PROPERTY_KIND_LIST(REFLECT_KIND_NAME)};
#undef REFLECT_KIND_NAME
    return Names[static_cast<int>(Kind)];
}

std::string StoredTypeText(const FTypeRef& Type)
{
    std::string Text = Type.Text;
    if (Type.bReference && !Text.empty() && Text.back() == '&')
    {
        Text.pop_back();
    }
    // Runs after the '&' is removed; 6 is the length of "const ". "const FString&" becomes
    // "FString", while "const AActor*" stays whole because its const belongs to the pointee.
    if (!Type.bPointer && Text.rfind("const ", 0) == 0)
    {
        Text.erase(0, 6);
    }
    return Text;
}
} // namespace Reflect
