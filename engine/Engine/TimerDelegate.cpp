/*
 * Caller picks the form: when set, the weak object is resolved before the method runs; otherwise
 * Callable runs if it holds anything.
 */
#include "TimerDelegate.h"

bool FTimerDelegate::IsBound() const
{
    return Caller ? Object.IsValid() : static_cast<bool>(Callable);
}

bool FTimerDelegate::ExecuteIfBound() const
{
    if (Caller)
    {
        UObject* Target = Object.Get();
        if (!Target)
        {
            return false;
        }
        Caller(Target, MethodStorage);
        return true;
    }
    if (!Callable)
    {
        return false;
    }
    Callable();
    return true;
}
