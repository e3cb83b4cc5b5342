#pragma once

// The reflection macros and the engine's flag sets. UCLASS, USTRUCT, UPROPERTY and UFUNCTION expand to nothing:
// the reflection tool reads them from the header. GENERATED_BODY expands to what the tool wrote for that line.

#include "CoreTypes.h"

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

/** Property flags, with the engine's bit values. */
enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 0x0000000000000001,
    CPF_ConstParm = 0x0000000000000002,
    CPF_BlueprintVisible = 0x0000000000000004,
    CPF_ExportObject = 0x0000000000000008,
    CPF_BlueprintReadOnly = 0x0000000000000010,
    CPF_Net = 0x0000000000000020,
    CPF_EditFixedSize = 0x0000000000000040,
    CPF_Parm = 0x0000000000000080,
    CPF_OutParm = 0x0000000000000100,
    CPF_ZeroConstructor = 0x0000000000000200,
    CPF_ReturnParm = 0x0000000000000400,
    CPF_DisableEditOnTemplate = 0x0000000000000800,
    CPF_Transient = 0x0000000000002000,
    CPF_Config = 0x0000000000004000,
    CPF_DisableEditOnInstance = 0x0000000000010000,
    CPF_EditConst = 0x0000000000020000,
    CPF_GlobalConfig = 0x0000000000040000,
    CPF_InstancedReference = 0x0000000000080000,
    CPF_DuplicateTransient = 0x0000000000200000,
    CPF_SaveGame = 0x0000000001000000,
    CPF_NoClear = 0x0000000002000000,
    CPF_ReferenceParm = 0x0000000008000000,
    CPF_BlueprintAssignable = 0x0000000010000000,
    CPF_Deprecated = 0x0000000020000000,
    CPF_IsPlainOldData = 0x0000000040000000,
    CPF_RepSkip = 0x0000000080000000,
    CPF_RepNotify = 0x0000000100000000,
    CPF_Interp = 0x0000000200000000,
    CPF_NonTransactional = 0x0000000400000000,
    CPF_EditorOnly = 0x0000000800000000,
    CPF_NoDestructor = 0x0000001000000000,
    CPF_AutoWeak = 0x0000004000000000,
    CPF_ContainsInstancedReference = 0x0000008000000000,
    CPF_AssetRegistrySearchable = 0x0000010000000000,
    CPF_SimpleDisplay = 0x0000020000000000,
    CPF_AdvancedDisplay = 0x0000040000000000,
    CPF_Protected = 0x0000080000000000,
    CPF_BlueprintCallable = 0x0000100000000000,
    CPF_BlueprintAuthorityOnly = 0x0000200000000000,
    CPF_TextExportTransient = 0x0000400000000000,
    CPF_NonPIEDuplicateTransient = 0x0000800000000000,
    CPF_ExposeOnSpawn = 0x0001000000000000,
    CPF_PersistentInstance = 0x0002000000000000,
    CPF_UObjectWrapper = 0x0004000000000000,
    CPF_HasGetValueTypeHash = 0x0008000000000000,
    CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
    CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
    CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
    CPF_SkipSerialization = 0x0080000000000000,
};
constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B)
{
    return EPropertyFlags(uint64(A) | uint64(B));
}

/** Function flags, with the engine's bit values. */
enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 0x00000001,
    FUNC_RequiredAPI = 0x00000002,
    FUNC_BlueprintAuthorityOnly = 0x00000004,
    FUNC_BlueprintCosmetic = 0x00000008,
    FUNC_Net = 0x00000040,
    FUNC_NetReliable = 0x00000080,
    FUNC_NetRequest = 0x00000100,
    FUNC_Exec = 0x00000200,
    FUNC_Native = 0x00000400,
    FUNC_Event = 0x00000800,
    FUNC_NetResponse = 0x00001000,
    FUNC_Static = 0x00002000,
    FUNC_NetMulticast = 0x00004000,
    FUNC_UbergraphFunction = 0x00008000,
    FUNC_MulticastDelegate = 0x00010000,
    FUNC_Public = 0x00020000,
    FUNC_Private = 0x00040000,
    FUNC_Protected = 0x00080000,
    FUNC_Delegate = 0x00100000,
    FUNC_NetServer = 0x00200000,
    FUNC_HasOutParms = 0x00400000,
    FUNC_HasDefaults = 0x00800000,
    FUNC_NetClient = 0x01000000,
    FUNC_DLLImport = 0x02000000,
    FUNC_BlueprintCallable = 0x04000000,
    FUNC_BlueprintEvent = 0x08000000,
    FUNC_BlueprintPure = 0x10000000,
    FUNC_EditorOnly = 0x20000000,
    FUNC_Const = 0x40000000,
    FUNC_NetValidate = 0x80000000,
};
constexpr EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B)
{
    return EFunctionFlags(uint32(A) | uint32(B));
}

/** Class flags, with the engine's bit values. */
enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 0x00000001,
    CLASS_DefaultConfig = 0x00000002,
    CLASS_Config = 0x00000004,
    CLASS_Transient = 0x00000008,
    CLASS_Optional = 0x00000010,
    CLASS_MatchedSerializers = 0x00000020,
    CLASS_ProjectUserConfig = 0x00000040,
    CLASS_Native = 0x00000080,
    CLASS_NoExport = 0x00000100,
    CLASS_NotPlaceable = 0x00000200,
    CLASS_PerObjectConfig = 0x00000400,
    CLASS_ReplicationDataIsSetUp = 0x00000800,
    CLASS_EditInlineNew = 0x00001000,
    CLASS_CollapseCategories = 0x00002000,
    CLASS_Interface = 0x00004000,
    CLASS_CustomConstructor = 0x00008000,
    CLASS_Const = 0x00010000,
    CLASS_NeedsDeferredDependencyLoading = 0x00020000,
    CLASS_CompiledFromBlueprint = 0x00040000,
    CLASS_MinimalAPI = 0x00080000,
    CLASS_RequiredAPI = 0x00100000,
    CLASS_DefaultToInstanced = 0x00200000,
    CLASS_TokenStreamAssembled = 0x00400000,
    CLASS_HasInstancedReference = 0x00800000,
    CLASS_Hidden = 0x01000000,
    CLASS_Deprecated = 0x02000000,
    CLASS_HideDropDown = 0x04000000,
    CLASS_GlobalUserConfig = 0x08000000,
    CLASS_Intrinsic = 0x10000000,
    CLASS_Constructed = 0x20000000,
    CLASS_ConfigDoNotCheckDefaults = 0x40000000,
    CLASS_NewerVersionExists = 0x80000000,
};
constexpr EClassFlags operator|(EClassFlags A, EClassFlags B)
{
    return EClassFlags(uint32(A) | uint32(B));
}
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
