#pragma once

// The one list of the reflection system's flags and property kinds: the engine's headers define their enums
// from it, the flag-name table prints from it and the reflection tool derives and writes flags with it, so a
// flag or a kind cannot be added to one of them and missed by another. Plain macros only: the tool includes
// this file without the engine. Each flag list is in the order of its bit values, which is the order in
// which flag names are printed.

// Property flags (64 bits): X(Name, Value).
#define ZV_PROPERTY_FLAG_LIST(X) \
    X(CPF_Edit, 0x0000000000000001) \
    X(CPF_ConstParm, 0x0000000000000002) \
    X(CPF_BlueprintVisible, 0x0000000000000004) \
    X(CPF_ExportObject, 0x0000000000000008) \
    X(CPF_BlueprintReadOnly, 0x0000000000000010) \
    X(CPF_Net, 0x0000000000000020) \
    X(CPF_EditFixedSize, 0x0000000000000040) \
    X(CPF_Parm, 0x0000000000000080) \
    X(CPF_OutParm, 0x0000000000000100) \
    X(CPF_ZeroConstructor, 0x0000000000000200) \
    X(CPF_ReturnParm, 0x0000000000000400) \
    X(CPF_DisableEditOnTemplate, 0x0000000000000800) \
    X(CPF_Transient, 0x0000000000002000) \
    X(CPF_Config, 0x0000000000004000) \
    X(CPF_DisableEditOnInstance, 0x0000000000010000) \
    X(CPF_EditConst, 0x0000000000020000) \
    X(CPF_GlobalConfig, 0x0000000000040000) \
    X(CPF_InstancedReference, 0x0000000000080000) \
    X(CPF_DuplicateTransient, 0x0000000000200000) \
    X(CPF_SaveGame, 0x0000000001000000) \
    X(CPF_NoClear, 0x0000000002000000) \
    X(CPF_ReferenceParm, 0x0000000008000000) \
    X(CPF_BlueprintAssignable, 0x0000000010000000) \
    X(CPF_Deprecated, 0x0000000020000000) \
    X(CPF_IsPlainOldData, 0x0000000040000000) \
    X(CPF_RepSkip, 0x0000000080000000) \
    X(CPF_RepNotify, 0x0000000100000000) \
    X(CPF_Interp, 0x0000000200000000) \
    X(CPF_NonTransactional, 0x0000000400000000) \
    X(CPF_EditorOnly, 0x0000000800000000) \
    X(CPF_NoDestructor, 0x0000001000000000) \
    X(CPF_AutoWeak, 0x0000004000000000) \
    X(CPF_ContainsInstancedReference, 0x0000008000000000) \
    X(CPF_AssetRegistrySearchable, 0x0000010000000000) \
    X(CPF_SimpleDisplay, 0x0000020000000000) \
    X(CPF_AdvancedDisplay, 0x0000040000000000) \
    X(CPF_Protected, 0x0000080000000000) \
    X(CPF_BlueprintCallable, 0x0000100000000000) \
    X(CPF_BlueprintAuthorityOnly, 0x0000200000000000) \
    X(CPF_TextExportTransient, 0x0000400000000000) \
    X(CPF_NonPIEDuplicateTransient, 0x0000800000000000) \
    X(CPF_ExposeOnSpawn, 0x0001000000000000) \
    X(CPF_PersistentInstance, 0x0002000000000000) \
    X(CPF_UObjectWrapper, 0x0004000000000000) \
    X(CPF_HasGetValueTypeHash, 0x0008000000000000) \
    X(CPF_NativeAccessSpecifierPublic, 0x0010000000000000) \
    X(CPF_NativeAccessSpecifierProtected, 0x0020000000000000) \
    X(CPF_NativeAccessSpecifierPrivate, 0x0040000000000000) \
    X(CPF_SkipSerialization, 0x0080000000000000)

