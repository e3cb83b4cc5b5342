#include "ZVPlayPlaneFrame.h"

#include "Kismet/KismetMathLibrary.h"

namespace
{
using ZVMovementConstants::UP_TOLERANCE;
/** Degrees about the depth axis that lay a capsule along world Y under sideways gravity. */
constexpr float SIDEWAYS_CAPSULE_TURN = 90.f;

/** The fixed directions of the roll table, tested in this order, and their rolls in degrees. */
struct FRollEntry
{
    FVector Direction;
    float Roll;
};
const FRollEntry RollTable[] = {
    {FVector(0.0, 0.0, -1.0), 180.f},
    {FVector(0.0, 1.0, 0.0), 90.f},
    {FVector(0.0, -1.0, 0.0), 270.f},
};
} // namespace

const FVector FZVPlayPlaneFrame::DepthAxis(1.0, 0.0, 0.0);
const FVector FZVPlayPlaneFrame::WorldUp(0.0, 0.0, 1.0);

FZVPlayPlaneFrame::FZVPlayPlaneFrame(const FVector& InUp)
    : Up(InUp), MovementAxis(FVector::CrossProduct(InUp, DepthAxis).GetAbs()), UpSign(1.f), Roll(RollOf(InUp)),
      bVertical(IsVerticalUp(InUp))
{
    UpSign = UpComponent(Up) > 0.0 ? 1.f : -1.f;
    const float Turn = bVertical ? 0.f : SIDEWAYS_CAPSULE_TURN;
    CapsuleTurn = UKismetMathLibrary::RotatorFromAxisAndAngle(DepthAxis, Turn).Quaternion();
}

bool FZVPlayPlaneFrame::IsVerticalUp(const FVector& InUp)
{
    return FMath::Abs(FVector::DotProduct(InUp, WorldUp)) > UP_TOLERANCE;
}

float FZVPlayPlaneFrame::RollOf(const FVector& InUp)
{
    for (const FRollEntry& Entry : RollTable)
    {
        if (FVector::DotProduct(InUp, Entry.Direction) > UP_TOLERANCE)
        {
            return Entry.Roll;
        }
    }
    return 0.f;
}
