#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include <unordered_map>

#include "PlayerInput.generated.h"

class UInputComponent;

/**
 * One player's key state: which digital keys are down and where each analog axis stands. A frame ends with each
 * call of ProcessInputStack, which is what "just pressed" and "just released" are measured against.
 */
UCLASS(config=Input, Transient)
class UPlayerInput : public UObject
{
    GENERATED_BODY()

public:
    UPlayerInput(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Records a digital key going down (true) or up (false). */
    virtual void InputKey(const FKey& Key, bool bPressed);
    /** Sets an axis; the value stays until it is set again. */
    virtual void InputAxis(const FKey& Key, float Value);
    /** Releases every key and zeroes every axis, as when the player loses focus. */
    void FlushPressedKeys();

    /** True while the key is down (an axis: while its value is not zero). */
    bool IsPressed(const FKey& Key) const;
    /** 1 or 0 for a digital key, the value of an axis. */
    float GetKeyValue(const FKey& Key) const;
    /** True when the key went down at some point since the last frame ended. */
    bool WasJustPressed(const FKey& Key) const;
    /** True when the key went up at some point since the last frame ended. */
    bool WasJustReleased(const FKey& Key) const;

    /** Runs the frame's input through the components, highest priority first. This base only ends the frame;
     *  an override ends with it. */
    virtual void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused);

protected:
    struct FKeyState
    {
        float Value = 0.0f;
        bool bPressedThisFrame = false;
        bool bReleasedThisFrame = false;
    };

public:
    /** Where a key's state was last found, so that reading the same key on the next frame looks nothing up. */
    class FKeyLookup
    {
        friend class UPlayerInput;
        FKey Key;
        const FKeyState* State = nullptr;
        /** How many keys had a state when this one had none: until more do, it still has none. */
        SIZE_T KnownStates = SIZE_MAX;
    };

protected:
    /** The key's state, or null for a key that was never pressed nor moved. */
    const FKeyState* FindKeyState(const FKey& Key) const;
    /** As FindKeyState, through what the lookup remembers of the key; states never move nor go away. */
    const FKeyState* FindKeyState(const FKey& Key, FKeyLookup& Lookup) const
    {
        if (!(Lookup.Key == Key) || (!Lookup.State && Lookup.KnownStates != KeyStates.size()))
        {
            Lookup.Key = Key;
            Lookup.State = FindKeyState(Key);
            Lookup.KnownStates = KeyStates.size();
        }
        return Lookup.State;
    }

private:
    void SetKeyValue(const FKey& Key, float Value);

    std::unordered_map<FKey, FKeyState> KeyStates;
    /** The states with an edge this frame: only they are cleared when it ends. A map's elements stay put. */
    TArray<FKeyState*> KeysWithEdges;
};
