/*
 * Keeps one value per key and derives press and release edges from its changes between zero and
 * non-zero. Keys and axes share SetKeyValue, and ProcessInputStack clears the edges, so they must
 * be read before it runs.
 */
#include "GameFramework/PlayerInput.h"

UPlayerInput::UPlayerInput(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UPlayerInput::InputKey(const FKey& Key, bool bPressed)
{
    SetKeyValue(Key, bPressed ? 1.0f : 0.0f);
}

void UPlayerInput::InputAxis(const FKey& Key, float Value)
{
    SetKeyValue(Key, Value);
}

void UPlayerInput::SetKeyValue(const FKey& Key, float Value)
{
    if (Key.GetFName().IsNone())
    {
        return;
    }
    FKeyState& State = KeyStates[Key];
    const bool bWasDown = State.Value != 0.0f;
    const bool bIsDown = Value != 0.0f;
    State.Value = Value;
    // Only crossing zero makes an edge: an axis going from 0.3 to 0.8 updates its value and stops
    // here.
    if (bIsDown == bWasDown)
    {
        return;
    }
    // Tested before the flags are set, so a state enters the list once per frame however often its
    // key toggles.
    if (!State.bPressedThisFrame && !State.bReleasedThisFrame)
    {
        KeysWithEdges.Add(&State);
    }
    // Both edges are kept, so that a press and release between two frames still reads as a press.
    State.bPressedThisFrame |= bIsDown;
    State.bReleasedThisFrame |= bWasDown;
}

void UPlayerInput::FlushPressedKeys()
{
    for (auto& [Key, State] : KeyStates)
    {
        if (State.Value != 0.0f)
        {
            // The key already has a state, so this inserts nothing into the map being walked. Held
            // keys also get a release edge.
            InputAxis(Key, 0.0f);
        }
    }
}

const UPlayerInput::FKeyState* UPlayerInput::FindKeyState(const FKey& Key) const
{
    const auto Found = KeyStates.find(Key);
    return Found == KeyStates.end() ? nullptr : &Found->second;
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
    return GetKeyValue(Key) != 0.0f;
}

float UPlayerInput::GetKeyValue(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State ? State->Value : 0.0f;
}

bool UPlayerInput::WasJustPressed(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->bPressedThisFrame;
}

bool UPlayerInput::WasJustReleased(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->bReleasedThisFrame;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>&, float, bool)
{
    for (FKeyState* State : KeysWithEdges)
    {
        State->bPressedThisFrame = false;
        State->bReleasedThisFrame = false;
    }
    KeysWithEdges.Reset();
}
