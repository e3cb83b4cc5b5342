#pragma once

#include "HAL/ConsoleVariableBase.h"

/**
 * A console variable whose value lives in a referenced variable (usually a global), so that code reading or
 * writing that variable directly and the console always agree. Once detached it holds the value itself.
 * Made for int32, bool and float.
 */
template <typename T>
class TConsoleVariableRef final : public FConsoleVariableBase
{
public:
    TConsoleVariableRef(T& InRef, const TCHAR* InHelp, uint32 InFlags);

    TConsoleVariableRef(const TConsoleVariableRef&) = delete;
    TConsoleVariableRef& operator=(const TConsoleVariableRef&) = delete;

    using IConsoleVariable::Set;
    bool Set(const FString& Value) override;
    int32 GetInt() const override;
    float GetFloat() const override;
    bool GetBool() const override;
    FString GetString() const override;
    const char* GetTypeName() const override;

    void Detach() override;
    /** Points the variable at NewRef again and hands it the value kept since detaching. */
    void Rebind(T& NewRef);

private:
    T* Target;
    T KeptValue{}; // the value's home once detached
};

extern template class TConsoleVariableRef<int32>;
extern template class TConsoleVariableRef<bool>;
extern template class TConsoleVariableRef<float>;
