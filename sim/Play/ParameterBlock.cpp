/*
 * Owns the memory for the parameters of one reflected call, from building the structures in it to
 * destroying them.
 */
#include "Play/ParameterBlock.h"

#include "UObject/ScriptStruct.h"

#include <cstring>

namespace
{
const UScriptStruct::ICppStructOps* StructOps(const FProperty& Param)
{
    return Param.Kind == EPropertyKind::Struct && Param.Struct ? Param.Struct->GetCppStructOps() : nullptr;
}
} // namespace

FParameterBlock::FParameterBlock(const UFunction& InFunction)
    : Function(InFunction), Storage(static_cast<size_t>(InFunction.ParmsSize) / sizeof(std::max_align_t) + 1)
{
    // Division rounds down, hence the extra unit: with 16-byte units, 40 bytes of parameters get 3
    // units. A function without parameters still gets one. Zeroing must come before Construct, or
    // it would wipe what the constructors set.
    std::memset(Storage.data(), 0, Storage.size() * sizeof(std::max_align_t));
    for (const FProperty* Param : Function.GetParams())
    {
        if (const UScriptStruct::ICppStructOps* Ops = StructOps(*Param))
        {
            Ops->Construct(Param->ContainerPtrToValuePtr(Get()));
        }
    }
}

FParameterBlock::~FParameterBlock()
{
    for (const FProperty* Param : Function.GetParams())
    {
        if (const UScriptStruct::ICppStructOps* Ops = StructOps(*Param))
        {
            Ops->Destruct(Param->ContainerPtrToValuePtr(Get()));
        }
    }
}
