#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <functional>

#include "InputCoreTypes.generated.h"

/** A key, button or analog axis of an input device, named by an FName ("SpaceBar", "Gamepad_LeftX"). */
USTRUCT(BlueprintType)
struct FKey
{
    GENERATED_BODY()

public:
    FKey() = default;
    FKey(FName InKeyName) : KeyName(InKeyName) {}
    FKey(const char* InName) : KeyName(InName) {}

    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }

    /** True for a key that EKeys knows. */
    bool IsValid() const;
    /** True for an analog axis: its value is a float, not a press. */
    bool IsAnalog() const;
    /** True for a key that is pressed or not. */
    bool IsDigital() const { return IsValid() && !IsAnalog(); }

    friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }

private:
    UPROPERTY(EditAnywhere)
    FName KeyName;
};

inline uint32 GetTypeHash(const FKey& Key)
{
    return static_cast<uint32>(Key.GetFName().GetComparisonIndex());
}

template <>
struct std::hash<FKey>
{
    std::size_t operator()(const FKey& Key) const noexcept { return GetTypeHash(Key); }
};

// The keys EKeys knows, each listed once: digital keys, then analog axes.
#define ZV_EKEYS_DIGITAL(Key)                                                                                  \
    Key(A) Key(B) Key(C) Key(D) Key(E) Key(F) Key(G) Key(H) Key(I) Key(J) Key(K) Key(L) Key(M) Key(N) Key(O) \
    Key(P) Key(Q) Key(R) Key(S) Key(T) Key(U) Key(V) Key(W) Key(X) Key(Y) Key(Z)                             \
    Key(Zero) Key(One) Key(Two) Key(Three) Key(Four) Key(Five) Key(Six) Key(Seven) Key(Eight) Key(Nine)      \
    Key(SpaceBar) Key(Enter) Key(Escape) Key(Tab) Key(BackSpace)                                             \
    Key(LeftShift) Key(RightShift) Key(LeftControl) Key(RightControl) Key(LeftAlt) Key(RightAlt)             \
    Key(Left) Key(Right) Key(Up) Key(Down)                                                                   \
    Key(LeftMouseButton) Key(RightMouseButton) Key(MiddleMouseButton)                                        \
    Key(Gamepad_FaceButton_Bottom) Key(Gamepad_FaceButton_Right) Key(Gamepad_FaceButton_Left)                \
    Key(Gamepad_FaceButton_Top) Key(Gamepad_LeftShoulder) Key(Gamepad_RightShoulder)                         \
    Key(Gamepad_LeftTrigger) Key(Gamepad_RightTrigger) Key(Gamepad_Special_Left) Key(Gamepad_Special_Right)  \
    Key(Gamepad_DPad_Up) Key(Gamepad_DPad_Down) Key(Gamepad_DPad_Left) Key(Gamepad_DPad_Right)               \
    Key(Gamepad_LeftThumbstick) Key(Gamepad_RightThumbstick)

#define ZV_EKEYS_ANALOG(Key)                                                                                   \
    Key(MouseX) Key(MouseY) Key(MouseWheelAxis) Key(Gamepad_LeftX) Key(Gamepad_LeftY) Key(Gamepad_RightX)    \
    Key(Gamepad_RightY) Key(Gamepad_LeftTriggerAxis) Key(Gamepad_RightTriggerAxis)

/** The engine's keys by name. */
struct EKeys
{
#define ZV_DECLARE_KEY(Name) static const FKey Name;
    ZV_EKEYS_DIGITAL(ZV_DECLARE_KEY)
    ZV_EKEYS_ANALOG(ZV_DECLARE_KEY)
#undef ZV_DECLARE_KEY

    /** The key of no name. */
    static const FKey Invalid;

    /** The known key of that name (case does not matter), or Invalid. */
    static FKey GetKeyByName(FName KeyName);
    /** True for a name that EKeys knows. */
    static bool IsKnownKey(FName KeyName);
    /** True for a known analog axis. */
    static bool IsAnalogKey(FName KeyName);
};
