/*
 * Builds engine objects from content JSON: input actions, mapping contexts, materials and
 * generated classes with their defaults, bindings and events. New objects are registered by name
 * in the shared Names map, and later entries reach them through Resolve, which falls back to
 * native classes. Order therefore matters: a reference checked during loading finds only what is
 * registered by then. Errors go through the cursor's Fail, which does not return, so the code
 * after a check can rely on it.
 */
#include "Content/ContentLibrary.h"

#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "Materials/MaterialInstance.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <utility>

namespace
{
// The names content files use; Boolean is written as Digital. A new value type needs an entry here
// to be loadable.
const std::pair<const char*, EInputActionValueType> ValueTypes[] = {
    {"Digital", EInputActionValueType::Boolean},
    {"Axis1D", EInputActionValueType::Axis1D},
    {"Axis2D", EInputActionValueType::Axis2D},
    {"Axis3D", EInputActionValueType::Axis3D},
};

// Each name stands for a single flag, so one binding cannot ask for a combination of events.
const std::pair<const char*, ETriggerEvent> TriggerEvents[] = {
    {"Triggered", ETriggerEvent::Triggered}, {"Started", ETriggerEvent::Started},
    {"Ongoing", ETriggerEvent::Ongoing},     {"Canceled", ETriggerEvent::Canceled},
    {"Completed", ETriggerEvent::Completed},
};

// Returns the value paired with the exact, case-sensitive text. The array's length is deduced, so
// a longer table needs no change here.
template <typename T, size_t N>
T Choose(const FJsonCursor& Json, const std::pair<const char*, T> (&Choices)[N], const char* What)
{
    const std::string Text = Json.String();
    std::string Known;
    for (const auto& [Name, Value] : Choices)
    {
        if (Text == Name)
        {
            return Value;
        }
        // Rejected names are gathered along the way, so the list in the error message is complete
        // once the loop ends without a match.
        Known += Known.empty() ? Name : std::string(", ") + Name;
    }
    Json.Fail("unknown " + std::string(What) + " \"" + Text + "\" (known: " + Known + ")");
}

// The JSON gives only a name, so the object keeps its class defaults: Negate flips all three
// components and SwizzleAxis swaps X and Y.
UInputModifier* MakeModifier(const FJsonCursor& Json)
{
    const std::string Name = Json.String();
    if (Name == "Negate")
    {
        return NewObject<UInputModifierNegate>();
    }
    if (Name == "SwizzleAxis")
    {
        return NewObject<UInputModifierSwizzleAxis>();
    }
    Json.Fail("unknown modifier \"" + Name + "\" (known: Negate, SwizzleAxis)");
}

// As with modifiers, only the kind can be chosen; the actuation threshold stays at its default of
// 0.5. A new kind needs a branch and a place in the message.
UInputTrigger* MakeTrigger(const FJsonCursor& Json)
{
    const std::string Name = Json.String();
    if (Name == "Down")
    {
        return NewObject<UInputTriggerDown>();
    }
    if (Name == "Pressed")
    {
        return NewObject<UInputTriggerPressed>();
    }
    if (Name == "Released")
    {
        return NewObject<UInputTriggerReleased>();
    }
    Json.Fail("unknown trigger \"" + Name + "\" (known: Down, Pressed, Released)");
}
} // namespace

// The map is held by shared_ptr because resolvers handed out by GetResolver share it.
FContentLibrary::FContentLibrary() : Names(std::make_shared<std::map<std::string, UObject*>>())
{
}

void FContentLibrary::LoadFile(const std::string& Path)
{
    Load(FJsonCursor::LoadFile(Path));
}

void FContentLibrary::Load(const FJsonCursor& Root)
{
    // Sections may be absent, but their order is fixed: contexts look up actions, and classes may
    // refer to everything before them. Names persist between calls, so a later file can refer to
    // an earlier one's objects.
    Root.ExpectObject({"inputActions", "mappingContexts", "materials", "classes"});
    if (const auto List = Root.Find("inputActions"))
    {
        LoadInputActions(*List);
    }
    if (const auto List = Root.Find("mappingContexts"))
    {
        LoadMappingContexts(*List);
    }
    if (const auto List = Root.Find("materials"))
    {
        LoadMaterials(*List);
    }
    if (const auto List = Root.Find("classes"))
    {
        LoadClasses(*List);
    }
}

