/*
 * Turns dotted text into a list of steps and later walks those steps through a live object to the
 * address of a value. Parse works on types alone and fails through the JSON cursor, while Find
 * works on memory and reports trouble as text in its result. Both carry the last property reached,
 * because its kind decides how the next part is read: as an element index, a field name, or a name
 * in a referred object.
 */
#include "Content/PropertyPath.h"

#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/Object.h"
#include "UObject/Property.h"
#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtr.h"

#include <charconv>
#include <sstream>

namespace
{
// Keeps empty parts, so that Parse can refuse them: "A..B" gives "A", "", "B". Empty text gives no
// parts.
std::vector<std::string> Split(const std::string& Text)
{
    std::vector<std::string> Parts;
    std::stringstream Stream(Text);
    std::string Part;
    while (std::getline(Stream, Part, '.'))
    {
        Parts.push_back(Part);
    }
    // getline yields nothing after a final dot, so "A." would otherwise pass as "A".
    if (!Text.empty() && Text.back() == '.')
    {
        Parts.emplace_back();
    }
    return Parts;
}

// from_chars stops at the first character that is not a digit, so the end pointer is compared to
// refuse "1x". Negative numbers are refused because -1 marks a name step.
bool ParseIndex(const std::string& Text, int32& OutIndex)
{
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), OutIndex);
    return Result.ec == std::errc() && Result.ptr == Text.data() + Text.size() && OutIndex >= 0;
}

// Null means that no name can follow. Arrays give null too, as Parse handles their elements before
// it looks at this result.
const UStruct* StructInside(const FProperty& Property)
{
    if (Property.Kind == EPropertyKind::Struct)
    {
        return Property.Struct;
    }
    if (Property.Kind == EPropertyKind::Object || Property.Kind == EPropertyKind::WeakObject)
    {
        return Property.PropertyClass;
    }
    return nullptr;
}
} // namespace

const FProperty* FPropertyPath::FindOnStructOrSubclass(const UStruct* Struct, const std::string& Name)
{
    const FName PropertyName(Name.c_str());
    if (const FProperty* Property = Struct->FindPropertyByName(PropertyName))
    {
        return Property;
    }
    // Only a class goes on to the subclass search; a plain structure is held by value, so its
    // declared type is all there is.
    if (!Struct->IsA(UClass::StaticClass()))
    {
        return nullptr;
    }
    // A reference declared as a base class may hold an object of a subclass that has the property; the game's
    // classes are made on first use, so every one is made before they are searched.
    for (const FCompiledInPackage& Package : FCompiledInRegistry::Get().GetPackages())
    {
        FCompiledInRegistry::Get().ConstructPackageTypes(Package.PackageName);
    }
    const FProperty* Found = nullptr;
    FUObjectArray::Get().ForEachObject([&](UObject* Object) {
        // The first class in the array's order that has the name decides the type against which
        // the rest of the path is checked.
        if (!Found && Object->IsA(UClass::StaticClass()) && static_cast<UClass*>(Object)->IsChildOf(static_cast<const UClass*>(Struct)))
        {
            Found = static_cast<UClass*>(Object)->FindPropertyByName(PropertyName);
        }
    });
    return Found;
}

FPropertyPath FPropertyPath::Parse(const UStruct* Class, const std::string& Text, const FJsonCursor& Json)
{
    FPropertyPath Path;
    Path.Text = Text;
    const UStruct* Current = Class;
    const FProperty* Last = nullptr;
    for (const std::string& Part : Split(Text))
    {
        int32 Index = -1;
        if (Last && Last->Kind == EPropertyKind::Array)
        {
            // "TeamScores.1" becomes the steps {"TeamScores", -1} and {"", 1}. Only the form of
            // the index is checked here, since the length is known only once there is an object.
            if (!ParseIndex(Part, Index))
            {
                Json.Fail("\"" + Last->GetName().ToStd() + "\" is an array: \"" + Part + "\" must be an element's index");
            }
            Path.Steps.push_back({"", Index});
            // The element's own property becomes the last one, so an array of arrays expects
            // another index next.
            Last = Last->Inner;
            Current = Last ? StructInside(*Last) : nullptr;
            continue;
        }
        if (!Current)
        {
            Json.Fail("\"" + Text + "\" goes on past a value that has no properties");
        }
        const FProperty* Property = Part.empty() ? nullptr : FindOnStructOrSubclass(Current, Part);
        // The lines below use Property unchecked and so rely on Fail not returning.
        if (!Property)
        {
            Json.Fail("\"" + Current->GetName().ToStd() + "\" has no property \"" + Part + "\"");
        }
        Path.Steps.push_back({Part, -1});
        Last = Property;
        Current = StructInside(*Property);
    }
    if (!Last)
    {
        Json.Fail("an empty property path");
    }
    Path.Leaf = Last;
    return Path;
}

// Container holds the address of the value that Last describes, or the object itself before the
// first step. A null object ends at the first step with a Problem. The resulting Value points into
// live memory, so it must not be kept across a resize of an array on the path.
FPropertyPath::FTarget FPropertyPath::Find(UObject* Object) const
{
    FTarget Target;
    const UStruct* Struct = Object ? Object->GetClass() : nullptr;
    void* Container = Object;
    const FProperty* Last = nullptr;
    std::string Walked;
    for (const FStep& Step : Steps)
    {
        if (Step.Index >= 0)
        {
            const int32 Num = Last->ArrayOps->Num(Container);
            if (Step.Index >= Num)
            {
                Target.Problem = Walked + " has " + std::to_string(Num) + " elements, none at " + std::to_string(Step.Index);
                return Target;
            }
            Container = static_cast<uint8*>(Last->ArrayOps->GetData(Container)) + Step.Index * Last->Inner->ElementSize;
            Last = Last->Inner;
        }
        else
        {
            // A reference is followed only when a name comes after it; a path that ends on a
            // reference yields the slot that holds it, not the object.
            if (Last && (Last->Kind == EPropertyKind::Object || Last->Kind == EPropertyKind::WeakObject))
            {
                UObject* Referred = Last->Kind == EPropertyKind::Object ? *static_cast<UObject**>(Container)
                                                                         : static_cast<FWeakObjectPtr*>(Container)->Get();
                if (!Referred)
                {
                    Target.Problem = Walked + " refers to no object";
                    return Target;
                }
                // The lookup uses the object's actual class, so a subclass property accepted by
                // Parse is found here only if this object has it.
                Struct = Referred->GetClass();
                Container = Referred;
            }
            else if (Last)
            {
                Struct = Last->Struct;
            }
            const FProperty* Property = Struct ? Struct->FindPropertyByName(FName(Step.Name.c_str())) : nullptr;
            if (!Property)
            {
                Target.Problem = (Struct ? Struct->GetName().ToStd() : Walked) + " has no property \"" + Step.Name + "\"";
                return Target;
            }
            Container = Property->ContainerPtrToValuePtr(Container);
            Last = Property;
        }
        Walked += Walked.empty() ? Step.Name : "." + (Step.Index >= 0 ? std::to_string(Step.Index) : Step.Name);
    }
    Target.Property = Last;
    Target.Value = Container;
    return Target;
}
