#pragma once

#include "Templates/Function.h"
#include "UObject/Function.h"

#include <vector>

class UClass;
class UObject;

/**
 * Observes every Blueprint event that is raised, with a body or without, for as long as it lives: each event
 * function of the classes that exist when it is made runs the observer first, then what it ran before. Made for
 * one run and gone at its end, when every function gets its own body back.
 */
class FEventRecorder
{
public:
    using FObserver = TFunction<void(UObject* Object, const UFunction* Function, const void* Parms)>;

    /** Observes the events of the native classes and of ContentClasses (the run's own; those of other runs are
     *  left alone). */
    FEventRecorder(FObserver InObserver, const std::vector<const UClass*>& ContentClasses);
    ~FEventRecorder();
    FEventRecorder(const FEventRecorder&) = delete;
    FEventRecorder& operator=(const FEventRecorder&) = delete;

private:
    struct FWrapped
    {
        UFunction* Function;
        FScriptFunctionBody Previous;
    };

    void Wrap(UFunction* Function);

    FObserver Observer;
    std::vector<FWrapped> Wrapped;
};
