/*
 * Frees a reflected type's properties and answers queries by walking from the type up its
 * SuperStruct chain.
 */
#include "UObject/Struct.h"

UStruct::~UStruct()
{
    // Borrowed properties are deleted by their owner; deleting them here too would free them
    // twice.
    if (!bBorrowsProperties)
    {
        for (FProperty* Property : Properties)
        {
            delete Property;
        }
    }
}

// A struct counts as its own child.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        if (Struct == SomeBase)
        {
            return true;
        }
    }
    return false;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        for (FProperty* Property : Struct->Properties)
        {
            if (Property->Name == Name)
            {
                return Property;
            }
        }
    }
    return nullptr;
}