void FContentLibrary::AddName(const FJsonCursor& NameJson, UObject* Object)
{
    const std::string Name = NameJson.Name();
    // Assets, content classes and native classes share one set of names, because Resolve is given
    // a name without its kind. An action and a material cannot both be called Fire.
    if (Names->count(Name) || FCompiledInRegistry::Get().ConstructClass(FString(Name.c_str())))
    {
        NameJson.Fail("the name \"" + Name + "\" is already taken");
    }
    (*Names)[Name] = Object;
}

template <typename T>
T* FContentLibrary::RequireAsset(const FJsonCursor& Json) const
{
    const FResolvedObject Resolved = Resolve(Json.Name());
    if (!Resolved.bFound)
    {
        Json.Fail(Resolved.Problem);
    }
    // The type test has to precede the static_cast below. A null object is refused with the same
    // message, and an object of a class derived from T passes.
    if (!Resolved.Object || !Resolved.Object->IsA(T::StaticClass()))
    {
        Json.Fail("\"" + Json.String() + "\" is not a " + T::StaticClass()->GetName().ToStd());
    }
    return static_cast<T*>(Resolved.Object);
}

void FContentLibrary::LoadInputActions(const FJsonCursor& List)
{
    for (const FJsonCursor& Json : List.Elements())
    {
        Json.ExpectObject({"name", "valueType"});
        UInputAction* Action = NewObject<UInputAction>(nullptr, nullptr, FName(Json.Member("name").Name().c_str()));
        Action->ValueType = Choose(Json.Member("valueType"), ValueTypes, "value type");
        AddName(Json.Member("name"), Action);
    }
}

void FContentLibrary::LoadMappingContexts(const FJsonCursor& List)
{
    for (const FJsonCursor& Json : List.Elements())
    {
        Json.ExpectObject({"name", "mappings"});
        auto* Context = NewObject<UInputMappingContext>(nullptr, nullptr, FName(Json.Member("name").Name().c_str()));
        for (const FJsonCursor& MappingJson : Json.Member("mappings").Elements())
        {
            MappingJson.ExpectObject({"action", "key", "modifiers", "triggers"});
            const UInputAction* Action = RequireAsset<UInputAction>(MappingJson.Member("action"));
            const FJsonCursor KeyJson = MappingJson.Member("key");
            const FKey Key = EKeys::GetKeyByName(FName(KeyJson.Name().c_str()));
            // Testing the key now makes a misspelt name fail at load instead of leaving a mapping
            // without a valid key.
            if (!Key.IsValid())
            {
                KeyJson.Fail("unknown key name \"" + KeyJson.String() + "\"");
            }
            // This reference points into the context's array and holds only until the next MapKey,
            // so the modifiers and triggers are added within the same iteration.
            FEnhancedActionKeyMapping& Mapping = Context->MapKey(Action, Key);
            if (const auto Modifiers = MappingJson.Find("modifiers"))
            {
                for (const FJsonCursor& ModifierJson : Modifiers->Elements())
                {
                    Mapping.Modifiers.Add(MakeModifier(ModifierJson));
                }
            }
            if (const auto Triggers = MappingJson.Find("triggers"))
            {
                for (const FJsonCursor& TriggerJson : Triggers->Elements())
                {
                    Mapping.Triggers.Add(MakeTrigger(TriggerJson));
                }
            }
        }
        // The context is registered after its mappings, so one that fails midway never becomes
        // visible under its name.
        AddName(Json.Member("name"), Context);
    }
}

void FContentLibrary::LoadMaterials(const FJsonCursor& List)
{
    for (const FJsonCursor& Json : List.Elements())
    {
        Json.ExpectObject({"name"});
        const FJsonCursor NameJson = Json.Member("name");
        AddName(NameJson, NewObject<UMaterialInstance>(nullptr, nullptr, FName(NameJson.Name().c_str())));
    }
}

void FContentLibrary::LoadClasses(const FJsonCursor& List)
{
    // Classes load in file order, so a content parent must stand before its children or come from
    // an earlier load.
    for (const FJsonCursor& Json : List.Elements())
    {
        LoadClass(Json);
    }
}

