#pragma once

#include "Containers/Array.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtr.h"

class UFunction;

/**
 * A dynamic multicast delegate's invocation list: objects' reflected functions, each found and checked against
 * the delegate's signature when it is bound, and native callables of the parameter block. An object that is gone
 * is skipped.
 */
class FMulticastScriptDelegate
{
public:
    /** Binds an object's reflected function once; binding the same pair again does nothing. A function that the
     *  object's class lacks, or whose parameters are not the signature's, is refused with an error: false. */
    bool AddUnique(UObject* Object, FName FunctionName, const UFunction* Signature);
    void Remove(const UObject* Object, FName FunctionName);
    void RemoveAll(const UObject* Object);
    bool Contains(const UObject* Object, FName FunctionName) const;

    /** Binds a native callable of the parameter block; the handle unbinds it. */
    int32 AddNative(TFunction<void(void* Parms)> Callable);
    void RemoveNative(int32 Handle);

    bool IsBound() const;
    void Clear() { InvocationList.Empty(); }

    /** Calls every binding, in binding order, with the parameter block. Bindings added or removed by a
     *  handler take effect from the next broadcast. */
    void ProcessMulticastDelegate(void* Parms) const;

private:
    struct FBinding
    {
        FWeakObjectPtr Object;
        FName FunctionName;
        UFunction* Function = nullptr; // the reflected function found when it was bound
        TFunction<void(void*)> Native;
        int32 Handle = 0;
    };
    TArray<FBinding> InvocationList;
    int32 NextHandle = 1;
};

/** The typed face of a dynamic multicast delegate (DelegateType, which names its signature): binding checks the
 *  handler's C++ signature as it compiles and its reflected function as it runs. */
template <typename DelegateType, typename... ParamTypes>
class TBaseDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
    template <typename UserClass>
    void __Internal_AddDynamic(UserClass* Object, void (UserClass::*)(ParamTypes...), FName FunctionName)
    {
        AddUnique(Object, FunctionName, DelegateType::StaticSignature());
    }
    template <typename UserClass>
    void __Internal_AddUniqueDynamic(UserClass* Object, void (UserClass::*)(ParamTypes...), FName FunctionName)
    {
        AddUnique(Object, FunctionName, DelegateType::StaticSignature());
    }
    template <typename UserClass>
    void __Internal_RemoveDynamic(UserClass* Object, void (UserClass::*)(ParamTypes...), FName FunctionName)
    {
        Remove(Object, FunctionName);
    }
    template <typename UserClass>
    bool __Internal_IsAlreadyBound(UserClass* Object, void (UserClass::*)(ParamTypes...), FName FunctionName) const
    {
        return Contains(Object, FunctionName);
    }
};

namespace UE::Delegates
{
/** "&AMyActor::OnHit" -> "OnHit": the name by which a bound function is found. */
FName GetTrimmedMemberFunctionName(const char* QualifiedName);
} // namespace UE::Delegates

#define AddDynamic(UserObject, FuncName) \
    __Internal_AddDynamic(UserObject, FuncName, UE::Delegates::GetTrimmedMemberFunctionName(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) \
    __Internal_AddUniqueDynamic(UserObject, FuncName, UE::Delegates::GetTrimmedMemberFunctionName(#FuncName))
#define RemoveDynamic(UserObject, FuncName) \
    __Internal_RemoveDynamic(UserObject, FuncName, UE::Delegates::GetTrimmedMemberFunctionName(#FuncName))
#define IsAlreadyBound(UserObject, FuncName) \
    __Internal_IsAlreadyBound(UserObject, FuncName, UE::Delegates::GetTrimmedMemberFunctionName(#FuncName))
