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
