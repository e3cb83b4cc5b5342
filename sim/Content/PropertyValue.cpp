/*
 * Converts between JSON and the raw memory of reflected properties, choosing the conversion by the
 * property's kind. Write and Read handle single values and recurse through structures and arrays,
 * passing on the address of each field or element. Writing with a null address runs the same type
 * and range checks but stores nothing. With a real address, checks and stores alternate, so a
 * failure partway leaves the earlier fields or elements already changed. Object references pass
 * through a resolver on the way in and a namer on the way out.
 */
#include "Content/PropertyValue.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Property.h"
#include "UObject/ScriptStruct.h"
#include "UObject/WeakObjectPtr.h"

#include <charconv>
#include <iterator>
#include <cstdlib>
#include <limits>

namespace
{
bool IsNumberKind(EPropertyKind Kind)
{
    return Kind == EPropertyKind::Byte || Kind == EPropertyKind::Int || Kind == EPropertyKind::Int64 ||
           Kind == EPropertyKind::Float || Kind == EPropertyKind::Double;
}

/** A structure of numbers only (a vector, rotator, point) reads and writes as an array in field order. */
bool IsNumberStruct(const UScriptStruct* Struct)
{
    // Without this test a structure with no fields would pass the loop below and be read as an
    // empty array.
    if (!Struct || Struct->GetOwnProperties().IsEmpty())
    {
        return false;
    }
    for (const FProperty* Field : Struct->GetOwnProperties())
    {
        if (!IsNumberKind(Field->Kind))
        {
            return false;
        }
    }
    return true;
}

/** The movement mode is a byte of the engine's enumeration; files and the trace use its names. */
constexpr const char* MovementModeNames[] = {"None", "Walking", "NavWalking", "Falling", "Swimming", "Flying", "Custom"};

// Matches part of the C++ type text, so a wrapped form such as TEnumAsByte<EMovementMode> counts
// as well.
bool IsMovementMode(const FProperty& Property)
{
    return Property.Kind == EPropertyKind::Byte && Property.CPPType.ToStd().find("EMovementMode") != std::string::npos;
}

// T comes from the argument, so callers must cast to the exact type of the property: a wider
// number would overwrite the memory next to it. A null Value means check only.
template <typename T>
void Store(void* Value, T Number)
{
    if (Value)
    {
        *static_cast<T*>(Value) = Number;
    }
}
} // namespace

double FPropertyValue::FloatForJson(float Number)
{
    char Text[32];
    // to_chars adds no terminator. The shortest text of a float is well under 32 characters, which
    // leaves room for the zero that strtod needs.
    const auto Result = std::to_chars(Text, Text + sizeof(Text), Number);
    *Result.ptr = '\0';
    return std::strtod(Text, nullptr);
}

// Kinds not listed count as plain, so a newly added kind passes until it gets a case here.
bool FPropertyValue::IsPlainParameter(const FProperty& Property)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Str:
    case EPropertyKind::Array:
    case EPropertyKind::MulticastInlineDelegate:
    case EPropertyKind::Delegate:
        return false;
    case EPropertyKind::Struct:
        // Both pointers must be set: a structure without C++ operations is not plain.
        return Property.Struct && Property.Struct->GetCppStructOps();
    default:
        return true;
    }
}

// The wording has to fit after "must be", as WriteStruct builds its message that way.
std::string FPropertyValue::DescribeKind(const FProperty& Property)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Bool:
        return "true or false";
    case EPropertyKind::Byte:
    case EPropertyKind::Int:
    case EPropertyKind::Int64:
        return "a whole number";
    case EPropertyKind::Float:
    case EPropertyKind::Double:
        return "a number";
    case EPropertyKind::Name:
    case EPropertyKind::Str:
        return "a string";
    case EPropertyKind::Struct:
        // Names just the array form for a structure of numbers, though WriteStruct also takes an
        // object of fields for it.
        return IsNumberStruct(Property.Struct) ? "an array of numbers" : "an object of fields";
    case EPropertyKind::Object:
    case EPropertyKind::WeakObject:
        return "the name of an object";
    case EPropertyKind::Class:
        return "the name of a class";
    case EPropertyKind::Array:
        return "an array";
    default:
        return "nothing: a delegate is bound, not written";
    }
}

