/*
 * Keeps a primitive's shape in the world's collision scene from registration to unregistration,
 * and moves the primitive by sweeping that shape. CollisionSceneId ties the two together: while it
 * is NoId, shape updates do nothing and moves go to the base class. A swept move takes its outline
 * from OutlineCache, queries the scene with a filter built from the component's own settings,
 * shortens the result and sets the transform. The transform's change comes back through
 * OnUpdateTransform, which places the shape in the scene again.
 */
#include "Components/PrimitiveComponent.h"

#include "Collision/CollisionQueryFilter.h"
#include "Collision/WorldCollisionScene.h"
#include "Collision/WorldCollisionTolerances.h"
#include "CollisionQueryParams.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Templates/Casts.h"

namespace
{
// The actor whose components a character's moves skip while riding it: the owner of its movement base.
const AActor* GetMovementBaseActor(const AActor* Owner)
{
    // No owner, an owner that is not a character and a character without a base all give null.
    const ACharacter* Character = Cast<ACharacter>(Owner);
    const UPrimitiveComponent* Base = Character ? Character->GetMovementBase() : nullptr;
    return Base ? Base->GetOwner() : nullptr;
}

// The hit pulled back by the pull-back distance along the move: its time, Location and Distance where the move
// now ends. Measured from the contact location, which holds the contact in double precision (Time is a float).
// A stop closer than the shortest sweep to the start stays at the start.
void PullBackHit(FHitResult& Hit, const FVector& Start, const FVector& Delta)
{
    using namespace WorldCollisionTolerances;
    // Delta must not be zero, as its length divides below; MoveComponent lets only longer moves
    // reach the sweep. With a move of 10 and a contact 4 away, Distance is 3.9 and Time 0.39.
    const double MoveLength = Delta.Size();
    double Distance = FMath::Max(0.0, FVector::Dist(Start, Hit.Location) - MovePullBackDistance);
    if (Distance <= MinSweepMoveLength)
    {
        // An exact 0 puts Location back on Start, so SetLocationAndRotationIfChanged sees no
        // change of place. A contact 0.1003 away would otherwise leave a step of about 0.0003.
        Distance = 0.0;
    }
    const double Time = Distance / MoveLength;
    Hit.Time = static_cast<float>(Time);
    Hit.Location = Start + Delta * Time;
    Hit.Distance = static_cast<float>(Distance);
}
} // namespace

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FCollisionShape UPrimitiveComponent::GetCollisionShape(float) const
{
    // A default shape is a line, which the methods below read as having no shape.
    return FCollisionShape();
}

bool UPrimitiveComponent::GetPlanarGeometry(const FVector& Location, const FQuat& Rotation, float Inflation,
                                            FPlanarGeometry& OutGeometry) const
{
    const FPlanarGeometry* Geometry = FindPlanarGeometry(Location, Rotation, Inflation);
    if (!Geometry)
    {
        return false;
    }
    // Copied out because the cache's own geometry lasts only until its next call; without a shape
    // OutGeometry stays as it was.
    OutGeometry = *Geometry;
    return true;
}

inline const FPlanarGeometry* UPrimitiveComponent::FindPlanarGeometry(const FVector& Location, const FQuat& Rotation,
                                                                      float Inflation) const
{
    const FCollisionShape Shape = GetCollisionShape(Inflation);
    return Shape.IsLine() ? nullptr : &OutlineCache.GetGeometry(Shape, Rotation, Location);
}

void UPrimitiveComponent::InitSweepCollisionParams(FCollisionQueryParams& OutParams,
                                                   FCollisionResponseParams& OutResponseParam) const
{
    // Only the responses are written; OutParams keeps what the caller put in it.
    OutResponseParam.CollisionResponse = Responses;
}

// Registration and the world's copy of the shape

void UPrimitiveComponent::OnRegister()
{
    Super::OnRegister();
    UWorld* World = GetWorld();
    FPlanarGeometry Geometry;
    // The id check keeps a component from being added twice. A primitive without a shape keeps
    // NoId, and so takes the unswept path in MoveComponent.
    if (World && CollisionSceneId == FWorldCollisionScene::NoId &&
        GetPlanarGeometry(GetComponentLocation(), GetComponentQuat(), 0.f, Geometry))
    {
        CollisionSceneId = World->GetCollisionScene().Add(this, Geometry);
    }
}

void UPrimitiveComponent::OnUnregister()
{
    if (UWorld* World = GetWorld(); World && CollisionSceneId != FWorldCollisionScene::NoId)
    {
        World->GetCollisionScene().Remove(CollisionSceneId);
    }
    // The scene may give the number to another component, so a kept id could update or remove that
    // one's shape.
    CollisionSceneId = FWorldCollisionScene::NoId;
    Super::OnUnregister();
}

void UPrimitiveComponent::OnUpdateTransform()
{
    Super::OnUpdateTransform();
    UpdateCollisionGeometry();
}

