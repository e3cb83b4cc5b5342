#pragma once

#include "CoreMinimal.h"

class ACharacter;
class UCharacterMovementComponent;

/** How a source's velocity meets the character's own: replacing it or adding to it. */
enum class ERootMotionAccumulateMode : uint8
{
    Override = 0,
    Additive = 1,
};

/** Settings of a source. */
enum class ERootMotionSourceSettingsFlags : uint8
{
    None = 0x00,
    /** An override keeps the character's own Z velocity (gravity and jumps still act). */
    IgnoreZAccumulate = 0x02,
};

/**
 * Motion that drives a character for a while instead of (or on top of) its input: here always a constant
 * velocity. A source runs from Time 0 until Duration (forever when Duration is negative).
 */
struct FRootMotionSource
{
    FName InstanceName;
    /** Seconds run so far. */
    float Time = 0.f;
    /** Seconds to run; negative for no end. */
    float Duration = -1.f;
    ERootMotionAccumulateMode AccumulateMode = ERootMotionAccumulateMode::Override;
    ERootMotionSourceSettingsFlags Settings = ERootMotionSourceSettingsFlags::None;
    /** The velocity the source gives, world units per second. */
    FVector Velocity;
    /** Contributes in the current update (set when the update prepares its sources). */
    bool bHasRootMotion = false;

    /** Has run to its end (a time given back keeps it going); removed at the start of the next update. */
    bool IsTimeOut() const { return Duration >= 0.f && Time >= Duration; }
    bool IsActive() const { return !IsTimeOut(); }
    bool IgnoresZAccumulate() const { return Settings == ERootMotionSourceSettingsFlags::IgnoreZAccumulate; }
    /** Readies the source for an update of DeltaTime: it contributes when active, and its time advances. */
    void PrepareRootMotion(float DeltaTime);
};

/** The root-motion sources acting on a character, and what the current update takes from them. */
struct FRootMotionSourceGroup
{
    /** Adds a source; returns its id (1 and up; 0 never names one). */
    uint16 ApplyRootMotionSource(const FRootMotionSource& Source);
    /** Removes every source of that name. */
    void RemoveRootMotionSource(FName InstanceName);
    /** Drops the sources that finished in an earlier update. */
    void CleanUpInvalidRootMotion();
    /** Readies every active source for an update of DeltaTime and notes which kinds contribute. */
    void PrepareRootMotion(float DeltaTime);

    bool HasActiveRootMotionSources() const;
    bool HasOverrideVelocity() const { return bHasOverrideSources; }
    bool HasOverrideVelocityWithIgnoreZAccumulate() const { return bHasOverrideSourcesWithIgnoreZAccumulate; }
    bool HasAdditiveVelocity() const { return bHasAdditiveSources; }
    bool HasVelocity() const { return HasOverrideVelocity() || HasAdditiveVelocity(); }

    /** The override sources' velocity in place of InOutVelocity (its Z kept when a source ignores Z). */
    void AccumulateOverrideRootMotionVelocity(float DeltaTime, FVector& InOutVelocity) const;
    /** The additive sources' velocity added to InOutVelocity. */
    void AccumulateAdditiveRootMotionVelocity(float DeltaTime, FVector& InOutVelocity) const;

    TArray<FRootMotionSource> RootMotionSources;
    /** The additive velocity is in Velocity now; the restore step takes it out again. */
    bool bIsAdditiveVelocityApplied = false;
    /** The velocity before the additive sources were added. */
    FVector LastPreAdditiveVelocity;

private:
    bool bHasOverrideSources = false;
    bool bHasOverrideSourcesWithIgnoreZAccumulate = false;
    bool bHasAdditiveSources = false;
    uint16 NextID = 1;
};

/** The root motion that the character's animation gives; there are no animations, so it is never set. */
struct FRootMotionMovementParams
{
    bool bHasRootMotion = false;
};
