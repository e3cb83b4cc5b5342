#include "ZVCameraActor.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"
#include "Templates/Casts.h"
#include "ZVWorldSettings.h"

namespace
{
constexpr float DEFAULT_PAN_SPEED = 100.f;  // world units per second
constexpr float DEFAULT_ZOOM_SPEED = 100.f; // world units per second
constexpr float DEFAULT_MIN_ZOOM = 2666.f;  // world units from the play plane
constexpr float DEFAULT_MAX_ZOOM = 5000.f;  // world units from the play plane
/** How far a screen ray reaches toward the play plane, world units. */
constexpr double DEPROJECT_REACH = 10000.0;

const FVector PlayPlaneOrigin(0.0, 0.0, 0.0);
const FVector DepthAxis(1.0, 0.0, 0.0);
/** Made once, after the two above: every frame deprojects onto it. */
const FPlane PlayPlane = UKismetMathLibrary::MakePlaneFromPointAndNormal(PlayPlaneOrigin, DepthAxis);
} // namespace

AZVCameraActor::AZVCameraActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PanSpeed = DEFAULT_PAN_SPEED;
    ZoomSpeed = DEFAULT_ZOOM_SPEED;
    MinZoom = DEFAULT_MIN_ZOOM;
    MaxZoom = DEFAULT_MAX_ZOOM;
}

void AZVCameraActor::Tick(float DeltaSeconds)
{
    // Content's tick runs first, so the input it writes steers this frame.
    Super::Tick(DeltaSeconds);

    // The view before this frame's move sets how far the camera must stay from the stage's edges.
    const FViewCorners View = GetViewCorners(0.f);
    const FVector Location = GetActorLocation();

    const float NewX = ZoomedDepth(Location.X, DeltaSeconds);
    double NewY = Location.Y + PanSpeed * PanDirection.X * DeltaSeconds;
    double NewZ = Location.Z + PanSpeed * PanDirection.Y * DeltaSeconds;

    // Levels without the game's settings have no stage: the camera pans freely there.
    const UWorld* World = GetWorld();
    if (const AZVWorldSettings* Settings = World ? Cast<AZVWorldSettings>(World->GetWorldSettings()) : nullptr)
    {
        const FVector2D StageMin = Settings->StageBounds.Min;
        const FVector2D StageMax = Settings->StageBounds.Max;
        const float HalfWidth = static_cast<float>(FMath::Abs(View.TopRight.X - View.BottomLeft.X)) * 0.5f;
        const float HalfHeight = static_cast<float>(FMath::Abs(View.TopRight.Y - View.BottomLeft.Y)) * 0.5f;
        NewY = ClampToStage(NewY, StageMin.X, StageMax.X, HalfWidth);
        NewZ = ClampToStage(NewZ, StageMin.Y, StageMax.Y, HalfHeight);
    }

    SetActorLocation(FVector(NewX, static_cast<float>(NewY), static_cast<float>(NewZ)), false, nullptr,
                     ETeleportType::None);
}

float AZVCameraActor::ZoomedDepth(double CurrentX, float DeltaSeconds) const
{
    const float Step = ZoomDirection * ZoomSpeed * DeltaSeconds;
    float NewX = static_cast<float>(CurrentX + Step);
    // The camera sits on the negative side of the plane: the far limit is the lower one.
    if (NewX < -MaxZoom)
    {
        NewX = -MaxZoom;
    }
    else if (NewX >= -MinZoom)
    {
        NewX = -MinZoom;
    }
    return NewX;
}

float AZVCameraActor::ClampToStage(double Coordinate, double Low, double High, float HalfSize)
{
    const float LowLimit = static_cast<float>(Low + HalfSize);
    const float HighLimit = static_cast<float>(High - HalfSize);
    // The low limit wins only below it: a view wider than the stage swings between the limits.
    return static_cast<float>(Coordinate < LowLimit ? LowLimit : FMath::Min(static_cast<double>(HighLimit), Coordinate));
}

AZVCameraActor::FViewCorners AZVCameraActor::GetViewCorners(float MarginFraction) const
{
    // One view for both corners.
    APlayerController::FScreenDeprojection View;
    const bool bHasView = GetFirstPlayerView(View);
    const float Width = static_cast<float>(View.SizeX);
    const float Height = static_cast<float>(View.SizeY);
    const FVector TopRight = DeprojectToPlane(View, bHasView, (1.f - MarginFraction) * Width, MarginFraction * Height);
    const FVector BottomLeft = DeprojectToPlane(View, bHasView, MarginFraction * Width, (1.f - MarginFraction) * Height);
    return {FVector2D(BottomLeft.Y, BottomLeft.Z), FVector2D(TopRight.Y, TopRight.Z)};
}

FVector AZVCameraActor::DeprojectToPlane(float ScreenX, float ScreenY) const
{
    APlayerController::FScreenDeprojection View;
    const bool bHasView = GetFirstPlayerView(View);
    return DeprojectToPlane(View, bHasView, ScreenX, ScreenY);
}

FVector AZVCameraActor::DeprojectToPlane(const APlayerController::FScreenDeprojection& View, bool bHasView, float ScreenX,
                                         float ScreenY)
{
    FVector Start = FVector::ZeroVector;
    FVector Direction = FVector::ZeroVector;
    // Without a view the ray stays zero: an empty segment, which meets nothing and gives the origin.
    if (bHasView)
    {
        View.Deproject(ScreenX, ScreenY, Start, Direction);
    }
    const FVector End = Start + Direction * DEPROJECT_REACH;
    float T = 0.f;
    FVector Intersection = FVector::ZeroVector;
    UKismetMathLibrary::LinePlaneIntersection(Start, End, PlayPlane, T, Intersection);
    return Intersection;
}

APlayerController* AZVCameraActor::GetFirstPlayer() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetFirstPlayerController() : nullptr;
}

bool AZVCameraActor::GetFirstPlayerView(APlayerController::FScreenDeprojection& View) const
{
    const APlayerController* Controller = GetFirstPlayer();
    return Controller && Controller->GetScreenDeprojection(View);
}
