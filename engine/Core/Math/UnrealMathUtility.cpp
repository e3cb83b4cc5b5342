/*
 * Steps one angle toward another, wrapping both into [0, 360) first so that a single subtraction
 * tells the shorter way.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Rotator.h"

float FMath::FixedTurn(float InCurrent, float InDesired, float InDeltaRate)
{
    if (InDeltaRate == 0.0f)
    {
        return FRotator::ClampAxis(InCurrent);
    }
    if (InDeltaRate >= 360.0f)
    {
        return FRotator::ClampAxis(InDesired);
    }

    float Result = FRotator::ClampAxis(InCurrent);
    InCurrent = Result;
    InDesired = FRotator::ClampAxis(InDesired);

    // Both angles are in [0, 360): turn the shorter way, crossing 0/360 when that is shorter.
    if (InCurrent > InDesired)
    {
        if (InCurrent - InDesired < 180.0f)
        {
            Result -= FMath::Min(InCurrent - InDesired, FMath::Abs(InDeltaRate));
        }
        else
        {
            // From 350 to 10 at rate 30 the gap is 10 + 360 - 350 = 20, so Result reaches 370 and
            // the final ClampAxis gives 10.
            Result += FMath::Min(InDesired + 360.0f - InCurrent, FMath::Abs(InDeltaRate));
        }
    }
    else
    {
        if (InDesired - InCurrent < 180.0f)
        {
            Result += FMath::Min(InDesired - InCurrent, FMath::Abs(InDeltaRate));
        }
        else
        {
            // A gap of exactly 180 also lands here, so 90 to 270 turns downward through 0.
            Result -= FMath::Min(InCurrent + 360.0f - InDesired, FMath::Abs(InDeltaRate));
        }
    }
    return FRotator::ClampAxis(Result);
}
