#pragma once

#include "CoreMinimal.h"

/** The module's own movement constants, in the style of the engine's. */
namespace ZVMovementConstants
{
/** Below this an up direction's component, or a normal's lean toward it, counts as zero (single precision,
 *  compared in double). Smaller lets rounding make a wall walkable; larger stops the character standing on
 *  nearly vertical surfaces. */
inline constexpr float UP_TOLERANCE = 1e-4f;
} // namespace ZVMovementConstants

/**
 * The axes of the play plane (world Y-Z, X the depth axis) for one up direction, worked out once when the up
 * direction is set. Under vertical gravity (the up direction has a Z component) the up axis is world Z and
 * the lateral axis world Y; under sideways gravity the up axis is world Y and the lateral axis world Z.
 * Every movement routine takes its axes from here, so each says which axis it uses.
 */
class ZELVORNGAME_API FZVPlayPlaneFrame
{
public:
    /** The world's depth axis, along which the stage camera looks. */
    static const FVector DepthAxis;
    /** World up, +Z. */
    static const FVector WorldUp;

    explicit FZVPlayPlaneFrame(const FVector& InUp = WorldUp);

    /** Vertical when an up direction's Z component is not within the small number of 0. */
    static bool IsVerticalUp(const FVector& Up);
    /** The roll, in degrees, that turns a character's own up axis onto Up: 0, 90, 180 or 270 (not normalised).
     *  -Z is tested first, then +Y, then -Y. */
    static float RollOf(const FVector& Up);

    /** The up direction that the frame was made for, as given. */
    const FVector& GetUp() const { return Up; }
    /** The up axis is world Z (else world Y). */
    bool IsVertical() const { return bVertical; }
    /** The roll of the up direction, degrees. */
    float GetRoll() const { return Roll; }
    /** The lateral axis as a per-component mask: (0, |Z|, |Y|) of the up direction. */
    const FVector& GetMovementAxis() const { return MovementAxis; }
    /** +1 when the up direction points along its up axis, -1 otherwise: turns a coordinate difference on the up
     *  axis into a distance along the up direction. */
    float GetUpSign() const { return UpSign; }
    /** The turn about the depth axis that lays a capsule's long axis on the up axis: none, or 90 degrees. */
    const FQuat& GetCapsuleTurn() const { return CapsuleTurn; }

    /** V's component on the up axis: Z under vertical gravity, Y under sideways gravity. */
    double UpComponent(const FVector& V) const { return bVertical ? V.Z : V.Y; }
    /** Writes V's component on the up axis. */
    void SetUpComponent(FVector& V, double Value) const { (bVertical ? V.Z : V.Y) = Value; }
    /** V with its up-axis component set to 0; the depth (X) component stays. */
    FVector WithoutUp(FVector V) const
    {
        SetUpComponent(V, 0.0);
        return V;
    }
    /** V masked to the lateral axis: its depth and up-axis components dropped (scaled by the mask). */
    FVector OnLateralAxis(const FVector& V) const { return V * MovementAxis; }
    /** A point's world coordinate on the up axis, in single precision as floor distances are kept. */
    float CoordinateOnUpAxis(const FVector& Point) const { return static_cast<float>(UpComponent(Point)); }

private:
    FVector Up;
    FVector MovementAxis;
    FQuat CapsuleTurn;
    float UpSign;
    float Roll;
    bool bVertical;
};