// A Value that is not null must point to a constructed value of the property's type, because
// strings and arrays are assigned over what is there.
void FPropertyValue::Write(const FProperty& Property, const FJsonCursor& Json, void* Value, const FObjectResolver& Resolver)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Bool:
        Store(Value, Json.Bool());
        return;
    case EPropertyKind::Byte:
        // A mode's position in the table is its value, so "Falling" stores 3. A mode given as a
        // number skips this block and is range-checked as an ordinary byte.
        if (IsMovementMode(Property) && Json.IsString())
        {
            const std::string Name = Json.String();
            for (uint8 Mode = 0; Mode < std::size(MovementModeNames); ++Mode)
            {
                if (Name == MovementModeNames[Mode])
                {
                    Store(Value, Mode);
                    return;
                }
            }
            Json.Fail("unknown movement mode \"" + Name + "\"");
        }
        Store(Value, static_cast<uint8>(Json.Integer(0, 255)));
        return;
    case EPropertyKind::Int:
        Store(Value, static_cast<int32>(Json.Integer(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())));
        return;
    case EPropertyKind::Int64:
        // Within 2^53 either way, a double holds each whole number exactly; beyond that,
        // neighbouring integers can become the same number.
        Store(Value, static_cast<int64>(Json.Integer(-(int64_t(1) << 53), int64_t(1) << 53)));
        return;
    case EPropertyKind::Float:
    {
        const double Number = Json.Number();
        // Checked before the cast, since converting a double outside the float range is undefined.
        // 1e39 fails here.
        if (std::abs(Number) > std::numeric_limits<float>::max())
        {
            Json.Fail("is too large for a float");
        }
        Store(Value, static_cast<float>(Number));
        return;
    }
    case EPropertyKind::Double:
        Store(Value, Json.Number());
        return;
    case EPropertyKind::Name:
        Store(Value, FName(Json.String().c_str()));
        return;
    case EPropertyKind::Str:
        // The text is read before Value is tested, so a check without a target still refuses JSON
        // that is not a string.
        if (const std::string Text = Json.String(); Value)
        {
            *static_cast<FString*>(Value) = FString(Text.c_str());
        }
        return;
    case EPropertyKind::Struct:
        WriteStruct(Property, Json, Value, Resolver);
        return;
    case EPropertyKind::Object:
    case EPropertyKind::WeakObject:
    case EPropertyKind::Class:
        WriteReference(Property, Json, Value, Resolver);
        return;
    case EPropertyKind::Array:
        WriteArray(Property, Json, Value, Resolver);
        return;
    default:
        Json.Fail("\"" + Property.GetName().ToStd() + "\" is a delegate: it is bound, not written");
    }
}

void FPropertyValue::WriteStruct(const FProperty& Property, const FJsonCursor& Json, void* Value,
                                 const FObjectResolver& Resolver)
{
    const UScriptStruct* Struct = Property.Struct;
    if (!Struct)
    {
        Json.Fail("this structure cannot be written");
    }
    const TArray<FProperty*>& Fields = Struct->GetOwnProperties();
    // Values are matched to fields by position: [1, 2, 3] fills the first, second and third field.
    // The count must be exact, so a short array cannot leave a field unset.
    if (Json.IsArray() && IsNumberStruct(Struct))
    {
        const std::vector<FJsonCursor> Elements = Json.Elements();
        if (Elements.size() != static_cast<size_t>(Fields.Num()))
        {
            Json.Fail("must be an array of " + std::to_string(Fields.Num()) + " numbers");
        }
        for (int32 Index = 0; Index < Fields.Num(); ++Index)
        {
            // A null Value is passed on as null; adding the field's offset to it would give an
            // address that Store takes for a real one.
            Write(*Fields[Index], Elements[Index], Value ? Fields[Index]->ContainerPtrToValuePtr(Value) : nullptr, Resolver);
        }
        return;
    }
    if (!Json.IsObject())
    {
        Json.Fail("must be " + DescribeKind(Property));
    }
    // Fields that the JSON does not name keep their present values, so an object can change part
    // of a structure.
    for (const auto& [Key, FieldJson] : Json.Members())
    {
        const FProperty* Field = Struct->FindPropertyByName(FName(Key.c_str()));
        if (!Field)
        {
            FieldJson.Fail("unknown field \"" + Key + "\" of " + Struct->GetName().ToStd());
        }
        Write(*Field, FieldJson, Value ? Field->ContainerPtrToValuePtr(Value) : nullptr, Resolver);
    }
}