void FContentLibrary::LoadClass(const FJsonCursor& Json)
{
    Json.ExpectObject({"name", "parent", "tick", "properties", "inputBindings", "events"});
    const FJsonCursor NameJson = Json.Member("name");
    UClass* Parent = RequireClass(Json.Member("parent"), UObject::StaticClass());
    auto Content = std::make_unique<FContentClass>();
    Content->Name = NameJson.Name();
    Content->Class = UBlueprintGeneratedClass::Create(FName(Content->Name.c_str()), Parent);
    // Registered before the properties are read, so the class's own defaults can refer to it by
    // name. The parent was resolved earlier, so a class cannot name itself as parent.
    AddName(NameJson, Content->Class);
    // The file's own value wins, then that of a content parent, then false. A child that omits
    // tick under a ticking content parent ticks; under a native parent it does not, whatever that
    // parent's own settings.
    if (const auto Tick = Json.Find("tick"))
    {
        Content->bTick = Tick->Bool();
    }
    else if (const FContentClass* ParentContent = FindContentClass(Parent))
    {
        Content->bTick = ParentContent->bTick;
    }
    if (const auto Properties = Json.Find("properties"))
    {
        SetClassDefaults(*Content, *Properties);
    }
    if (const auto Bindings = Json.Find("inputBindings"))
    {
        LoadInputBindings(*Content, *Bindings);
    }
    if (const auto Events = Json.Find("events"))
    {
        for (const FJsonCursor& EventJson : Events->Elements())
        {
            // The body is empty: the runner records every event raised, with a body or without.
            if (!Content->Class->ImplementEvent(FName(EventJson.Name().c_str()), [](UObject*, void*) {}))
            {
                EventJson.Fail("\"" + Parent->GetName().ToStd() + "\" declares no event \"" + EventJson.String() + "\"");
            }
        }
    }
    // Added last, so FindContentClass sees only classes that loaded completely. The entries are
    // held by unique_ptr, so pointers to them survive growth of the vector.
    Classes.push_back(std::move(Content));
}

void FContentLibrary::LoadInputBindings(FContentClass& Content, const FJsonCursor& List) const
{
    for (const FJsonCursor& Json : List.Elements())
    {
        Json.ExpectObject({"action", "trigger", "function"});
        FContentClass::FInputBinding Binding;
        Binding.Action = RequireAsset<UInputAction>(Json.Member("action"));
        Binding.TriggerEvent = Choose(Json.Member("trigger"), TriggerEvents, "trigger event");
        const FJsonCursor FunctionJson = Json.Member("function");
        Binding.Function = FName(FunctionJson.Name().c_str());
        // The function is looked up now only to check it; the binding stores its name.
        const UFunction* Function = Content.Class->FindFunctionByName(Binding.Function);
        if (!Function)
        {
            FunctionJson.Fail("\"" + Content.Name + "\" has no function \"" + FunctionJson.String() + "\"");
        }
        // A binding has nowhere to keep arguments, so a function that expects a parameter block is
        // refused.
        if (Function->ParmsSize != 0)
        {
            FunctionJson.Fail("an input binding calls a function without parameters");
        }
        Content.InputBindings.push_back(Binding);
    }
}

void FContentLibrary::SetClassDefaults(FContentClass& Content, const FJsonCursor& Properties) const
{
    // A first pass with no target object, so an unknown property name fails before the first
    // default is set.
    WriteProperties(Content.Class, Properties, nullptr);
    const FObjectResolver Resolver = GetResolver();
    for (const auto& [Key, ValueJson] : Properties.Members())
    {
        // The value and the resolver are captured by copy, so the setter does not depend on this
        // loop's variables. Object names are resolved when the setter runs, not when it is
        // recorded.
        Content.Class->SetPropertyDefault(FName(Key.c_str()), [ValueJson, Resolver](const FProperty& Property, void* Value) {
            FPropertyValue::Write(Property, ValueJson, Value, Resolver);
        });
    }
}

