/*
 * Checks how a player controller turns a screen point into a world-space ray, and which actor it
 * takes its view from. The fixture gives one local player a 1920 by 1080 screen and an engine
 * camera as view target; its Direction helper asks for the ray and ExpectVector compares it with a
 * direction worked out by hand. Tests change the lens, the rotation, the view target or the screen
 * size between calls and expect the next ray to follow the change. The last test leaves the
 * fixture aside and uses a controller with no local player.
 */
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Harness/GameHarness.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Directions are unit vectors built in double precision. */
constexpr double DirectionTolerance = 1e-9;
// Away from the origin, so a ray starting at the world's origin would fail the location checks.
const FVector CameraLocation(-4000.0, 0.0, 0.0);

// Compares axis by axis without stopping, so a failure shows which components are off and the
// others still report.
void ExpectVector(const FVector& Actual, const FVector& Expected, const char* Label)
{
    EXPECT_NEAR(Actual.X, Expected.X, DirectionTolerance) << Label;
    EXPECT_NEAR(Actual.Y, Expected.Y, DirectionTolerance) << Label;
    EXPECT_NEAR(Actual.Z, Expected.Z, DirectionTolerance) << Label;
}

/** One local player with a 1920 x 1080 screen looking through an engine camera at CameraLocation. */
class FDeprojectTest : public ::testing::Test
{
protected:
    // The player has to be added first: the lines below use its controller and the local player at
    // index 0.
    void SetUp() override
    {
        Controller = Harness.AddLocalPlayer();
        Harness.GetLocalPlayer(0)->ViewportSize = FIntPoint(1920, 1080);
        Camera = Harness.GetWorld()->SpawnActor<ACameraActor>(ACameraActor::StaticClass(), CameraLocation);
        Controller->SetViewTarget(Camera);
    }

    // Expects the deprojection to succeed and returns its direction; the ray's start is copied out
    // only when OutLocation is given. The check is non-fatal because a gtest ASSERT cannot stand
    // in a function that returns a value, so the caller's comparison still runs after a failure.
    FVector Direction(float ScreenX, float ScreenY, FVector* OutLocation = nullptr) const
    {
        FVector Location;
        FVector WorldDirection;
        EXPECT_TRUE(Controller->DeprojectScreenPositionToWorld(ScreenX, ScreenY, Location, WorldDirection));
        if (OutLocation)
        {
            *OutLocation = Location;
        }
        return WorldDirection;
    }

    FGameHarness Harness;
    APlayerController* Controller = nullptr;
    ACameraActor* Camera = nullptr;
};
} // namespace

TEST_F(FDeprojectTest, ScreenPointsLookThroughTheCamerasLens)
{
    struct FRow
    {
        const char* Label;
        float ScreenX;
        float ScreenY;
        // Given as forward, right and up. In the last row 1440 / 1920 = 0.75 maps to 2 * 0.75 - 1
        // = 0.5 to the right, and 810 / 1080 = 0.75 to half the way down, -0.5 * 0.5625 =
        // -0.28125.
        FVector Expected; // before normalising
    };
    // FOV 90: the edges are 45 degrees off the axis; 16:9 puts the top at tan(45) * 9/16.
    const FRow Rows[] = {
        {"centre", 960.f, 540.f, FVector(1.0, 0.0, 0.0)},
        {"right edge", 1920.f, 540.f, FVector(1.0, 1.0, 0.0)},
        {"left edge", 0.f, 540.f, FVector(1.0, -1.0, 0.0)},
        {"top", 960.f, 0.f, FVector(1.0, 0.0, 0.5625)},
        {"bottom-left", 0.f, 1080.f, FVector(1.0, -1.0, -0.5625)},
        {"quarter right, quarter down", 1440.f, 810.f, FVector(1.0, 0.5, -0.28125)},
    };
    for (const FRow& Row : Rows)
    {
        FVector Location;
        ExpectVector(Direction(Row.ScreenX, Row.ScreenY, &Location), Row.Expected.GetSafeNormal(), Row.Label);
        EXPECT_EQ(Location, CameraLocation) << Row.Label;
    }
}

