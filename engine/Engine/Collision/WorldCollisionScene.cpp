#include "Collision/WorldCollisionScene.h"

#include "Collision/Planar/PlanarCollision.h"
#include "Collision/PlanarShapeConversion.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/HitResult.h"
#include "HAL/PlatformMisc.h"

namespace
{
// The broadphase's grid cell, world units: one or two platforms of a stage and over twice a character's
// height, so that a character-sized query looks at one to four cells. Smaller cells make each query and each
// move of a character visit more of them; larger ones give each query more shapes to test.
constexpr double SceneCellSize = 512.0;

// A start in penetration beats any contact and a deeper one a shallower one; otherwise the earlier contact
// wins. Only a strictly better hit replaces the best (a blocking hit), and candidates come in ascending id order.
bool IsBetterHit(const FPlanarHit& Hit, const FPlanarHit& Best)
{
    if (Hit.bStartPenetrating != Best.bStartPenetrating)
    {
        return Hit.bStartPenetrating;
    }
    return Hit.bStartPenetrating ? Hit.PenetrationDepth > Best.PenetrationDepth : Hit.Time < Best.Time;
}

bool IsLeavingPenetration(const FPlanarHit& Hit, const FPlanarVector& Delta)
{
    return Hit.bStartPenetrating && FPlanarVector::Dot(Delta, Hit.ImpactNormal) > 0.0;
}

void FillMiss(const FVector& Start, const FVector& End, FHitResult& OutHit)
{
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    OutHit.Location = End;
}
} // namespace

FWorldCollisionScene::FWorldCollisionScene()
    : Scene(SceneCellSize)
    , MovingNormals(FPlanarEdgeNormals::Of(MovingNormalsShape))
{
}

int32 FWorldCollisionScene::Add(const UPrimitiveComponent* Component, const FPlanarGeometry& Geometry)
{
    int32 Id = Entries.Num();
    if (FreeIds.IsEmpty())
    {
        Entries.AddDefaulted();
    }
    else
    {
        Id = FreeIds.Last();
        FreeIds.SetNum(FreeIds.Num() - 1);
    }
    Entries[Id] = {Component, Geometry.Depth, FWeakObjectPtr(Component),
                   FActorInstanceHandle(Component->GetOwner())};
    Scene.GetBroadphase().Insert(Id, Geometry.Shape);
    return Id;
}

void FWorldCollisionScene::Update(int32 Id, const FPlanarGeometry& Geometry)
{
    if (Scene.GetBroadphase().Update(Id, Geometry.Shape))
    {
        Entries[Id].Depth = Geometry.Depth;
    }
}

void FWorldCollisionScene::Prefetch(int32 Id) const
{
    if (Id >= 0 && Id < Entries.Num())
    {
        FPlatformMisc::Prefetch(&Entries[Id]);
        Scene.GetBroadphase().Prefetch(Id);
    }
}

void FWorldCollisionScene::Remove(int32 Id)
{
    if (Scene.GetBroadphase().Remove(Id))
    {
        Entries[Id] = FEntry();
        FreeIds.Add(Id);
    }
}

bool FWorldCollisionScene::IsCandidate(int32 Id, const FCollisionDepthRange& Depth,
                                       const FCollisionQueryFilter& Filter) const
{
    const FEntry& Entry = Entries[Id];
    return Entry.Depth.Overlaps(Depth) && Filter.IsBlockedBy(*Entry.Component);
}

FWorldCollisionScene::FBestHit FWorldCollisionScene::FindFirstHit(const FPlanarShape& Moving, const FPlanarVector& Delta,
                                                                  const FCollisionDepthRange& Depth,
                                                                  const FCollisionQueryFilter& Filter) const
{
    const FPlanarBroadphase& Broadphase = Scene.GetBroadphase();
    FBestHit Best;
    bool bMovingNormalsReady = false;
    for (const int32 Id : Candidates)
    {
        if (!IsCandidate(Id, Depth, Filter))
        {
            continue;
        }
        if (!bMovingNormalsReady)
        {
            PrepareMovingNormals(Moving);
            bMovingNormalsReady = true;
        }
        const FPlanarHit Hit = PlanarCollision::Sweep(Moving, Delta, Broadphase.GetShape(Id),
                                                      &Broadphase.GetEdgeNormals(Id), &MovingNormals,
                                                      &Broadphase.GetMergeOrder(Id));
        const bool bSkipped = Filter.bIgnoreOutwardPenetrations && IsLeavingPenetration(Hit, Delta);
        if (Hit.bBlockingHit && !bSkipped && (Best.Id == NoId || IsBetterHit(Hit, Best.Get())))
        {
            Best.Id = Id;
            Best.Hit[0] = Hit;
        }
    }
    return Best;
}

