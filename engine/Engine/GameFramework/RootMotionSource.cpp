#include "GameFramework/RootMotionSource.h"

#include "Misc/NotProvided.h"

void FRootMotionSource::PrepareRootMotion(float)
{
    ENGINE_NOT_PROVIDED("FRootMotionSource::PrepareRootMotion");
}

uint16 FRootMotionSourceGroup::ApplyRootMotionSource(const FRootMotionSource&)
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::ApplyRootMotionSource");
}

void FRootMotionSourceGroup::RemoveRootMotionSource(FName)
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::RemoveRootMotionSource");
}

void FRootMotionSourceGroup::CleanUpInvalidRootMotion()
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::CleanUpInvalidRootMotion");
}

void FRootMotionSourceGroup::PrepareRootMotion(float)
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::PrepareRootMotion");
}

bool FRootMotionSourceGroup::HasActiveRootMotionSources() const
{
    return false;
}

void FRootMotionSourceGroup::AccumulateOverrideRootMotionVelocity(float, FVector&) const
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::AccumulateOverrideRootMotionVelocity");
}

void FRootMotionSourceGroup::AccumulateAdditiveRootMotionVelocity(float, FVector&) const
{
    ENGINE_NOT_PROVIDED("FRootMotionSourceGroup::AccumulateAdditiveRootMotionVelocity");
}
