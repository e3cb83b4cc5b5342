#include "Play/EventRecorder.h"

#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/UObjectArray.h"

namespace
{
bool IsContentBody(const UFunction* Function)
{
    const UObject* Outer = Function->GetOuter();
    return Outer && Outer->IsA(UClass::StaticClass()) &&
           static_cast<const UClass*>(Outer)->HasAnyClassFlags(CLASS_CompiledFromBlueprint);
}

/** Events that content implements, and those with a native body where content gives its own. Every actor's own
 *  start and frame, and the engine's questions to the game mode, are recorded only where content implements
 *  them: the trace would hold little else. */
bool IsRecorded(const UFunction* Function)
{
    static const FName BeginPlay("ReceiveBeginPlay");
    static const FName Tick("ReceiveTick");
    if (!Function->HasAnyFunctionFlags(FUNC_BlueprintEvent) || Function->HasAnyFunctionFlags(FUNC_Delegate))
    {
        return false;
    }
    if (IsContentBody(Function))
    {
        return true;
    }
    return !Function->HasAnyFunctionFlags(FUNC_Native) && Function->GetFName() != BeginPlay && Function->GetFName() != Tick;
}
} // namespace

FEventRecorder::FEventRecorder(FObserver InObserver, const std::vector<const UClass*>& ContentClasses)
    : Observer(static_cast<FObserver&&>(InObserver))
{
    // Every compiled-in type first, so that classes the game makes later in the run are covered too.
    for (const FCompiledInPackage& Package : FCompiledInRegistry::Get().GetPackages())
    {
        FCompiledInRegistry::Get().ConstructPackageTypes(Package.PackageName);
    }
    std::vector<UFunction*> Events;
    FUObjectArray::Get().ForEachObject([&](UObject* Object) {
        if (Object->IsA(UFunction::StaticClass()))
        {
            auto* Function = static_cast<UFunction*>(Object);
            if (!IsContentBody(Function) && IsRecorded(Function))
            {
                Events.push_back(Function);
            }
        }
    });
    for (const UClass* Class : ContentClasses)
    {
        for (UFunction* Function : Class->GetOwnFunctions())
        {
            if (IsRecorded(Function))
            {
                Events.push_back(Function);
            }
        }
    }
    for (UFunction* Function : Events)
    {
        Wrap(Function);
    }
}

FEventRecorder::~FEventRecorder()
{
    for (FWrapped& Entry : Wrapped)
    {
        Entry.Function->ScriptBody = static_cast<FScriptFunctionBody&&>(Entry.Previous);
    }
}

void FEventRecorder::Wrap(UFunction* Function)
{
    Wrapped.push_back({Function, Function->ScriptBody});
    FScriptFunctionBody Previous = Function->ScriptBody;
    Function->ScriptBody = [this, Function, Previous](UObject* Context, void* Parms) {
        Observer(Context, Function, Parms);
        if (Previous)
        {
            Previous(Context, Parms);
        }
        else if (Function->Func)
        {
            Function->Func(Context, Parms);
        }
    };
}
