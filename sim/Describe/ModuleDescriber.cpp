/*
 * Builds one JSON report on a module by constructing its package's types and then walking what the
 * engine's registries hold. Describe must construct before it reads, since the later steps work on
 * the finished class, structure and function objects. Classes and structures come from the
 * compiled-in records of the package, delegate signatures from a scan of the global object array,
 * and console variables from the console manager. Classes, structures and functions all end in
 * DescribeProperties, so a parameter is reported in the same form as a class property. The ordered
 * JSON type keeps keys as assigned, so the order of the assignments is the order of the output.
 */
#include "Describe/ModuleDescriber.h"

#include "HAL/IConsoleManager.h"
#include "Net/UnrealNetwork.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/FlagNames.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

using nlohmann::ordered_json;

namespace
{
// Starts from an explicit array because a default JSON value is null: an empty list of names must
// come out as [], not null.
ordered_json ToJson(const TArray<FString>& Names)
{
    ordered_json Array = ordered_json::array();
    for (const FString& Name : Names)
    {
        Array.push_back(Name.ToStd());
    }
    return Array;
}
} // namespace

FModuleDescriber::FModuleDescriber(FString InModuleName, FString InPackageName)
    : ModuleName(static_cast<FString&&>(InModuleName)), PackageName(static_cast<FString&&>(InPackageName))
{
}

ordered_json FModuleDescriber::Describe() const
{
    // Has to come before the sections below: the delegate scan finds nothing but objects that
    // already exist.
    FCompiledInRegistry::Get().ConstructPackageTypes(PackageName);
    ordered_json Description;
    Description["module"] = DescribeModule();
    Description["package"] = DescribePackage();
    Description["classes"] = DescribeClasses();
    Description["structs"] = DescribeStructs();
    Description["delegates"] = DescribeDelegates();
    Description["consoleVariables"] = DescribeConsoleVariables();
    return Description;
}

ordered_json FModuleDescriber::DescribeModule() const
{
    // The module may be absent. It is then described as not loaded and not a game module, with the
    // null check ahead of the call to IsGameModule.
    const IModuleInterface* Module = FModuleManager::Get().GetModule(FName(ModuleName));
    ordered_json Json;
    Json["name"] = ModuleName.ToStd();
    Json["loaded"] = Module != nullptr;
    Json["gameModule"] = Module && Module->IsGameModule();
    return Json;
}

ordered_json FModuleDescriber::DescribePackage() const
{
    const UPackage* Package = FindPackage(PackageName);
    ordered_json Json;
    Json["name"] = PackageName.ToStd();
    // A package that is not found still gives an empty flags array, so a reader of the report
    // meets the same keys and types either way.
    Json["flags"] = Package ? ToJson(FFlagNames::ForPackage(Package->GetPackageFlags())) : ordered_json::array();
    return Json;
}

ordered_json FModuleDescriber::DescribeClasses() const
{
    ordered_json Classes = ordered_json::array();
    // Without a registry entry for the package the result stays an empty array; that is not
    // treated as an error.
    if (const FCompiledInPackage* Package = FCompiledInRegistry::Get().FindPackage(PackageName))
    {
        for (const FClassRegisterCompiledInInfo& Record : Package->Classes)
        {
            Classes.push_back(DescribeClass(Record.OuterRegister()));
        }
    }
    return Classes;
}

ordered_json FModuleDescriber::DescribeStructs() const
{
    ordered_json Structs = ordered_json::array();
    if (const FCompiledInPackage* Package = FCompiledInRegistry::Get().FindPackage(PackageName))
    {
        for (const FStructRegisterCompiledInInfo& Record : Package->Structs)
        {
            const UScriptStruct* Struct = Record.OuterRegister();
            ordered_json Json;
            Json["name"] = Struct->GetName().ToStd();
            Json["properties"] = DescribeProperties(Struct);
            Structs.push_back(Json);
        }
    }
    return Structs;
}

ordered_json FModuleDescriber::DescribeDelegates() const
{
    ordered_json Delegates = ordered_json::array();
    const UPackage* Package = FindPackage(PackageName);
    // The registry's class and structure records are not used here; a signature is recognised by
    // being a function whose outer is the package itself. One that belongs to a class has that
    // class as its outer and is passed over. The type test must precede the cast, as the array
    // holds objects of other kinds too.
    FUObjectArray::Get().ForEachObject([&](UObject* Object) {
        const UFunction* Function = Object->GetOuter() == Package && Object->IsA(UFunction::StaticClass())
                                        ? static_cast<const UFunction*>(Object)
                                        : nullptr;
        if (Function && Function->HasAnyFunctionFlags(FUNC_Delegate))
        {
            Delegates.push_back(DescribeFunction(Function));
        }
    });
    return Delegates;
}