TEST_F(FDeprojectTest, LensSettingsAndTurnsOfTheCameraChangeTheRay)
{
    UCameraComponent* Lens = Camera->GetCameraComponent();
    Lens->FieldOfView = 60.f;
    // Half of 60 degrees is pi / 6, so the edge lies tan(30) = 0.577 to the side for each unit
    // forward.
    ExpectVector(Direction(1920.f, 540.f), FVector(1.0, std::tan(UE_DOUBLE_PI / 6.0), 0.0).GetSafeNormal(),
                 "narrow lens, right edge");

    Lens->FieldOfView = 90.f;
    Lens->bConstrainAspectRatio = true;
    Lens->AspectRatio = 2.f;
    // The lens's own 2:1 now counts instead of the screen's 16:9, which puts the top at tan(45) /
    // 2 = 0.5 rather than 0.5625.
    ExpectVector(Direction(960.f, 0.f), FVector(1.0, 0.0, 0.5).GetSafeNormal(), "constrained 2:1, top");

    Lens->bConstrainAspectRatio = false;
    // Turned a quarter to the left: forward is +Y and the screen's right is -X.
    Camera->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    ExpectVector(Direction(960.f, 540.f), FVector(0.0, 1.0, 0.0), "turned, centre");
    ExpectVector(Direction(1920.f, 540.f), FVector(-1.0, 1.0, 0.0).GetSafeNormal(), "turned, right edge");
}

TEST_F(FDeprojectTest, TargetWithoutACameraLooksFromItsOwnTransformWithTheDefaultLens)
{
    AActor* Target = Harness.GetWorld()->SpawnActor<AActor>(AActor::StaticClass());
    // A bare actor has no root component and so nowhere to keep a location; the root must be set
    // before SetActorLocation.
    USceneComponent* Root = NewObject<USceneComponent>(Target);
    Target->SetRootComponent(Root);
    Root->RegisterComponent();
    Target->SetActorLocation(FVector(10.0, 20.0, 30.0));
    Controller->SetViewTarget(Target);
    FVector Location;
    ExpectVector(Direction(1920.f, 540.f, &Location), FVector(1.0, 1.0, 0.0).GetSafeNormal(), "right edge");
    EXPECT_EQ(Location, FVector(10.0, 20.0, 30.0));
}

TEST_F(FDeprojectTest, ViewTargetFallsBackToThePawn)
{
    ASSERT_NE(Controller->GetPawn(), nullptr);
    EXPECT_EQ(Controller->GetViewTarget(), Camera);
    Controller->SetViewTarget(nullptr);
    EXPECT_EQ(Controller->GetViewTarget(), Controller->GetPawn());
    Controller->SetViewTarget(Camera);
    Camera->Destroy();
    EXPECT_EQ(Controller->GetViewTarget(), Controller->GetPawn()) << "a destroyed target gives the view back";
}

TEST_F(FDeprojectTest, WithoutAViewportOrAViewTargetThereIsNoRay)
{
    int32 SizeX = 0;
    int32 SizeY = 0;
    Controller->GetViewportSize(SizeX, SizeY);
    EXPECT_EQ(SizeX, 1920);
    EXPECT_EQ(SizeY, 1080);

    // Filled with ones, so the zeros checked after each failed call must have been written by that
    // call.
    FVector Location(1.0, 1.0, 1.0);
    FVector WorldDirection(1.0, 1.0, 1.0);
    Harness.GetLocalPlayer(0)->ViewportSize = FIntPoint(0, 0);
    EXPECT_FALSE(Controller->DeprojectScreenPositionToWorld(0.f, 0.f, Location, WorldDirection));
    EXPECT_EQ(Location, FVector::ZeroVector);
    EXPECT_EQ(WorldDirection, FVector::ZeroVector);

    // The screen is restored so that the second failure can only come from the missing view
    // target.
    Harness.GetLocalPlayer(0)->ViewportSize = FIntPoint(1920, 1080);
    Controller->SetViewTarget(nullptr);
    // Clearing the target alone would fall back to the pawn, so the pawn has to go too. It is
    // fetched before UnPossess, after which the controller no longer leads to it.
    if (APawn* Pawn = Controller->GetPawn())
    {
        Controller->UnPossess();
        Pawn->Destroy();
    }
    ASSERT_EQ(Controller->GetViewTarget(), nullptr);
    Location = WorldDirection = FVector(1.0, 1.0, 1.0);
    EXPECT_FALSE(Controller->DeprojectScreenPositionToWorld(0.f, 0.f, Location, WorldDirection));
    EXPECT_EQ(Location, FVector::ZeroVector);
    EXPECT_EQ(WorldDirection, FVector::ZeroVector);
}

TEST(PlayerControllerViewport, ControllerWithoutALocalPlayerHasNoViewport)
{
    FGameHarness Harness;
    APlayerController* Controller =
        Harness.GetWorld()->SpawnActor<APlayerController>(APlayerController::StaticClass());
    // Starting at -1 tells a size written as 0 from one left untouched.
    int32 SizeX = -1;
    int32 SizeY = -1;
    Controller->GetViewportSize(SizeX, SizeY);
    EXPECT_EQ(SizeX, 0);
    EXPECT_EQ(SizeY, 0);
}
