/*
 * Gives each function of the probe classes a small, distinct result or a recorded value, so that a
 * test can tell which body ran and with what arguments.
 */
#include "Fixtures/ReflectionProbe.h"

UReflectionProbe::UReflectionProbe(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

int32 UReflectionProbe::AddNumbers(int32 A, int32 B)
{
    return A + B;
}

FString UReflectionProbe::Describe(const FString& Prefix) const
{
    return Prefix + "probe";
}

// Runs when no content class supplies a body for Score: 4 gives 40.
int32 UReflectionProbe::Score_Implementation(int32 Base)
{
    return Base * 10;
}

void UReflectionProbe::Client_Ping_Implementation(int32 Value)
{
    LastPing = Value;
}

void UReflectionProbe::RecordScores(const TArray<int32>& Scores)
{
    // Adds one copy per call, so the length of the list is the number of calls received.
    ReceivedScores.Add(Scores);
}

UReflectionProbeChild::UReflectionProbeChild(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FString UReflectionProbeChild::Describe(const FString& Prefix) const
{
    return Prefix + "child";
}
