/*
 * Finds a function's return value and decides whether two functions can share one parameter block,
 * by walking their property lists.
 */
#include "UObject/Function.h"

FProperty* UFunction::GetReturnProperty() const
{
    for (FProperty* Property : Properties)
    {
        if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            return Property;
        }
    }
    return nullptr;
}

namespace
{
// How a parameter is passed; the other flags (editing, replication) do not change the block.
constexpr EPropertyFlags ParmPassingFlags =
    EPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm | CPF_ConstParm);
} // namespace

bool UFunction::IsSignatureCompatibleWith(const UFunction* Other) const
{
    // Equal counts are also what lets the loop index both lists with one Index.
    if (!Other || ParmsSize != Other->ParmsSize || Properties.Num() != Other->Properties.Num())
    {
        return false;
    }
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        const FProperty* Mine = Properties[Index];
        const FProperty* Theirs = Other->Properties[Index];
        // Position decides the pairing: the first parameter is compared with the first, and names
        // are not looked at.
        if (Mine->Offset != Theirs->Offset || !Mine->SameType(Theirs) ||
            (Mine->PropertyFlags & ParmPassingFlags) != (Theirs->PropertyFlags & ParmPassingFlags))
        {
            return false;
        }
    }
    return true;
}
