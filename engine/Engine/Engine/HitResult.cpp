/*
 * Resets hits and resolves their component. Reset copies the trace ends first, because assigning a
 * fresh hit overwrites the whole struct.
 */
#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
    const FVector SavedTraceStart = TraceStart;
    const FVector SavedTraceEnd = TraceEnd;
    *this = FHitResult(InTime);
    if (bPreserveTraceData)
    {
        TraceStart = SavedTraceStart;
        TraceEnd = SavedTraceEnd;
    }
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return static_cast<UPrimitiveComponent*>(Component.Get());
}
