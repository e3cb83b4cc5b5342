#include "UObject/FlagNames.h"

namespace
{
struct FFlagName
{
    uint64 Bit;
    const char* Name;
};

constexpr FFlagName PropertyFlagNames[] = {
    {CPF_Edit, "CPF_Edit"},
    {CPF_ConstParm, "CPF_ConstParm"},
    {CPF_BlueprintVisible, "CPF_BlueprintVisible"},
    {CPF_ExportObject, "CPF_ExportObject"},
    {CPF_BlueprintReadOnly, "CPF_BlueprintReadOnly"},
    {CPF_Net, "CPF_Net"},
    {CPF_EditFixedSize, "CPF_EditFixedSize"},
    {CPF_Parm, "CPF_Parm"},
    {CPF_OutParm, "CPF_OutParm"},
    {CPF_ZeroConstructor, "CPF_ZeroConstructor"},
    {CPF_ReturnParm, "CPF_ReturnParm"},
    {CPF_DisableEditOnTemplate, "CPF_DisableEditOnTemplate"},
    {CPF_Transient, "CPF_Transient"},
    {CPF_Config, "CPF_Config"},
    {CPF_DisableEditOnInstance, "CPF_DisableEditOnInstance"},
    {CPF_EditConst, "CPF_EditConst"},
    {CPF_GlobalConfig, "CPF_GlobalConfig"},
    {CPF_InstancedReference, "CPF_InstancedReference"},
    {CPF_DuplicateTransient, "CPF_DuplicateTransient"},
    {CPF_SaveGame, "CPF_SaveGame"},
    {CPF_NoClear, "CPF_NoClear"},
    {CPF_ReferenceParm, "CPF_ReferenceParm"},
    {CPF_BlueprintAssignable, "CPF_BlueprintAssignable"},
    {CPF_Deprecated, "CPF_Deprecated"},
    {CPF_IsPlainOldData, "CPF_IsPlainOldData"},
    {CPF_RepSkip, "CPF_RepSkip"},
    {CPF_RepNotify, "CPF_RepNotify"},
    {CPF_Interp, "CPF_Interp"},
    {CPF_NonTransactional, "CPF_NonTransactional"},
    {CPF_EditorOnly, "CPF_EditorOnly"},
    {CPF_NoDestructor, "CPF_NoDestructor"},
    {CPF_AutoWeak, "CPF_AutoWeak"},
    {CPF_ContainsInstancedReference, "CPF_ContainsInstancedReference"},
    {CPF_AssetRegistrySearchable, "CPF_AssetRegistrySearchable"},
    {CPF_SimpleDisplay, "CPF_SimpleDisplay"},
    {CPF_AdvancedDisplay, "CPF_AdvancedDisplay"},
    {CPF_Protected, "CPF_Protected"},
    {CPF_BlueprintCallable, "CPF_BlueprintCallable"},
    {CPF_BlueprintAuthorityOnly, "CPF_BlueprintAuthorityOnly"},
    {CPF_TextExportTransient, "CPF_TextExportTransient"},
    {CPF_NonPIEDuplicateTransient, "CPF_NonPIEDuplicateTransient"},
    {CPF_ExposeOnSpawn, "CPF_ExposeOnSpawn"},
    {CPF_PersistentInstance, "CPF_PersistentInstance"},
    {CPF_UObjectWrapper, "CPF_UObjectWrapper"},
    {CPF_HasGetValueTypeHash, "CPF_HasGetValueTypeHash"},
    {CPF_NativeAccessSpecifierPublic, "CPF_NativeAccessSpecifierPublic"},
    {CPF_NativeAccessSpecifierProtected, "CPF_NativeAccessSpecifierProtected"},
    {CPF_NativeAccessSpecifierPrivate, "CPF_NativeAccessSpecifierPrivate"},
    {CPF_SkipSerialization, "CPF_SkipSerialization"},
};

constexpr FFlagName FunctionFlagNames[] = {
    {FUNC_Final, "FUNC_Final"},
    {FUNC_RequiredAPI, "FUNC_RequiredAPI"},
    {FUNC_BlueprintAuthorityOnly, "FUNC_BlueprintAuthorityOnly"},
    {FUNC_BlueprintCosmetic, "FUNC_BlueprintCosmetic"},
    {FUNC_Net, "FUNC_Net"},
    {FUNC_NetReliable, "FUNC_NetReliable"},
    {FUNC_NetRequest, "FUNC_NetRequest"},
    {FUNC_Exec, "FUNC_Exec"},
    {FUNC_Native, "FUNC_Native"},
    {FUNC_Event, "FUNC_Event"},
    {FUNC_NetResponse, "FUNC_NetResponse"},
    {FUNC_Static, "FUNC_Static"},
    {FUNC_NetMulticast, "FUNC_NetMulticast"},
    {FUNC_UbergraphFunction, "FUNC_UbergraphFunction"},
    {FUNC_MulticastDelegate, "FUNC_MulticastDelegate"},
    {FUNC_Public, "FUNC_Public"},
    {FUNC_Private, "FUNC_Private"},
    {FUNC_Protected, "FUNC_Protected"},
    {FUNC_Delegate, "FUNC_Delegate"},
    {FUNC_NetServer, "FUNC_NetServer"},
    {FUNC_HasOutParms, "FUNC_HasOutParms"},
    {FUNC_HasDefaults, "FUNC_HasDefaults"},
    {FUNC_NetClient, "FUNC_NetClient"},
    {FUNC_DLLImport, "FUNC_DLLImport"},
    {FUNC_BlueprintCallable, "FUNC_BlueprintCallable"},
    {FUNC_BlueprintEvent, "FUNC_BlueprintEvent"},
    {FUNC_BlueprintPure, "FUNC_BlueprintPure"},
    {FUNC_EditorOnly, "FUNC_EditorOnly"},
    {FUNC_Const, "FUNC_Const"},
    {FUNC_NetValidate, "FUNC_NetValidate"},
};

constexpr FFlagName ClassFlagNames[] = {
    {CLASS_Abstract, "CLASS_Abstract"},
    {CLASS_DefaultConfig, "CLASS_DefaultConfig"},
    {CLASS_Config, "CLASS_Config"},
    {CLASS_Transient, "CLASS_Transient"},
    {CLASS_Optional, "CLASS_Optional"},
    {CLASS_MatchedSerializers, "CLASS_MatchedSerializers"},
    {CLASS_ProjectUserConfig, "CLASS_ProjectUserConfig"},
    {CLASS_Native, "CLASS_Native"},
    {CLASS_NoExport, "CLASS_NoExport"},
    {CLASS_NotPlaceable, "CLASS_NotPlaceable"},
    {CLASS_PerObjectConfig, "CLASS_PerObjectConfig"},
    {CLASS_ReplicationDataIsSetUp, "CLASS_ReplicationDataIsSetUp"},
    {CLASS_EditInlineNew, "CLASS_EditInlineNew"},
    {CLASS_CollapseCategories, "CLASS_CollapseCategories"},
    {CLASS_Interface, "CLASS_Interface"},
    {CLASS_CustomConstructor, "CLASS_CustomConstructor"},
    {CLASS_Const, "CLASS_Const"},
    {CLASS_NeedsDeferredDependencyLoading, "CLASS_NeedsDeferredDependencyLoading"},
    {CLASS_CompiledFromBlueprint, "CLASS_CompiledFromBlueprint"},
    {CLASS_MinimalAPI, "CLASS_MinimalAPI"},
    {CLASS_RequiredAPI, "CLASS_RequiredAPI"},
    {CLASS_DefaultToInstanced, "CLASS_DefaultToInstanced"},
    {CLASS_TokenStreamAssembled, "CLASS_TokenStreamAssembled"},
    {CLASS_HasInstancedReference, "CLASS_HasInstancedReference"},
    {CLASS_Hidden, "CLASS_Hidden"},
    {CLASS_Deprecated, "CLASS_Deprecated"},
    {CLASS_HideDropDown, "CLASS_HideDropDown"},
    {CLASS_GlobalUserConfig, "CLASS_GlobalUserConfig"},
    {CLASS_Intrinsic, "CLASS_Intrinsic"},
    {CLASS_Constructed, "CLASS_Constructed"},
    {CLASS_ConfigDoNotCheckDefaults, "CLASS_ConfigDoNotCheckDefaults"},
    {CLASS_NewerVersionExists, "CLASS_NewerVersionExists"},
};

constexpr FFlagName PackageFlagNames[] = {
    {PKG_NewlyCreated, "PKG_NewlyCreated"},
    {PKG_CompiledIn, "PKG_CompiledIn"},
    {PKG_ContainsScript, "PKG_ContainsScript"},
    {PKG_RuntimeGenerated, "PKG_RuntimeGenerated"},
};

template <SIZE_T N>
TArray<FString> NamesOf(uint64 Flags, const FFlagName (&Table)[N])
{
    TArray<FString> Names;
    for (const FFlagName& Entry : Table)
    {
        if (Flags & Entry.Bit)
        {
            Names.Add(FString(Entry.Name));
        }
    }
    return Names;
}
} // namespace

TArray<FString> FFlagNames::ForProperty(uint64 Flags)
{
    return NamesOf(Flags, PropertyFlagNames);
}

TArray<FString> FFlagNames::ForFunction(uint32 Flags)
{
    return NamesOf(Flags, FunctionFlagNames);
}

TArray<FString> FFlagNames::ForClass(uint32 Flags)
{
    return NamesOf(Flags, ClassFlagNames);
}

TArray<FString> FFlagNames::ForPackage(uint32 Flags)
{
    return NamesOf(Flags, PackageFlagNames);
}
