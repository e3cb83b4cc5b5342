#pragma once

// What the reflection tool's generated code calls: plain parameter records of classes, structures, functions
// and properties, and the routines that turn them into reflected types on first use.

#include "Containers/Array.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/ObjectInitializer.h"
#include "UObject/ObjectPtr.h"
#include "UObject/NoExportTypes.h"
#include "UObject/WeakObjectPtr.h"

#include <new>
#include <type_traits>

/** The reflected structure of an engine type that the reflection tool does not generate (FVector, ...). */
template <typename T>
struct TBaseStructure;

namespace UE::CodeGen
{
/** USTRUCTs know their structure; the engine's own value types get theirs from TBaseStructure. */
template <typename T>
UScriptStruct* GetStaticStruct()
{
    if constexpr (requires { T::StaticStruct(); })
    {
        return T::StaticStruct();
    }
    else
    {
        return TBaseStructure<T>::Get();
    }
}

template <typename ArrayType>
const FScriptArrayOps* GetArrayOps()
{
    static const FScriptArrayOps Ops{
        [](const void* Array) { return static_cast<const ArrayType*>(Array)->Num(); },
        [](void* Array, int32 NewNum) { static_cast<ArrayType*>(Array)->SetNum(NewNum); },
        [](void* Array) -> void* { return static_cast<ArrayType*>(Array)->GetData(); }};
    return &Ops;
}

/** Runs T's constructor on engine-provided memory, with the object initializer when T takes one. */
template <typename T>
void ConstructObject(void* Memory, const FObjectInitializer& ObjectInitializer)
{
    if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
    {
        new (Memory) T(ObjectInitializer);
    }
    else
    {
        new (Memory) T();
    }
}

struct FPropertyParams
{
    const char* Name;
    const char* CPPType;
    EPropertyKind Kind;
    int32 Offset;
    int32 ElementSize;
    EPropertyFlags Flags;
    const char* RepNotifyFunc;               // null without one
    UClass* (*ClassGetter)();                // object, weak object: the class referred to; class: the meta class
    UScriptStruct* (*StructGetter)();        // structures
    UFunction* (*SignatureGetter)();         // delegates
    const FScriptArrayOps* (*ArrayOpsGetter)(); // arrays
    const FPropertyParams* Inner;            // arrays: the element
};

/** A field of an engine structure that content may read and edit: no notification, class, delegate or array. */
constexpr FPropertyParams EditableField(const char* Name, const char* CPPType, EPropertyKind Kind, int32 Offset,
                                        int32 Size, UScriptStruct* (*Struct)() = nullptr)
{
    return FPropertyParams{Name, CPPType, Kind, Offset, Size, CPF_Edit | CPF_BlueprintVisible, nullptr, nullptr,
                           Struct, nullptr, nullptr, nullptr};
}

struct FFunctionParams
{
    const char* Name;
    EFunctionFlags Flags;
    FNativeFuncPtr Func;
    int32 ParmsSize;
    const FPropertyParams* Params;
    int32 NumParams;
    UObject* (*OuterGetter)(); // delegate signatures: their package; class functions: null (the class)
};

struct FClassParams
{
    UPackage* (*PackageGetter)();
    const char* RegisteredName;
    const char* ConfigName; // null: the super class's
    FClassConstructor Constructor;
    UClass* (*SuperGetter)();
    UClass* (*WithinGetter)();
    int32 Size;
    int32 Alignment;
    EClassFlags Flags;
    const FPropertyParams* Properties;
    int32 NumProperties;
    const FFunctionParams* Functions;
    int32 NumFunctions;
};

struct FStructParams
{
    UPackage* (*PackageGetter)();
    const char* Name;
    UScriptStruct* (*SuperGetter)();
    UScriptStruct::ICppStructOps* (*CreateCppStructOps)();
    const FPropertyParams* Properties;
    int32 NumProperties;
};

struct FPackageParams
{
    const char* Name;
    uint32 PackageFlags;
    UFunction* (*const* Singletons)(); // the package's delegate signatures, made with it
    int32 NumSingletons;
};

/** Each of these fills its slot once; later calls leave it as it is. */
void ConstructUClassOnce(UClass*& Slot, const FClassParams& Params);
// Inline: StaticClass() runs this on every type test, and the slot is almost always filled already.
inline void ConstructUClass(UClass*& Slot, const FClassParams& Params)
{
    if (!Slot)
    {
        ConstructUClassOnce(Slot, Params);
    }
}
void ConstructUScriptStruct(UScriptStruct*& Slot, const FStructParams& Params);
void ConstructUFunction(UFunction*& Slot, const FFunctionParams& Params, UObject* Outer = nullptr);
void ConstructUPackage(UPackage*& Slot, const FPackageParams& Params);

/** A new property from its parameters (arrays build their element too). */
FProperty* MakeProperty(const FPropertyParams& Params);
} // namespace UE::CodeGen
