#include "StageFixture.h"

using namespace StageTest;

namespace
{
/** Deprojection runs through a single-precision ray parameter: points of the plane agree to this, world units. */
constexpr double PlaneTolerance = 0.01;

/** The camera 1000 in front of the plane: with the wide screen it sees 1000 to each side and 562.5 up and down. */
const FVector NearView(-1000.0, 0.0, 1000.0);
constexpr double NearHalfWidth = 1000.0;
constexpr double NearHalfHeight = 562.5;

/** Holds a camera at NearView's depth: both limits at its distance. */
void HoldAtNearDepth(AZVCameraActor* Camera)
{
    Camera->MinZoom = 1000.f;
    Camera->MaxZoom = 1000.f;
}
} // namespace

TEST_F(FStageGame, ZoomMovesTowardThePlaneAndKeepsBetweenTheLimits)
{
    struct FRow
    {
        double StartX;
        float ZoomDirection;
        double ExpectedX;
        float MinZoom = 2666.f;
        float MaxZoom = 5000.f;
    };
    const FRow Rows[] = {
        {-4000.0, 1.f, -3950.0},  // inside the limits: 100 per second for half a second
        {-2700.0, 1.f, -2666.0},  // would pass the near limit
        {-6000.0, 1.f, -5000.0},  // beyond the far limit: pulled in at the first update
        {0.0, 1.f, -2666.0},      // on the wrong side of the near limit
        {-4980.0, -1.f, -5000.0}, // zooming out past the far limit
        {-2666.0, -1.f, -2716.0}, // away from the near limit
        // Crossed limits: the far one is tested first and wins.
        {-4000.0, 0.f, -3000.0, 5000.f, 3000.f},
    };
    MakeWorld(AZVWorldSettings::StaticClass(), false);
    for (const FRow& Row : Rows)
    {
        AZVCameraActor* Camera = AddViewCamera(FVector(Row.StartX, 0.0, 1000.0));
        Camera->MinZoom = Row.MinZoom;
        Camera->MaxZoom = Row.MaxZoom;
        Camera->ZoomDirection = Row.ZoomDirection;
        Camera->Tick(FrameSeconds);
        EXPECT_EQ(Camera->GetActorLocation().X, Row.ExpectedX) << Row.StartX;
        EXPECT_EQ(Camera->GetActorRotation(), FRotator::ZeroRotator) << Row.StartX;
        Camera->Destroy();
    }
}

TEST_F(FStageGame, ViewCornersAreThePlanePointsUnderTheScreenCornersMovedInward)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    AZVCameraActor* Camera = AddViewCamera(FVector(-1000.0, 300.0, 1000.0));
    struct FRow
    {
        float Margin;
        double InsetY; // from each side of the full view, world units
        double InsetZ;
    };
    const FRow Rows[] = {{0.f, 0.0, 0.0}, {0.25f, 500.0, 281.25}, {0.5f, 1000.0, 562.5}};
    for (const FRow& Row : Rows)
    {
        const AZVCameraActor::FViewCorners Corners = Camera->GetViewCorners(Row.Margin);
        EXPECT_NEAR(Corners.BottomLeft.X, 300.0 - NearHalfWidth + Row.InsetY, PlaneTolerance) << Row.Margin;
        EXPECT_NEAR(Corners.BottomLeft.Y, 1000.0 - NearHalfHeight + Row.InsetZ, PlaneTolerance) << Row.Margin;
        EXPECT_NEAR(Corners.TopRight.X, 300.0 + NearHalfWidth - Row.InsetY, PlaneTolerance) << Row.Margin;
        EXPECT_NEAR(Corners.TopRight.Y, 1000.0 + NearHalfHeight - Row.InsetZ, PlaneTolerance) << Row.Margin;
    }
}

