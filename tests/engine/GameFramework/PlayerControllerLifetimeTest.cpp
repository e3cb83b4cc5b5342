/*
 * Destroys a local player's controller and checks through a weak pointer that the player input it
 * held is gone after one harness step.
 */
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Harness/GameHarness.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

TEST(PlayerControllerLifetime, ItsPlayerInputGoesWithIt)
{
    FGameHarness Harness;
    APlayerController* Controller = Harness.AddLocalPlayer();
    ASSERT_NE(Controller, nullptr);
    // A weak pointer watches the input without keeping it alive itself.
    const TWeakObjectPtr<UPlayerInput> Input(Controller->PlayerInput.Get());
    ASSERT_TRUE(Input.IsValid());

    Controller->Destroy();
    Harness.Step();
    EXPECT_FALSE(Input.IsValid()) << "left behind, it would outlive its outer";
}