// Writes the properties into Target, which must be an instance of Class because the addresses come
// from that class's properties. They are written one at a time, so a failure leaves the earlier
// ones in place.
void FContentLibrary::WriteProperties(UClass* Class, const FJsonCursor& Properties, UObject* Target) const
{
    const FObjectResolver Resolver = GetResolver();
    for (const auto& [Key, ValueJson] : Properties.Members())
    {
        const FProperty* Property = Class->FindPropertyByName(FName(Key.c_str()));
        if (!Property)
        {
            ValueJson.Fail("\"" + Class->GetName().ToStd() + "\" has no property \"" + Key + "\"");
        }
        // Without a target, Write is still called but with a null destination; SetClassDefaults
        // uses this for its first pass.
        FPropertyValue::Write(*Property, ValueJson, Target ? Property->ContainerPtrToValuePtr(Target) : nullptr, Resolver);
    }
}

// Sets defaults on content classes that are already loaded, keyed by class name, and touches only
// the properties listed.
void FContentLibrary::ApplyDefaults(const FJsonCursor& Defaults)
{
    for (const auto& [ClassName, Properties] : Defaults.Members())
    {
        UClass* Class = FindClass(ClassName);
        FContentClass* Content = nullptr;
        for (const auto& Candidate : Classes)
        {
            Content = Candidate->Class == Class ? Candidate.get() : Content;
        }
        if (!Content)
        {
            // A class that was found by name but is not in Classes must be native, which selects
            // the first message.
            Properties.Fail(Class ? "\"" + ClassName + "\" is a native class: defaults apply to content classes"
                                  : "no content class named \"" + ClassName + "\"");
        }
        Properties.ExpectAnyObject();
        SetClassDefaults(*Content, Properties);
    }
}

FResolvedObject FContentLibrary::Resolve(const std::string& Name) const
{
    return GetResolver()(Name);
}

FObjectResolver FContentLibrary::GetResolver() const
{
    // Copying the shared_ptr keeps the map alive beyond the library and lets the resolver see
    // names added after it was made.
    return [Names = Names](const std::string& Name) -> FResolvedObject {
        if (const auto Found = Names->find(Name); Found != Names->end())
        {
            return {true, Found->second, ""};
        }
        if (UClass* Native = FCompiledInRegistry::Get().ConstructClass(FString(Name.c_str())))
        {
            return {true, Native, ""};
        }
        return {false, nullptr, "no asset or class named \"" + Name + "\""};
    };
}

UClass* FContentLibrary::FindClass(const std::string& Name) const
{
    const FResolvedObject Resolved = Resolve(Name);
    // An unknown name and the name of something that is not a class both give null, so
    // RequireClass reports an input action's name as no class.
    return Resolved.Object && Resolved.Object->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Resolved.Object) : nullptr;
}

UClass* FContentLibrary::RequireClass(const FJsonCursor& Json, UClass* Base) const
{
    const std::string Name = Json.Name();
    UClass* Class = FindClass(Name);
    if (!Class)
    {
        Json.Fail("no class named \"" + Name + "\"");
    }
    // A null Base skips the ancestry test and accepts whatever class was found.
    if (Base && !Class->IsChildOf(Base))
    {
        Json.Fail("\"" + Name + "\" is not a class of " + Base->GetName().ToStd());
    }
    return Class;
}

// Matches the exact class only; a native class, or one still being loaded, gives null.
const FContentClass* FContentLibrary::FindContentClass(const UClass* Class) const
{
    for (const auto& Content : Classes)
    {
        if (Content->Class == Class)
        {
            return Content.get();
        }
    }
    return nullptr;
}

const FContentClass* FContentLibrary::FindNearestContentClass(const UClass* Class) const
{
    // The walk starts at the class itself and climbs through its parents, so the most derived
    // content class wins. It ends in null when the chain has none, or when Class is null.
    for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
    {
        if (const FContentClass* Content = FindContentClass(Current))
        {
            return Content;
        }
    }
    return nullptr;
}

std::vector<const UClass*> FContentLibrary::GetContentClasses() const
{
    std::vector<const UClass*> Result;
    // The result is in load order, which puts a content parent ahead of its children.
    for (const auto& Content : Classes)
    {
        Result.push_back(Content->Class);
    }
    return Result;
}