void UPrimitiveComponent::UpdateCollisionGeometry()
{
    // Size and transform changes before registration stop here; OnRegister reads the current
    // values when it adds the shape.
    UWorld* World = CollisionSceneId != FWorldCollisionScene::NoId ? GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    // The update that ends a swept move takes the shape just swept: nothing that sets it has run since.
    const FCollisionShape Shape = SweptShape ? *SweptShape : GetCollisionShape(0.f);
    if (!Shape.IsLine())
    {
        World->GetCollisionScene().Update(CollisionSceneId,
                                          OutlineCache.GetGeometry(Shape, GetComponentQuat(), GetComponentLocation()));
    }
}

// Moves

bool UPrimitiveComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                        FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
    const bool bCanSweep = bSweep && CollisionSceneId != FWorldCollisionScene::NoId && IsQueryCollisionEnabled() &&
                           Mobility == EComponentMobility::Movable && GetWorld();
    if (!bCanSweep)
    {
        return Super::MoveComponent(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
    }
    // Squared lengths are compared to save a square root: a move of 0.0003 gives 9e-8, under the
    // limit of 1.6e-7.
    if (Delta.SizeSquared() <= FMath::Square(WorldCollisionTolerances::MinSweepMoveLength))
    {
        if (NewRotation.Equals(GetComponentQuat(), 0.0))
        {
            const FVector Start = GetComponentLocation();
            if (OutHit)
            {
                // No sweep runs here, so the caller's hit is reset to a full, unblocked move in
                // case it still holds an earlier result.
                OutHit->Reset(1.f, false);
                OutHit->TraceStart = Start;
                OutHit->TraceEnd = Start + Delta;
            }
            return true;
        }
        return Super::MoveComponent(Delta, NewRotation, false, OutHit, MoveFlags, Teleport);
    }
    return SweepMove(Delta, NewRotation, OutHit, MoveFlags);
}

inline bool UPrimitiveComponent::SweepMove(const FVector& Delta, const FQuat& NewRotation, FHitResult* OutHit,
                                           EMoveComponentFlags MoveFlags)
{
    // The rest of the method writes through OutHit, so a caller that wants no report gets a local
    // hit and one further call.
    if (!OutHit)
    {
        FHitResult Unreported;
        return SweepMove(Delta, NewRotation, &Unreported, MoveFlags);
    }
    const FVector Start = GetComponentLocation();
    const FCollisionShape Shape = GetCollisionShape(0.f);
    if (Shape.IsLine())
    {
        return Super::MoveComponent(Delta, NewRotation, false, OutHit, MoveFlags, ETeleportType::None);
    }
    // The shape where it stands, as the scene holds it: its last move placed it there.
    const FPlanarGeometry& Geometry = OutlineCache.GetGeometry(Shape, GetComponentQuat(), Start);
    // The sweep writes the whole hit, so it is made in place.
    FHitResult& Hit = *OutHit;
    // Geometry belongs to the cache, so nothing between fetching it and the sweep may ask the
    // cache for another; building the filter does not.
    const FCollisionQueryFilter Filter = MakeMoveFilter(MoveFlags);
    if (GetWorld()->GetCollisionScene().Sweep(Geometry, Start, Start + Delta, Filter, Hit) && !Hit.bStartPenetrating)
    {
        PullBackHit(Hit, Start, Delta);
    }
    // A miss leaves Location at the end of the move, so one expression serves both a miss and a
    // shortened move. The new rotation is applied below even when the place stays at Start.
    const FVector NewLocation = Hit.bStartPenetrating ? Start : Hit.Location;
    // Spares UpdateCollisionGeometry from working out the shape again. It points at a local, so it
    // must be null again before this method returns.
    SweptShape = &Shape;
    const bool bMoved = SetLocationAndRotationIfChanged(NewLocation, NewRotation);
    SweptShape = nullptr;
    return bMoved;
}

inline FCollisionQueryFilter UPrimitiveComponent::MakeMoveFilter(EMoveComponentFlags MoveFlags) const
{
    FCollisionQueryFilter Filter(GetCollisionObjectType(), &Responses, nullptr);
    const AActor* Owner = GetOwner();
    Filter.IgnoredActors[0] = Owner;
    Filter.IgnoredActors[1] = (MoveFlags & MOVECOMP_IgnoreBases) ? GetMovementBaseActor(Owner) : nullptr;
    Filter.IgnoredComponent = this;
    // The flag is inverted: without it, a move that leads out of a penetration is let through.
    Filter.bIgnoreOutwardPenetrations = !(MoveFlags & MOVECOMP_NeverIgnoreBlockingOverlaps);
    return Filter;
}

inline bool UPrimitiveComponent::SetLocationAndRotationIfChanged(const FVector& NewLocation, const FQuat& NewRotation)
{
    // The comparison is exact, so even the smallest change is applied, while a move stopped at its
    // start with the same turn returns false and causes no scene update.
    if (NewLocation == GetComponentLocation() && NewRotation.Equals(GetComponentQuat(), 0.0))
    {
        return false;
    }
    SetWorldTransformInternal(NewLocation, NewRotation);
    return true;
}
