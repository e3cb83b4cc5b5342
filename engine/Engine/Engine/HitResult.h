#pragma once

#include "CoreMinimal.h"
#include "Engine/ActorInstanceHandle.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UPrimitiveComponent;

/** The result of a sweep or trace: where the query shape touched what, and how. */
struct FHitResult
{
    FHitResult() = default;
    explicit FHitResult(float InTime) : Time(InTime) {}

    /** Clears everything; Time becomes InTime. Keeps the trace's start and end when asked. */
    void Reset(float InTime = 1.f, bool bPreserveTraceData = true);
    /** A blocking hit that did not start in penetration. */
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    AActor* GetActor() const { return HitObjectHandle.FetchActor(); }
    UPrimitiveComponent* GetComponent() const;

    int32 FaceIndex = 0;
    float Time = 1.f;          // fraction of the query, 0 to 1, at the contact
    float Distance = 0.f;      // world units from the start to Location
    FVector Location;          // the query shape's centre at the contact
    FVector ImpactPoint;       // the contact point on the surface hit
    FVector Normal;            // the query shape's normal at the contact (for a trace: as ImpactNormal)
    FVector ImpactNormal;      // the normal of the surface hit
    FVector TraceStart;
    FVector TraceEnd;
    float PenetrationDepth = 0.f; // with bStartPenetrating: how far to move along Normal to get out
    int32 Item = 0;
    int32 ElementIndex = 0;
    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    FActorInstanceHandle HitObjectHandle;
    FWeakObjectPtr Component;
    FName BoneName;
    FName MyBoneName;
};
