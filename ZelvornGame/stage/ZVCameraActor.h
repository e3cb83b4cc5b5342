#pragma once

#include "Camera/CameraActor.h"
#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

#include "ZVCameraActor.generated.h"

/**
 * The shared stage camera: looks along world +X at the play plane and pans and zooms inside the stage. Content
 * turns its ticking on and steers it through PanDirection and ZoomDirection.
 */
UCLASS()
class ZELVORNGAME_API AZVCameraActor : public ACameraActor
{
    GENERATED_BODY()

public:
    /** Two points of the play plane as (world Y, world Z). */
    struct FViewCorners
    {
        FVector2D BottomLeft;
        FVector2D TopRight;
    };

    AZVCameraActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Pans, zooms and keeps the view inside the stage; runs only while ticking is on. */
    void Tick(float DeltaSeconds) override;

    /**
     * Where the first player sees the screen's bottom-left and top-right corners on the play plane, each corner
     * moved inward by MarginFraction of the viewport's width and height. Both are the origin without a viewport.
     */
    FViewCorners GetViewCorners(float MarginFraction) const;

    /** The point of the play plane (X = 0) under a screen point of the first player, pixels from the top-left;
     *  the origin when the ray misses the plane within its reach or there is no view. */
    FVector DeprojectToPlane(float ScreenX, float ScreenY) const;

    /** World units per second at full pan input. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float PanSpeed;

    /** World units per second along X at full zoom input. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float ZoomSpeed;

    /** The nearest the camera comes to the play plane, world units. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float MinZoom;

    /** The farthest the camera goes from the play plane, world units. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float MaxZoom;

    /** Pan input, each axis in [-1, 1]: X along world Y, Y along world Z. */
    UPROPERTY(BlueprintReadWrite)
    FVector2D PanDirection;

    /** Zoom input in [-1, 1]: positive moves toward the play plane. */
    UPROPERTY(BlueprintReadWrite)
    float ZoomDirection = 0.f;

private:
    /** The world's first player controller; null without a world or a player. */
    APlayerController* GetFirstPlayer() const;
    /** The first player's view to deproject through; false without a player, a viewport or a view target. */
    bool GetFirstPlayerView(APlayerController::FScreenDeprojection& View) const;
    /** As the public DeprojectToPlane, through a view taken once; without one (bHasView false), the origin. */
    static FVector DeprojectToPlane(const APlayerController::FScreenDeprojection& View, bool bHasView, float ScreenX,
                                    float ScreenY);
    /** The depth after this frame's zoom, held between -MaxZoom and -MinZoom. */
    float ZoomedDepth(double CurrentX, float DeltaSeconds) const;
    /** Coordinate held so that a view of HalfSize about it stays inside [Low, High]. */
    static float ClampToStage(double Coordinate, double Low, double High, float HalfSize);
};