// Characters of one size sweep the same outline wherever they are: the last normals made serve while the edges
// they were made from stay the same.
void FWorldCollisionScene::PrepareMovingNormals(const FPlanarShape& Moving) const
{
    if (!FPlanarEdgeNormals::AreSameFor(MovingNormalsShape, Moving))
    {
        MovingNormals = FPlanarEdgeNormals::Of(Moving);
        MovingNormalsShape = Moving;
    }
}

bool FWorldCollisionScene::Sweep(const FPlanarGeometry& Moving, const FVector& Start, const FVector& End,
                                 const FCollisionQueryFilter& Filter, FHitResult& OutHit) const
{
    const FPlanarVector Delta = PlanarShapeConversion::ToPlanar(End - Start);
    Scene.GetBroadphase().QuerySweep(Moving.Shape, Delta, Candidates);
    const FBestHit Best = FindFirstHit(Moving.Shape, Delta, Moving.Depth, Filter);
    FillHit(Best, Start, End, OutHit);
    return OutHit.bBlockingHit;
}

bool FWorldCollisionScene::LineTrace(const FVector& Start, const FVector& End, const FCollisionQueryFilter& Filter,
                                     FHitResult& OutHit) const
{
    const FPlanarVector PlanarStart = PlanarShapeConversion::ToPlanar(Start);
    const FPlanarVector PlanarEnd = PlanarShapeConversion::ToPlanar(End);
    Scene.GetBroadphase().QueryRay(PlanarStart, PlanarEnd, Candidates);
    const FBestHit Best = FindFirstHit(FPlanarShape::MakePoint(PlanarStart), PlanarEnd - PlanarStart,
                                       FCollisionDepthRange::Around(Start.X, 0.0), Filter);
    FillHit(Best, Start, End, OutHit);
    // A point has no normal of its own: a trace reports the surface's.
    OutHit.Normal = OutHit.ImpactNormal;
    return OutHit.bBlockingHit;
}

bool FWorldCollisionScene::OverlapBlocking(const FPlanarGeometry& Shape, const FCollisionQueryFilter& Filter) const
{
    Scene.GetBroadphase().QuerySweep(Shape.Shape, FPlanarVector(), Candidates);
    for (const int32 Id : Candidates)
    {
        if (IsCandidate(Id, Shape.Depth, Filter) && PlanarCollision::Overlap(Shape.Shape, Scene.GetBroadphase().GetShape(Id)))
        {
            return true;
        }
    }
    return false;
}

void FWorldCollisionScene::FillHit(const FBestHit& Best, const FVector& Start, const FVector& End,
                                   FHitResult& OutHit) const
{
    using PlanarShapeConversion::ToWorld;
    FillMiss(Start, End, OutHit);
    if (Best.Id == NoId)
    {
        return;
    }
    const FPlanarHit& Hit = Best.Get();
    const FEntry& Entry = Entries[Best.Id];
    const double X = Start.X + (End.X - Start.X) * Hit.Time;
    OutHit.bBlockingHit = true;
    OutHit.bStartPenetrating = Hit.bStartPenetrating;
    OutHit.Time = static_cast<float>(Hit.Time);
    OutHit.Location = ToWorld(Hit.Location, X);
    OutHit.ImpactPoint = ToWorld(Hit.ImpactPoint, X);
    OutHit.Normal = ToWorld(Hit.Normal);
    OutHit.ImpactNormal = ToWorld(Hit.ImpactNormal);
    OutHit.PenetrationDepth = static_cast<float>(Hit.PenetrationDepth);
    OutHit.Distance = static_cast<float>((OutHit.Location - Start).Size());
    OutHit.Component = Entry.ComponentReference;
    OutHit.HitObjectHandle = Entry.OwnerHandle;
}