void FPropertyValue::WriteReference(const FProperty& Property, const FJsonCursor& Json, void* Value,
                                    const FObjectResolver& Resolver)
{
    UObject* Object = nullptr;
    // JSON null clears the reference and needs no resolver.
    if (!Json.IsNull())
    {
        // Without a resolver each name fails with the message given here, while null is still
        // accepted.
        const FResolvedObject Resolved = Resolver ? Resolver(Json.Name()) : FResolvedObject{false, nullptr, "nothing is named here"};
        if (!Resolved.bFound)
        {
            Json.Fail(Resolved.Problem);
        }
        Object = Resolved.Object;
    }
    // A class property has to be given a class, not an instance of one, and it must be MetaClass
    // or derive from it. When MetaClass is null, any class will do. A null Object skips both type
    // checks.
    if (Object && Property.Kind == EPropertyKind::Class)
    {
        const UClass* Class = Object->IsA(UClass::StaticClass()) ? static_cast<const UClass*>(Object) : nullptr;
        if (!Class || (Property.MetaClass && !Class->IsChildOf(Property.MetaClass)))
        {
            Json.Fail("\"" + Json.String() + "\" is not a class of " +
                      (Property.MetaClass ? Property.MetaClass->GetName().ToStd() : std::string("any kind")));
        }
    }
    else if (Object && Property.PropertyClass && !Object->IsA(Property.PropertyClass))
    {
        Json.Fail("\"" + Json.String() + "\" is not a " + Property.PropertyClass->GetName().ToStd());
    }
    if (!Value)
    {
        return;
    }
    // A weak reference has its own representation and is assigned through its type; object and
    // class properties both hold a plain pointer.
    if (Property.Kind == EPropertyKind::WeakObject)
    {
        *static_cast<FWeakObjectPtr*>(Value) = Object;
    }
    else
    {
        *static_cast<UObject**>(Value) = Object;
    }
}

void FPropertyValue::WriteArray(const FProperty& Property, const FJsonCursor& Json, void* Value,
                                const FObjectResolver& Resolver)
{
    const std::vector<FJsonCursor> Elements = Json.Elements();
    if (!Property.Inner || !Property.ArrayOps)
    {
        Json.Fail("this array cannot be written");
    }
    constexpr size_t MaxElements = 100000; // far beyond any stage; keeps a corrupted count from exhausting memory
    // Tested before the resize, so that an oversized list fails before memory is taken for it.
    if (Elements.size() > MaxElements)
    {
        Json.Fail("has more than " + std::to_string(MaxElements) + " elements");
    }
    if (Value)
    {
        // The array takes the length of the JSON list, so writing replaces the old contents rather
        // than adding to them.
        Property.ArrayOps->Resize(Value, static_cast<int32>(Elements.size()));
    }
    // Fetched after the resize, which may move the elements. Nested writes resize only the storage
    // of inner arrays, so this address holds for the whole loop.
    uint8* Data = Value ? static_cast<uint8*>(Property.ArrayOps->GetData(Value)) : nullptr;
    for (size_t Index = 0; Index < Elements.size(); ++Index)
    {
        // Elements lie ElementSize bytes apart: with a size of 12, element 2 starts at byte 24.
        Write(*Property.Inner, Elements[Index], Data ? Data + Index * Property.Inner->ElementSize : nullptr, Resolver);
    }
}

