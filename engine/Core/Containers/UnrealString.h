#pragma once

#include "CoreTypes.h"

#include <string>
#include <string_view>

// The engine's string. Held as UTF-8; built from narrow or wide text.
class FString
{
public:
    FString() = default;
    FString(const char* Text) : Data(Text ? Text : "") {}
    FString(std::string Text) : Data(static_cast<std::string&&>(Text)) {}
    FString(std::string_view Text) : Data(Text) {}
    FString(const TCHAR* Text);

    const char* operator*() const { return Data.c_str(); }
    const std::string& ToStd() const { return Data; }
    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }

    FString& operator+=(const FString& Other)
    {
        Data += Other.Data;
        return *this;
    }
    friend FString operator+(FString A, const FString& B) { return A += B; }
    friend bool operator==(const FString& A, const FString& B) { return A.Data == B.Data; }
    friend bool operator!=(const FString& A, const FString& B) { return A.Data != B.Data; }
    friend bool operator<(const FString& A, const FString& B) { return A.Data < B.Data; }

    /** Case-insensitive comparison of ASCII letters, as the engine compares names. */
    bool Equals(const FString& Other, bool bIgnoreCase) const;

    static FString Printf(const char* Format, ...) __attribute__((format(printf, 1, 2)));

private:
    std::string Data;
};

/** UTF-8 from a wide text; characters outside the basic plane pass through as their code points. */
std::string WideToUtf8(const TCHAR* Text);
