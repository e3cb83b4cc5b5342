/*
 * Holds a character's timed velocity sources and folds them into its velocity for each update.
 * Finished sources are dropped first, the rest are prepared, and then their velocities are
 * accumulated. Preparing marks the sources that contribute and sets the group's flags; both
 * accumulate methods go by those marks, because the clocks have already moved on by then.
 */
#include "GameFramework/RootMotionSource.h"

#include <limits>
#include <vector>

// Sources

void FRootMotionSource::PrepareRootMotion(float DeltaTime)
{
    // A source that is active at the start of the update gives its velocity for the whole of it.
    bHasRootMotion = IsActive();
    // Advances after the test above: with Duration 0.1 and updates of 0.06 s, a source contributes
    // at Time 0 and 0.06, then has timed out at 0.12.
    Time += DeltaTime;
}

// The group

uint16 FRootMotionSourceGroup::ApplyRootMotionSource(const FRootMotionSource& Source)
{
    RootMotionSources.Add(Source);
    FRootMotionSource& Added = RootMotionSources.Last();
    // The copied source may carry a set mark; clearing it keeps the new source out of accumulation
    // until the next prepare.
    Added.bHasRootMotion = false;
    // Ids wrap past the largest, skipping 0, which names no source.
    const uint16 ID = NextID;
    NextID = NextID == std::numeric_limits<uint16>::max() ? 1 : static_cast<uint16>(NextID + 1);
    return ID;
}

void FRootMotionSourceGroup::RemoveRootMotionSource(FName InstanceName)
{
    std::erase_if(RootMotionSources, [InstanceName](const FRootMotionSource& Source) { return Source.InstanceName == InstanceName; });
}

void FRootMotionSourceGroup::CleanUpInvalidRootMotion()
{
    std::erase_if(RootMotionSources, [](const FRootMotionSource& Source) { return Source.IsTimeOut(); });
}

void FRootMotionSourceGroup::PrepareRootMotion(float DeltaTime)
{
    bHasOverrideSources = false;
    bHasOverrideSourcesWithIgnoreZAccumulate = false;
    bHasAdditiveSources = false;
    for (FRootMotionSource& Source : RootMotionSources)
    {
        Source.PrepareRootMotion(DeltaTime);
        if (!Source.bHasRootMotion)
        {
            continue;
        }
        if (Source.AccumulateMode == ERootMotionAccumulateMode::Override)
        {
            bHasOverrideSources = true;
            bHasOverrideSourcesWithIgnoreZAccumulate |= Source.IgnoresZAccumulate();
        }
        else
        {
            bHasAdditiveSources = true;
        }
    }
}

// Goes by the clock, not the prepared mark: a source just added counts, while one whose time ran
// out in the latest prepare does not, though it still contributes to that update.
bool FRootMotionSourceGroup::HasActiveRootMotionSources() const
{
    for (const FRootMotionSource& Source : RootMotionSources)
    {
        if (Source.IsActive())
        {
            return true;
        }
    }
    return false;
}

void FRootMotionSourceGroup::AccumulateOverrideRootMotionVelocity(float, FVector& InOutVelocity) const
{
    // A later override replaces an earlier one.
    for (const FRootMotionSource& Source : RootMotionSources)
    {
        if (!Source.bHasRootMotion || Source.AccumulateMode != ERootMotionAccumulateMode::Override)
        {
            continue;
        }
        // This is the running Z, so an earlier override can have set it: (0,0,300) without the
        // flag, then (600,0,0) with it, gives (600,0,300).
        const double KeptZ = InOutVelocity.Z;
        InOutVelocity = Source.Velocity;
        if (Source.IgnoresZAccumulate())
        {
            InOutVelocity.Z = KeptZ;
        }
    }
}

void FRootMotionSourceGroup::AccumulateAdditiveRootMotionVelocity(float, FVector& InOutVelocity) const
{
    for (const FRootMotionSource& Source : RootMotionSources)
    {
        if (Source.bHasRootMotion && Source.AccumulateMode == ERootMotionAccumulateMode::Additive)
        {
            InOutVelocity += Source.Velocity;
        }
    }
}
