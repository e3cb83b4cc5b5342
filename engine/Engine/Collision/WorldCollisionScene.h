#pragma once

#include "CoreMinimal.h"
#include "Collision/CollisionDepthRange.h"
#include "Collision/CollisionQueryFilter.h"
#include "Collision/PlanarGeometry.h"
#include "Collision/Planar/PlanarHit.h"
#include "Collision/Planar/PlanarScene.h"
#include "Collision/Planar/UnzeroedArray.h"
#include "Engine/ActorInstanceHandle.h"
#include "UObject/WeakObjectPtr.h"

struct FHitResult;
class UPrimitiveComponent;

/**
 * The collision geometry of a world's registered primitives, and the single-hit queries the engine runs on
 * it. A grid broadphase picks the components near a query, the filter drops those that do not block it or lie
 * at another depth, and the exact planar pair queries settle the rest, so a query costs what the geometry near
 * it costs whatever the size of the stage.
 *
 * The first blocking hit wins: a start in penetration before any contact (the deepest, when several), else the
 * earliest contact; ties go to the lowest id (ids are handed out in registration order, freed ones first).
 * Depth is taken at the query's start.
 * Queries reuse one candidate buffer: they allocate nothing once it has grown, and they are not reentrant.
 */
class FWorldCollisionScene
{
public:
    static constexpr int32 NoId = -1;

    FWorldCollisionScene();

    /** Holds Component's geometry; returns the id it is held under. */
    int32 Add(const UPrimitiveComponent* Component, const FPlanarGeometry& Geometry);
    /** Replaces the geometry held under Id (the component moved or changed shape). */
    void Update(int32 Id, const FPlanarGeometry& Geometry);
    /** Drops Id; its number may be given to a later component. */
    void Remove(int32 Id);
    /** Number of components held. */
    int32 Num() const { return Scene.GetBroadphase().Num(); }
    /** Asks the caches for what the next queries around Id's geometry read first (see FPlanarBroadphase). */
    void Prefetch(int32 Id) const;

    /**
     * First blocking hit of Moving (placed at Start) moved to End, as the engine reports it; a miss leaves
     * OutHit with Time 1 and Location at End. Start == End tests for a start in penetration only.
     */
    bool Sweep(const FPlanarGeometry& Moving, const FVector& Start, const FVector& End,
               const FCollisionQueryFilter& Filter, FHitResult& OutHit) const;
    /** First blocking hit of the segment Start -> End; its Normal is the surface's. */
    bool LineTrace(const FVector& Start, const FVector& End, const FCollisionQueryFilter& Filter,
                   FHitResult& OutHit) const;
    /** True when Shape overlaps a blocking component deeper than touching. */
    bool OverlapBlocking(const FPlanarGeometry& Shape, const FCollisionQueryFilter& Filter) const;

private:
    // A held component lives, and so does its owner (no object outlives its outer), in the same object slots
    // until it leaves: the weak references a hit on it reports are made once, when it comes in.
    struct FEntry
    {
        const UPrimitiveComponent* Component = nullptr;
        FCollisionDepthRange Depth;
        FWeakObjectPtr ComponentReference;
        FActorInstanceHandle OwnerHandle;
    };

    // The hit is written with its id and read only while an id is held: a query that meets nothing skips
    // setting it up.
    struct FBestHit
    {
        int32 Id = NoId;
        TUnzeroedArray<FPlanarHit, 1> Hit;

        const FPlanarHit& Get() const { return Hit[0]; }
    };

    bool IsCandidate(int32 Id, const FCollisionDepthRange& Depth, const FCollisionQueryFilter& Filter) const;
    FBestHit FindFirstHit(const FPlanarShape& Moving, const FPlanarVector& Delta, const FCollisionDepthRange& Depth,
                          const FCollisionQueryFilter& Filter) const;
    void FillHit(const FBestHit& Best, const FVector& Start, const FVector& End, FHitResult& OutHit) const;
    void PrepareMovingNormals(const FPlanarShape& Moving) const;

    FPlanarScene Scene;
    TArray<FEntry> Entries; // by id
    TArray<int32> FreeIds;
    mutable TArray<int32> Candidates;
    mutable FPlanarShape MovingNormalsShape = FPlanarShape::MakePoint({}); // the last moving shape normals were made for
    mutable FPlanarEdgeNormals MovingNormals;                              // its normals, and any shape's with its edges
};