// Value must not be null here, unlike in Write, as there is no check-only form of reading.
nlohmann::ordered_json FPropertyValue::Read(const FProperty& Property, const void* Value, const FObjectNamer& Namer)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Bool:
        return *static_cast<const bool*>(Value);
    case EPropertyKind::Byte:
    {
        const uint8 Byte = *static_cast<const uint8*>(Value);
        // A byte past the end of the table, such as 7, is given as a number, which Write accepts
        // back.
        if (IsMovementMode(Property) && Byte < std::size(MovementModeNames))
        {
            return MovementModeNames[Byte];
        }
        return Byte;
    }
    case EPropertyKind::Int:
        return *static_cast<const int32*>(Value);
    case EPropertyKind::Int64:
        return *static_cast<const int64*>(Value);
    case EPropertyKind::Float:
        return FloatForJson(*static_cast<const float*>(Value));
    case EPropertyKind::Double:
        return *static_cast<const double*>(Value);
    case EPropertyKind::Name:
        return static_cast<const FName*>(Value)->ToString().ToStd();
    case EPropertyKind::Str:
        return static_cast<const FString*>(Value)->ToStd();
    case EPropertyKind::Struct:
        return ReadStruct(Property, Value, Namer);
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    {
        const UObject* Object = *static_cast<const UObject* const*>(Value);
        // A null reference becomes JSON null without calling Namer, and WriteReference turns it
        // back into a null reference.
        return Object ? nlohmann::ordered_json(Namer(Object)) : nlohmann::ordered_json();
    }
    case EPropertyKind::WeakObject:
    {
        // Get gives null once the object is gone, so a stale weak reference reads the same as an
        // empty one.
        const UObject* Object = static_cast<const FWeakObjectPtr*>(Value)->Get();
        return Object ? nlohmann::ordered_json(Namer(Object)) : nlohmann::ordered_json();
    }
    case EPropertyKind::Array:
    {
        nlohmann::ordered_json Array = nlohmann::ordered_json::array();
        // An array without element information reads as an empty list, whereas WriteArray fails
        // for it.
        if (Property.Inner && Property.ArrayOps)
        {
            // GetData takes a pointer to non-const; the elements are only read through it.
            void* Mutable = const_cast<void*>(Value);
            const int32 Num = Property.ArrayOps->Num(Value);
            const uint8* Data = static_cast<const uint8*>(Property.ArrayOps->GetData(Mutable));
            for (int32 Index = 0; Index < Num; ++Index)
            {
                Array.push_back(Read(*Property.Inner, Data + Index * Property.Inner->ElementSize, Namer));
            }
        }
        return Array;
    }
    default:
        // Delegates end up here and read as JSON null.
        return nullptr;
    }
}

nlohmann::ordered_json FPropertyValue::ReadStruct(const FProperty& Property, const void* Value, const FObjectNamer& Namer)
{
    const UScriptStruct* Struct = Property.Struct;
    if (!Struct)
    {
        return nullptr;
    }
    // The same test as in WriteStruct, so a structure read as an array can be written back from
    // it.
    const bool bArray = IsNumberStruct(Struct);
    nlohmann::ordered_json Json = bArray ? nlohmann::ordered_json::array() : nlohmann::ordered_json::object();
    for (const FProperty* Field : Struct->GetOwnProperties())
    {
        nlohmann::ordered_json FieldValue = Read(*Field, Field->ContainerPtrToValuePtr(Value), Namer);
        if (bArray)
        {
            Json.push_back(std::move(FieldValue));
        }
        else
        {
            // ordered_json keeps insertion order, so the members appear in the order of the
            // structure's fields.
            Json[Field->GetName().ToStd()] = std::move(FieldValue);
        }
    }
    return Json;
}
