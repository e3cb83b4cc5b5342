#pragma once

#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/Function.h"
#include "UObject/Property.h"

#include <utility>

// Content classes for game framework tests: a content subclass of a native class with property defaults set by
// reflected name and event bodies, as a level's content would make them.
namespace GameFrameworkTest
{
inline UBlueprintGeneratedClass* MakeContentClass(const char* Name, UClass* Parent)
{
    return UBlueprintGeneratedClass::Create(FName(Name), Parent);
}

/** Sets the default of a reflected property of type T; false when the class has no such property. */
template <typename T>
bool SetDefault(UBlueprintGeneratedClass* Class, const char* PropertyName, T Value)
{
    return Class->SetPropertyDefault(FName(PropertyName),
                                     [Value](const FProperty&, void* Target) { *static_cast<T*>(Target) = Value; });
}

/** Gives a native event a content body that answers Answer (its return value) and counts its calls. */
template <typename T>
bool ImplementAnswer(UBlueprintGeneratedClass* Class, const char* EventName, T Answer, int32* Calls = nullptr)
{
    const UFunction* Event = Class->FindFunctionByName(FName(EventName));
    const FProperty* Return = Event ? Event->GetReturnProperty() : nullptr;
    if (!Return)
    {
        return false;
    }
    return Class->ImplementEvent(FName(EventName), [Return, Answer, Calls](UObject*, void* Parms) {
        *Return->ContainerPtrToValuePtr<T>(Parms) = Answer;
        if (Calls)
        {
            ++*Calls;
        }
    });
}
} // namespace GameFrameworkTest
