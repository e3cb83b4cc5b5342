#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"

#include <cstring>

void FMulticastScriptDelegate::AddUnique(UObject* Object, FName FunctionName)
{
    if (!Object || Contains(Object, FunctionName))
    {
        return;
    }
    InvocationList.Add(FBinding{FWeakObjectPtr(Object), FunctionName, {}, 0});
}

void FMulticastScriptDelegate::Remove(const UObject* Object, FName FunctionName)
{
    std::erase_if(InvocationList, [&](const FBinding& Binding) {
        return !Binding.Native && Binding.Object.Get() == Object && Binding.FunctionName == FunctionName;
    });
}

void FMulticastScriptDelegate::RemoveAll(const UObject* Object)
{
    std::erase_if(InvocationList, [&](const FBinding& Binding) { return !Binding.Native && Binding.Object.Get() == Object; });
}

bool FMulticastScriptDelegate::Contains(const UObject* Object, FName FunctionName) const
{
    for (const FBinding& Binding : InvocationList)
    {
        if (!Binding.Native && Binding.Object.Get() == Object && Binding.FunctionName == FunctionName)
        {
            return true;
        }
    }
    return false;
}

int32 FMulticastScriptDelegate::AddNative(TFunction<void(void* Parms)> Callable)
{
    const int32 Handle = NextHandle++;
    InvocationList.Add(FBinding{FWeakObjectPtr(), NAME_None, static_cast<TFunction<void(void*)>&&>(Callable), Handle});
    return Handle;
}

void FMulticastScriptDelegate::RemoveNative(int32 Handle)
{
    std::erase_if(InvocationList, [Handle](const FBinding& Binding) { return Binding.Native && Binding.Handle == Handle; });
}

bool FMulticastScriptDelegate::IsBound() const
{
    for (const FBinding& Binding : InvocationList)
    {
        if (Binding.Native || Binding.Object.IsValid())
        {
            return true;
        }
    }
    return false;
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms) const
{
    const TArray<FBinding> Snapshot = InvocationList; // handlers may change the list while it runs
    for (const FBinding& Binding : Snapshot)
    {
        if (Binding.Native)
        {
            Binding.Native(Parms);
            continue;
        }
        if (UObject* Object = Binding.Object.Get())
        {
            if (UFunction* Function = Object->FindFunction(Binding.FunctionName))
            {
                Object->ProcessEvent(Function, Parms);
            }
        }
    }
}

namespace UE::Delegates
{
FName GetTrimmedMemberFunctionName(const char* QualifiedName)
{
    const char* Separator = std::strrchr(QualifiedName, ':');
    return FName(Separator ? Separator + 1 : QualifiedName);
}
} // namespace UE::Delegates
