/*
 * Keeps and runs the list of handlers behind a multicast delegate. An entry is either a weakly
 * held object with its reflected function or a native callable, and a set Native member tells the
 * two apart. Reflected functions are looked up and checked once, at binding, so a broadcast only
 * has to test that the object still exists. Entries of vanished objects stay in the list until
 * they are removed or the list is cleared.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"

#include <cstdio>
#include <cstring>

bool FMulticastScriptDelegate::AddUnique(UObject* Object, FName FunctionName, const UFunction* Signature)
{
    if (!Object)
    {
        return false;
    }
    // An existing pair counts as success and skips the signature check, which it passed when first
    // bound.
    if (Contains(Object, FunctionName))
    {
        return true;
    }
    UFunction* Function = Object->FindFunction(FunctionName);
    if (!Function || !Signature || !Function->IsSignatureCompatibleWith(Signature))
    {
        std::fprintf(stderr, "Error: refused to bind %s of %s to a delegate: %s\n", *FunctionName.ToString(),
                     *Object->GetName(),
                     !Function ? "no such reflected function" : "its parameters are not the delegate's");
        return false;
    }
    InvocationList.Add(FBinding{FWeakObjectPtr(Object), FunctionName, Function, {}, 0});
    return true;
}

void FMulticastScriptDelegate::Remove(const UObject* Object, FName FunctionName)
{
    // Native entries hold no object, so without the Native test a null Object could match them.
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
    // Handles start at 1 and Clear does not reset the counter, so an old handle does not match a
    // later binding.
    const int32 Handle = NextHandle++;
    InvocationList.Add(
        FBinding{FWeakObjectPtr(), NAME_None, nullptr, static_cast<TFunction<void(void*)>&&>(Callable), Handle});
    return Handle;
}

void FMulticastScriptDelegate::RemoveNative(int32 Handle)
{
    std::erase_if(InvocationList, [Handle](const FBinding& Binding) { return Binding.Native && Binding.Handle == Handle; });
}

bool FMulticastScriptDelegate::IsBound() const
{
    // A list whose objects are all gone counts as unbound even though it is not empty.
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
        // Tested at each entry's turn, so an object destroyed by an earlier handler in this
        // broadcast is skipped.
        if (UObject* Object = Binding.Object.Get())
        {
            Object->ProcessEvent(Binding.Function, Parms);
        }
    }
}

namespace UE::Delegates
{
FName GetTrimmedMemberFunctionName(const char* QualifiedName)
{
    // The last colon counts, so nested scopes are dropped too: "&A::B::OnHit" gives "OnHit".
    const char* Separator = std::strrchr(QualifiedName, ':');
    return FName(Separator ? Separator + 1 : QualifiedName);
}
} // namespace UE::Delegates