// Static because nothing here depends on the module: the variables are not filtered by who
// registered them, so the list is the console manager's whole enumeration.
ordered_json FModuleDescriber::DescribeConsoleVariables()
{
    ordered_json Variables = ordered_json::array();
    IConsoleManager::Get().ForEachConsoleVariable([&](const FString& Name, IConsoleVariable& Variable) {
        ordered_json Json;
        Json["name"] = Name.ToStd();
        Json["value"] = Variable.GetString().ToStd();
        Json["help"] = FString(Variable.GetHelp()).ToStd();
        Variables.push_back(Json);
    });
    return Variables;
}

ordered_json FModuleDescriber::DescribeClass(const UClass* Class)
{
    ordered_json Json;
    Json["name"] = Class->GetName().ToStd();
    // An empty string stands for no base class, which keeps the key present and its type a string;
    // "within" below follows the same rule.
    Json["super"] = Class->GetSuperClass() ? Class->GetSuperClass()->GetName().ToStd() : "";
    Json["within"] = Class->ClassWithin ? Class->ClassWithin->GetName().ToStd() : "";
    Json["config"] = Class->ClassConfigName.ToStd();
    Json["flags"] = ToJson(FFlagNames::ForClass(Class->ClassFlags));
    Json["properties"] = DescribeProperties(Class);
    ordered_json Functions = ordered_json::array();
    for (const UFunction* Function : Class->GetOwnFunctions())
    {
        Functions.push_back(DescribeFunction(Function));
    }
    Json["functions"] = Functions;
    Json["replicated"] = DescribeReplicated(Class);
    return Json;
}

ordered_json FModuleDescriber::DescribeReplicated(const UClass* Class)
{
    // The engine's names of the conditions, in the order of their enumerations.
    static constexpr const char* ConditionNames[] = {
        "COND_None", "COND_InitialOnly", "COND_OwnerOnly", "COND_SkipOwner", "COND_SimulatedOnly",
        "COND_AutonomousOnly", "COND_SimulatedOrPhysics", "COND_InitialOrOwner", "COND_Custom",
        "COND_ReplayOrOwner", "COND_ReplayOnly", "COND_SimulatedOnlyNoReplay", "COND_SimulatedOrPhysicsNoReplay",
        "COND_SkipReplay", "COND_Never"};
    static constexpr const char* NotifyNames[] = {"REPNOTIFY_OnChanged", "REPNOTIFY_Always"};

    ordered_json Replicated = ordered_json::array();
    for (const FLifetimeProperty& Record : GetClassLifetimeReplicatedProps(Class))
    {
        ordered_json Json;
        Json["name"] = Record.GetPropertyName().ToString().ToStd();
        Json["owner"] = Record.OwnerClassName.ToString().ToStd();
        // The condition's numeric value is used directly as the index, so 2 gives COND_OwnerOnly.
        // The table must therefore stay in step with the enumeration, and so must NotifyNames for
        // the line below.
        Json["condition"] = ConditionNames[Record.Condition];
        Json["notify"] = NotifyNames[Record.RepNotifyCondition];
        Json["pushBased"] = Record.bIsPushBased;
        Replicated.push_back(Json);
    }
    return Replicated;
}

// Takes the struct's own properties alone, so a property inherited by a class appears under the
// base that declares it. DescribeReplicated differs: its "owner" key tells which class a record
// comes from.
ordered_json FModuleDescriber::DescribeProperties(const UStruct* Struct)
{
    ordered_json Properties = ordered_json::array();
    for (const FProperty* Property : Struct->GetOwnProperties())
    {
        ordered_json Json;
        Json["name"] = Property->GetName().ToStd();
        Json["type"] = Property->CPPType.ToStd();
        Json["kind"] = Property->GetKindName();
        Json["flags"] = ToJson(FFlagNames::ForProperty(Property->PropertyFlags));
        // The key is left out when no notify function is set, so readers must test for its
        // presence rather than for an empty name.
        if (!Property->RepNotifyFunc.IsNone())
        {
            Json["repNotify"] = Property->RepNotifyFunc.ToString().ToStd();
        }
        Properties.push_back(Json);
    }
    return Properties;
}

ordered_json FModuleDescriber::DescribeFunction(const UFunction* Function)
{
    ordered_json Json;
    Json["name"] = Function->GetName().ToStd();
    Json["flags"] = ToJson(FFlagNames::ForFunction(Function->FunctionFlags));
    // A function is itself a UStruct whose properties are its parameters, which is why the same
    // routine serves here.
    Json["params"] = DescribeProperties(Function);
    return Json;
}
