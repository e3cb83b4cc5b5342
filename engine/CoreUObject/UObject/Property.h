#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UFunction;
class UScriptStruct;

/** What a reflected property holds; names follow the engine's property classes. */
enum class EPropertyKind : uint8
{
#define ZV_KIND_ENUMERATOR(Name) Name,
    ZV_PROPERTY_KIND_LIST(ZV_KIND_ENUMERATOR)
#undef ZV_KIND_ENUMERATOR
};

/** Type-erased access to a TArray value, for array properties. */
struct FScriptArrayOps
{
    int32 (*Num)(const void* Array);
    void (*Resize)(void* Array, int32 NewNum);
    void* (*GetData)(void* Array);
};

/**
 * A reflected member of a class or structure, or a parameter of a function: where it lies in its container, what
 * it holds and its flags. Owned by its struct; an array property owns its element.
 */
class FProperty
{
public:
    FProperty() = default;
    ~FProperty() { delete Inner; }
    FProperty(const FProperty&) = delete;
    FProperty& operator=(const FProperty&) = delete;

    FName Name;
    EPropertyKind Kind = EPropertyKind::Int;
    FString CPPType;        // the type as declared, e.g. "TObjectPtr<UInputAction>"
    int32 Offset = 0;       // bytes from the start of the container
    int32 ElementSize = 0;  // bytes of one value
    EPropertyFlags PropertyFlags = CPF_None;
    FName RepNotifyFunc;    // replication notification, NAME_None without one
    UClass* PropertyClass = nullptr;     // object, weak object and class properties: the class referred to
    UClass* MetaClass = nullptr;         // class properties: the base that the referred class derives from
    UScriptStruct* Struct = nullptr;     // structure properties
    FProperty* Inner = nullptr;          // array properties: the element
    const FScriptArrayOps* ArrayOps = nullptr;
    UFunction* SignatureFunction = nullptr; // delegate properties

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
    bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }

    /** True when Other holds values of the same type: kind, size and what it refers to (its element too). */
    bool SameType(const FProperty* Other) const;

    /** The engine's class name of this kind of property: "ObjectProperty", "ArrayProperty", ... */
    const char* GetKindName() const;

    void* ContainerPtrToValuePtr(void* Container) const { return static_cast<uint8*>(Container) + Offset; }
    const void* ContainerPtrToValuePtr(const void* Container) const
    {
        return static_cast<const uint8*>(Container) + Offset;
    }
    template <typename T>
    T* ContainerPtrToValuePtr(void* Container) const
    {
        return static_cast<T*>(ContainerPtrToValuePtr(Container));
    }
    template <typename T>
    const T* ContainerPtrToValuePtr(const void* Container) const
    {
        return static_cast<const T*>(ContainerPtrToValuePtr(Container));
    }
};
