/*
 * Checks how keys are looked up and classed, and what state a player input keeps for them from
 * frame to frame. The player input tests report presses and axis values through InputKey and
 * InputAxis and read them back by key. ProcessInputStack, called with an empty stack, ends the
 * frame: it clears the just-pressed and just-released marks but leaves axis values alone.
 */
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(InputKeys, KeysAreFoundByNameWhateverTheCase)
{
    // FName comparison ignores case, which is why the lower-case spelling finds the key.
    EXPECT_EQ(EKeys::GetKeyByName(FName("spacebar")), EKeys::SpaceBar);
    EXPECT_EQ(EKeys::GetKeyByName(FName("Gamepad_LeftX")), EKeys::Gamepad_LeftX);
    EXPECT_EQ(FKey("W"), EKeys::W);
    EXPECT_EQ(EKeys::GetKeyByName(FName("NoSuchKey")), EKeys::Invalid);
    // A key can be built from an unknown name; it is IsValid that tells it from a real one.
    EXPECT_FALSE(FKey("NoSuchKey").IsValid());
    EXPECT_FALSE(EKeys::Invalid.IsValid());
    EXPECT_FALSE(FKey().IsValid());
}

TEST(InputKeys, AxesAreAnalogAndButtonsDigital)
{
    for (const FKey& Axis : {EKeys::Gamepad_LeftX, EKeys::Gamepad_LeftY, EKeys::MouseX})
    {
        EXPECT_TRUE(Axis.IsAnalog()) << *Axis.ToString();
        EXPECT_FALSE(Axis.IsDigital()) << *Axis.ToString();
    }
    for (const FKey& Button : {EKeys::A, EKeys::Enter, EKeys::Left, EKeys::Gamepad_FaceButton_Bottom})
    {
        EXPECT_TRUE(Button.IsDigital()) << *Button.ToString();
    }
    // An unknown key is not taken for a button.
    EXPECT_FALSE(FKey("NoSuchKey").IsDigital());
}

TEST(InputPlayerInput, KeysAndAxesKeepTheirState)
{
    UPlayerInput* Input = NewObject<UPlayerInput>();
    Input->InputKey(EKeys::A, true);
    Input->InputAxis(EKeys::Gamepad_LeftY, -0.75f);
    EXPECT_TRUE(Input->IsPressed(EKeys::A));
    // A button reads as 1 while it is down, and one never reported reads as 0.
    EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::A), 1.0f);
    EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::Gamepad_LeftY), -0.75f);
    EXPECT_FALSE(Input->IsPressed(EKeys::D));
    EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::D), 0.0f);

    // An axis holds its last report through a frame that brings no new one.
    Input->ProcessInputStack({}, 0.016f, false);
    EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::Gamepad_LeftY), -0.75f);
    Input->InputKey(EKeys::A, false);
    EXPECT_FALSE(Input->IsPressed(EKeys::A));
}

TEST(InputPlayerInput, JustPressedAndReleasedLastUntilTheFrameEnds)
{
    UPlayerInput* Input = NewObject<UPlayerInput>();
    // A tap that starts and ends within one frame sets both marks although the key is already up,
    // so it is not lost.
    Input->InputKey(EKeys::E, true);
    Input->InputKey(EKeys::E, false);
    EXPECT_TRUE(Input->WasJustPressed(EKeys::E));
    EXPECT_TRUE(Input->WasJustReleased(EKeys::E));
    EXPECT_FALSE(Input->IsPressed(EKeys::E));

    Input->ProcessInputStack({}, 0.016f, false);
    EXPECT_FALSE(Input->WasJustPressed(EKeys::E));
    EXPECT_FALSE(Input->WasJustReleased(EKeys::E));

    // A key already down going down again is no new press.
    Input->InputKey(EKeys::Q, true);
    // Ending the frame clears the mark of the first press, so a mark seen afterwards could come
    // only from the second one.
    Input->ProcessInputStack({}, 0.016f, false);
    Input->InputKey(EKeys::Q, true);
    EXPECT_FALSE(Input->WasJustPressed(EKeys::Q));
}

TEST(InputPlayerInput, FlushReleasesEverything)
{
    UPlayerInput* Input = NewObject<UPlayerInput>();
    Input->InputKey(EKeys::LeftShift, true);
    Input->InputAxis(EKeys::Gamepad_LeftX, 0.5f);
    // A flush counts as a release for a held key, so the just-released mark is set, and it returns
    // axes to zero.
    Input->FlushPressedKeys();
    EXPECT_FALSE(Input->IsPressed(EKeys::LeftShift));
    EXPECT_TRUE(Input->WasJustReleased(EKeys::LeftShift));
    EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::Gamepad_LeftX), 0.0f);
}
