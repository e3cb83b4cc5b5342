/*
 * Names a property's kind and compares two properties by the type of value they hold, descending
 * into array elements.
 */
#include "UObject/Property.h"

const char* FProperty::GetKindName() const
{
    switch (Kind)
    {
    case EPropertyKind::Bool: return "BoolProperty";
    case EPropertyKind::Byte: return "ByteProperty";
    case EPropertyKind::Int: return "IntProperty";
    case EPropertyKind::Int64: return "Int64Property";
    case EPropertyKind::Float: return "FloatProperty";
    case EPropertyKind::Double: return "DoubleProperty";
    case EPropertyKind::Name: return "NameProperty";
    case EPropertyKind::Str: return "StrProperty";
    case EPropertyKind::Struct: return "StructProperty";
    case EPropertyKind::Object: return "ObjectProperty";
    case EPropertyKind::WeakObject: return "WeakObjectProperty";
    case EPropertyKind::Class: return "ClassProperty";
    case EPropertyKind::Array: return "ArrayProperty";
    case EPropertyKind::MulticastInlineDelegate: return "MulticastInlineDelegateProperty";
    case EPropertyKind::Delegate: return "DelegateProperty";
    }
    // Reached only by a Kind value outside the enumerators, since the switch has a case for each
    // of them.
    return "Property";
}

// Name, offset and flags take no part, so differently named parameters can match. Null gives
// false.
bool FProperty::SameType(const FProperty* Other) const
{
    if (!Other || Kind != Other->Kind || ElementSize != Other->ElementSize || PropertyClass != Other->PropertyClass ||
        MetaClass != Other->MetaClass || Struct != Other->Struct || SignatureFunction != Other->SignatureFunction)
    {
        return false;
    }
    // Arrays of int and of float agree on everything above and differ only here, where the
    // recursion compares the element kinds.
    return Inner ? Inner->SameType(Other->Inner) : !Other->Inner;
}