TEST_F(FStageGame, PlaneBeyondTheRaysReachDeprojectsToTheOrigin)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    AZVCameraActor* Camera = AddViewCamera(FVector(-20000.0, 300.0, 1000.0));
    EXPECT_EQ(Camera->DeprojectToPlane(960.f, 540.f), FVector::ZeroVector);
    Camera->SetActorLocation(FVector(-9000.0, 300.0, 1000.0));
    const FVector Centre = Camera->DeprojectToPlane(960.f, 540.f);
    EXPECT_NEAR(Centre.X, 0.0, PlaneTolerance);
    EXPECT_NEAR(Centre.Y, 300.0, PlaneTolerance);
    EXPECT_NEAR(Centre.Z, 1000.0, PlaneTolerance);
}

TEST_F(FStageGame, PanKeepsTheViewInsideTheStageWhateverItAsks)
{
    struct FRow
    {
        FVector2D Pan;
        double ExpectedY;
        double ExpectedZ;
    };
    // The default stage is Y in [-2000, 2000] and Z in [0, 2250].
    const FRow Rows[] = {
        {FVector2D(1.0, 0.0), 2000.0 - NearHalfWidth, NearView.Z},
        {FVector2D(-1.0, 0.0), -2000.0 + NearHalfWidth, NearView.Z},
        {FVector2D(0.0, 1.0), 0.0, 2250.0 - NearHalfHeight},
        {FVector2D(0.0, -1.0), 0.0, 0.0 + NearHalfHeight},
        {FVector2D(1.0, -1.0), 2000.0 - NearHalfWidth, 0.0 + NearHalfHeight},
    };
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    for (const FRow& Row : Rows)
    {
        AZVCameraActor* Camera = AddViewCamera(NearView);
        HoldAtNearDepth(Camera);
        Camera->PanSpeed = 1000.f; // 500 a frame: far past the stage's edge within the frames run
        Camera->PanDirection = Row.Pan;
        for (int32 Frame = 0; Frame < 8; ++Frame)
        {
            Harness->Step();
            const FVector Location = Camera->GetActorLocation();
            ASSERT_LE(FMath::Abs(Location.Y), 2000.0 - NearHalfWidth + PlaneTolerance) << Row.Pan.X << ", " << Row.Pan.Y;
            ASSERT_GE(Location.Z, NearHalfHeight - PlaneTolerance) << Row.Pan.X << ", " << Row.Pan.Y;
            ASSERT_LE(Location.Z, 2250.0 - NearHalfHeight + PlaneTolerance) << Row.Pan.X << ", " << Row.Pan.Y;
        }
        EXPECT_NEAR(Camera->GetActorLocation().Y, Row.ExpectedY, PlaneTolerance) << Row.Pan.X << ", " << Row.Pan.Y;
        EXPECT_NEAR(Camera->GetActorLocation().Z, Row.ExpectedZ, PlaneTolerance) << Row.Pan.X << ", " << Row.Pan.Y;
        EXPECT_EQ(Camera->GetActorLocation().X, NearView.X);
        Camera->Destroy();
    }
}

TEST_F(FStageGame, PanInsideTheStageMovesAtPanSpeed)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    AZVCameraActor* Camera = AddViewCamera(NearView);
    HoldAtNearDepth(Camera);
    Camera->PanDirection = FVector2D(-0.5, 1.0);
    Harness->Step();
    EXPECT_EQ(Camera->GetActorLocation(), FVector(-1000.0, -25.0, 1050.0));
}

TEST_F(FStageGame, ClampUsesTheViewBeforeThisFramesZoom)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    AZVCameraActor* Camera = AddViewCamera(FVector(-1000.0, 900.0, 1000.0));
    Camera->MinZoom = 500.f;
    Camera->MaxZoom = 2000.f;
    Camera->ZoomSpeed = 1000.f;
    Camera->ZoomDirection = 1.f;
    Camera->PanSpeed = 1000.f;
    Camera->PanDirection = FVector2D(1.0, 0.0);
    Harness->Step();
    // Zoomed in to 500 away, the view is 500 wide each side, but the limit comes from the 1000 seen before.
    EXPECT_EQ(Camera->GetActorLocation().X, -500.0);
    EXPECT_NEAR(Camera->GetActorLocation().Y, 2000.0 - NearHalfWidth, PlaneTolerance);
}

