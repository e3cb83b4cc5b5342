#pragma once

// The reflection macros and the engine's flag sets. UCLASS, USTRUCT, UPROPERTY and UFUNCTION expand to nothing:
// the reflection tool reads them from the header. GENERATED_BODY expands to what the tool wrote for that line.

#include "CoreTypes.h"
#include "UObject/ReflectionFlagList.h"

#define UCLASS(...)
#define USTRUCT(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UPARAM(...)
#define UMETA(...)
#define UENUM(...)
#define UINTERFACE(...)

#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
// Each generated header defines CURRENT_FILE_ID and one <file>_<line>_GENERATED_BODY macro per reflected type.
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)

#define ZV_DEFINE_FLAG(Name, Value) Name = Value,

/** Property flags, with the engine's bit values. */
enum EPropertyFlags : uint64
{
    CPF_None = 0,
    ZV_PROPERTY_FLAG_LIST(ZV_DEFINE_FLAG)
};
constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B)
{
    return EPropertyFlags(uint64(A) | uint64(B));
}

/** Function flags, with the engine's bit values. */
enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    ZV_FUNCTION_FLAG_LIST(ZV_DEFINE_FLAG)
};
constexpr EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B)
{
    return EFunctionFlags(uint32(A) | uint32(B));
}

/** Class flags, with the engine's bit values. */
enum EClassFlags : uint32
{
    CLASS_None = 0,
    ZV_CLASS_FLAG_LIST(ZV_DEFINE_FLAG)
};
constexpr EClassFlags operator|(EClassFlags A, EClassFlags B)
{
    return EClassFlags(uint32(A) | uint32(B));
}
#undef ZV_DEFINE_FLAG

/** The flags that a class takes over from its super class. */
constexpr EClassFlags CLASS_Inherit = CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config |
                                      CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable |
                                      CLASS_Const | CLASS_HasInstancedReference | CLASS_Deprecated |
                                      CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig |
                                      CLASS_NeedsDeferredDependencyLoading;

/** Object flags (the subset this engine layer uses), with the engine's bit values. */
enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 0x00000001,
    RF_Standalone = 0x00000002,
    RF_Transactional = 0x00000008,
    RF_ClassDefaultObject = 0x00000010,
    RF_ArchetypeObject = 0x00000020,
    RF_Transient = 0x00000040,
    RF_DefaultSubObject = 0x00040000,
    RF_BeginDestroyed = 0x00008000,
    RF_FinishDestroyed = 0x00010000,
};
constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B)
{
    return EObjectFlags(uint32(A) | uint32(B));
}

/** Package flags (the subset this engine layer uses), with the engine's bit values. */
enum EPackageFlags : uint32
{
    PKG_None = 0,
    PKG_NewlyCreated = 0x00000001,
    PKG_CompiledIn = 0x00000010,
    PKG_ContainsScript = 0x00200000,
    PKG_RuntimeGenerated = 0x00008000,
};
