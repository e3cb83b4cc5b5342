#pragma once

#include "Templates/Function.h"
#include "UObject/Struct.h"

/** A native function: the object it runs on and its parameter block. */
using FNativeFuncPtr = void (*)(UObject* Context, void* Parms);
/** A function body supplied by content, run with the object and the parameter block. */
using FScriptFunctionBody = TFunction<void(UObject* Context, void* Parms)>;

/** A reflected function: its flags, its parameters (the properties, in order) and what runs it. */
class UFunction : public UStruct
{
public:
    using Super = UStruct;
    using ThisClass = UFunction;
    static UClass* StaticClass();

    EFunctionFlags FunctionFlags = FUNC_None;
    FNativeFuncPtr Func = nullptr;   // native body (thunk), null for events without one
    FScriptFunctionBody ScriptBody;  // content's body, empty for native functions
    int32 ParmsSize = 0;             // bytes of the parameter block

    bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
    FNativeFuncPtr GetNativeFunc() const { return Func; }
    /** The function that this one overrides (a content body overriding an event), or null. */
    UFunction* GetSuperFunction() const { return static_cast<UFunction*>(SuperStruct); }
    /** The return-value property, or null. */
    FProperty* GetReturnProperty() const;
    /** True when a call with Other's parameter block reads this function's parameters right: the same
     *  parameters in the same places, of the same types and passed the same way (names may differ). */
    bool IsSignatureCompatibleWith(const UFunction* Other) const;
    /** Parameters in order, the return value included (it comes last). */
    const TArray<FProperty*>& GetParams() const { return Properties; }
};
