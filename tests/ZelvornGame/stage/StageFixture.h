#pragma once

// A world for the stage's tests: the game's world settings (or another class), optionally one local player with
// a screen, and stage cameras spawned ticking or not.

#include "Camera/CameraComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Harness/GameHarness.h"
#include "Templates/Casts.h"
#include "ZVCameraActor.h"
#include "ZVWorldSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace StageTest
{
/** A 16:9 screen: at the default 90-degree view a camera D in front of the play plane sees 2D by 1.125D. */
const FIntPoint WideScreen(1920, 1080);

/** Spawns a camera of Class at Location; a ticking one can tick, as content's class defaults make it. */
inline AZVCameraActor* SpawnCamera(UWorld* World, UClass* Class, const FVector& Location, bool bTicking)
{
    FActorSpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    auto* Camera = World->SpawnActor<AZVCameraActor>(Class, Location, FRotator::ZeroRotator, Parameters);
    Camera->PrimaryActorTick.bCanEverTick = bTicking;
    World->FinishSpawning(Camera);
    return Camera;
}

/** The stage game: frames of half a second, so that one frame's pan and zoom are easy to read. */
class FStageGame : public ::testing::Test
{
protected:
    static constexpr float FrameSeconds = 0.5f;

    /** Builds the world; with bPlayer one local player logs in, its screen ViewportSize. */
    void MakeWorld(UClass* WorldSettingsClass, bool bPlayer, FIntPoint ViewportSize = WideScreen)
    {
        FGameHarness::FOptions Options;
        Options.WorldSettingsClass = WorldSettingsClass;
        Options.FrameSeconds = FrameSeconds;
        Harness = std::make_unique<FGameHarness>(Options);
        if (bPlayer)
        {
            Harness->AddLocalPlayer();
            Harness->GetLocalPlayer(0)->ViewportSize = ViewportSize;
        }
    }

    /** A ticking camera of the plain class, the first player's view target when there is a player. */
    AZVCameraActor* AddViewCamera(const FVector& Location)
    {
        AZVCameraActor* Camera = SpawnCamera(World(), AZVCameraActor::StaticClass(), Location, true);
        if (APlayerController* Controller = World()->GetFirstPlayerController())
        {
            Controller->SetViewTarget(Camera);
        }
        return Camera;
    }

    UWorld* World() const { return Harness->GetWorld(); }
    AZVWorldSettings* Settings() const { return Cast<AZVWorldSettings>(World()->GetWorldSettings()); }

    std::unique_ptr<FGameHarness> Harness;
};
} // namespace StageTest
