#pragma once

#include "UObject/Class.h"

#include <type_traits>

/** The object as T when it is a T (by its reflected class), else null. */
template <typename To, typename From>
To* Cast(From* Object)
{
    if constexpr (std::is_base_of_v<To, From>)
    {
        return Object;
    }
    else
    {
        return Object && Object->IsA(To::StaticClass()) ? static_cast<To*>(Object) : nullptr;
    }
}

template <typename To, typename From>
const To* Cast(const From* Object)
{
    return Cast<To>(const_cast<From*>(Object));
}

/** As Cast; an object of another class is a programming error. */
template <typename To, typename From>
To* CastChecked(From* Object)
{
    To* Result = Cast<To>(Object);
    checkf(!Object || Result, "CastChecked to a class the object is not of");
    return Result;
}