TEST_F(FStageGame, ViewWiderThanTheStageSwingsBetweenTheLimitsEveryFrame)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    // Stage 1000 by 500 against a view of 2000 by 1125: lowY 500 over highY -500, lowZ 562.5 over highZ -62.5.
    Settings()->StageBounds.Min = FVector2D(-500.0, 0.0);
    Settings()->StageBounds.Max = FVector2D(500.0, 500.0);
    AZVCameraActor* Camera = AddViewCamera(FVector(-1000.0, 0.0, 0.0));
    HoldAtNearDepth(Camera);
    const FVector2D Expected[] = {
        FVector2D(500.0, 562.5), FVector2D(-500.0, -62.5), FVector2D(500.0, 562.5), FVector2D(-500.0, -62.5)};
    for (const FVector2D& Position : Expected)
    {
        Harness->Step();
        EXPECT_NEAR(Camera->GetActorLocation().Y, Position.X, PlaneTolerance);
        EXPECT_NEAR(Camera->GetActorLocation().Z, Position.Y, PlaneTolerance);
    }
}

TEST_F(FStageGame, StageBoundsClampWhetherOrNotMarkedValid)
{
    MakeWorld(AZVWorldSettings::StaticClass(), true);
    for (const bool bIsValid : {false, true})
    {
        Settings()->StageBounds.bIsValid = bIsValid;
        AZVCameraActor* Camera = AddViewCamera(FVector(-1000.0, 900.0, 1000.0));
        HoldAtNearDepth(Camera);
        Camera->PanSpeed = 1000.f;
        Camera->PanDirection = FVector2D(1.0, 0.0);
        Harness->Step();
        EXPECT_NEAR(Camera->GetActorLocation().Y, 2000.0 - NearHalfWidth, PlaneTolerance) << bIsValid;
        Camera->Destroy();
    }
}

TEST_F(FStageGame, WorldSettingsOfAnotherKindLeaveThePanFree)
{
    MakeWorld(AWorldSettings::StaticClass(), true);
    ASSERT_EQ(Settings(), nullptr);
    AZVCameraActor* Camera = AddViewCamera(FVector(-4000.0, 0.0, 1000.0));
    Camera->PanSpeed = 10000.f;
    Camera->PanDirection = FVector2D(1.0, -1.0);
    Camera->ZoomDirection = 1.f;
    Harness->Step(2);
    EXPECT_EQ(Camera->GetActorLocation(), FVector(-3900.0, 10000.0, -9000.0));
}

TEST_F(FStageGame, WithoutAViewThePanKeepsToTheStageRectangleAndTheZoomStillWorks)
{
    // A player without a screen, and no player at all: the view has no size either way.
    for (const bool bPlayer : {true, false})
    {
        MakeWorld(AZVWorldSettings::StaticClass(), bPlayer, FIntPoint(0, 0));
        AZVCameraActor* Camera = AddViewCamera(FVector(-4000.0, 0.0, 1000.0));
        const AZVCameraActor::FViewCorners Corners = Camera->GetViewCorners(0.f);
        EXPECT_EQ(Corners.BottomLeft, FVector2D(0.0, 0.0)) << bPlayer;
        EXPECT_EQ(Corners.TopRight, FVector2D(0.0, 0.0)) << bPlayer;

        Camera->PanSpeed = 10000.f;
        Camera->PanDirection = FVector2D(1.0, 1.0);
        Camera->ZoomDirection = 1.f;
        Harness->Step();
        EXPECT_EQ(Camera->GetActorLocation(), FVector(-3950.0, 2000.0, 2250.0)) << bPlayer;
        Camera->PanDirection = FVector2D(-1.0, -1.0);
        Harness->Step();
        EXPECT_EQ(Camera->GetActorLocation(), FVector(-3900.0, -2000.0, 0.0)) << bPlayer;
    }
}
