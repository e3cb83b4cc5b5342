#include "ZVWorldSettings.h"

namespace
{
// The default stage: 4000 wide about the centre line, 2250 high from the floor.
const FVector2D DefaultStageMin(-2000.0, 0.0);
const FVector2D DefaultStageMax(2000.0, 2250.0);
} // namespace

AZVWorldSettings::AZVWorldSettings(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // The corners alone: the box stays not valid, as levels have always had it.
    StageBounds.Min = DefaultStageMin;
    StageBounds.Max = DefaultStageMax;
}