// Function flags (32 bits): X(Name, Value).
#define ZV_FUNCTION_FLAG_LIST(X) \
    X(FUNC_Final, 0x00000001) \
    X(FUNC_RequiredAPI, 0x00000002) \
    X(FUNC_BlueprintAuthorityOnly, 0x00000004) \
    X(FUNC_BlueprintCosmetic, 0x00000008) \
    X(FUNC_Net, 0x00000040) \
    X(FUNC_NetReliable, 0x00000080) \
    X(FUNC_NetRequest, 0x00000100) \
    X(FUNC_Exec, 0x00000200) \
    X(FUNC_Native, 0x00000400) \
    X(FUNC_Event, 0x00000800) \
    X(FUNC_NetResponse, 0x00001000) \
    X(FUNC_Static, 0x00002000) \
    X(FUNC_NetMulticast, 0x00004000) \
    X(FUNC_UbergraphFunction, 0x00008000) \
    X(FUNC_MulticastDelegate, 0x00010000) \
    X(FUNC_Public, 0x00020000) \
    X(FUNC_Private, 0x00040000) \
    X(FUNC_Protected, 0x00080000) \
    X(FUNC_Delegate, 0x00100000) \
    X(FUNC_NetServer, 0x00200000) \
    X(FUNC_HasOutParms, 0x00400000) \
    X(FUNC_HasDefaults, 0x00800000) \
    X(FUNC_NetClient, 0x01000000) \
    X(FUNC_DLLImport, 0x02000000) \
    X(FUNC_BlueprintCallable, 0x04000000) \
    X(FUNC_BlueprintEvent, 0x08000000) \
    X(FUNC_BlueprintPure, 0x10000000) \
    X(FUNC_EditorOnly, 0x20000000) \
    X(FUNC_Const, 0x40000000) \
    X(FUNC_NetValidate, 0x80000000)

// Class flags (32 bits): X(Name, Value).
#define ZV_CLASS_FLAG_LIST(X) \
    X(CLASS_Abstract, 0x00000001) \
    X(CLASS_DefaultConfig, 0x00000002) \
    X(CLASS_Config, 0x00000004) \
    X(CLASS_Transient, 0x00000008) \
    X(CLASS_Optional, 0x00000010) \
    X(CLASS_MatchedSerializers, 0x00000020) \
    X(CLASS_ProjectUserConfig, 0x00000040) \
    X(CLASS_Native, 0x00000080) \
    X(CLASS_NoExport, 0x00000100) \
    X(CLASS_NotPlaceable, 0x00000200) \
    X(CLASS_PerObjectConfig, 0x00000400) \
    X(CLASS_ReplicationDataIsSetUp, 0x00000800) \
    X(CLASS_EditInlineNew, 0x00001000) \
    X(CLASS_CollapseCategories, 0x00002000) \
    X(CLASS_Interface, 0x00004000) \
    X(CLASS_CustomConstructor, 0x00008000) \
    X(CLASS_Const, 0x00010000) \
    X(CLASS_NeedsDeferredDependencyLoading, 0x00020000) \
    X(CLASS_CompiledFromBlueprint, 0x00040000) \
    X(CLASS_MinimalAPI, 0x00080000) \
    X(CLASS_RequiredAPI, 0x00100000) \
    X(CLASS_DefaultToInstanced, 0x00200000) \
    X(CLASS_TokenStreamAssembled, 0x00400000) \
    X(CLASS_HasInstancedReference, 0x00800000) \
    X(CLASS_Hidden, 0x01000000) \
    X(CLASS_Deprecated, 0x02000000) \
    X(CLASS_HideDropDown, 0x04000000) \
    X(CLASS_GlobalUserConfig, 0x08000000) \
    X(CLASS_Intrinsic, 0x10000000) \
    X(CLASS_Constructed, 0x20000000) \
    X(CLASS_ConfigDoNotCheckDefaults, 0x40000000) \
    X(CLASS_NewerVersionExists, 0x80000000)

// What a reflected property holds; names follow the engine's property classes: X(Name).
#define ZV_PROPERTY_KIND_LIST(X) \
    X(Bool) \
    X(Byte) \
    X(Int) \
    X(Int64) \
    X(Float) \
    X(Double) \
    X(Name) \
    X(Str) \
    X(Struct) \
    X(Object) \
    X(WeakObject) \
    X(Class) \
    X(Array) \
    X(MulticastInlineDelegate) \
    X(Delegate)
