#pragma once

#include "Collision/PlanarOutlineCache.h"
#include "CollisionShape.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "PrimitiveComponent.generated.h"

struct FCollisionQueryFilter;
struct FCollisionQueryParams;
struct FCollisionResponseParams;
struct FPlanarGeometry;

/**
 * A scene component with a shape that can collide: its collision settings and its geometry. While registered
 * in a world, a primitive with a shape keeps that shape in the world's collision scene, following every change
 * of its transform; its swept moves stop at what blocks them.
 */
UCLASS(Abstract)
class UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
    /** The component's own setting, and off while its actor has collision turned off. */
    ECollisionEnabled::Type GetCollisionEnabled() const
    {
        const AActor* Owner = GetOwner();
        return Owner && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : CollisionEnabled;
    }
    bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }

    void SetCollisionObjectType(ECollisionChannel Channel) { ObjectType = Channel; }
    ECollisionChannel GetCollisionObjectType() const { return ObjectType; }

    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response)
    {
        Responses.SetResponse(Channel, Response);
    }
    void SetCollisionResponseToAllChannels(ECollisionResponse Response) { Responses.SetAllChannels(Response); }
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const
    {
        return Responses.GetResponse(Channel);
    }
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }

    /** Whether a character may step up onto this component. */
    virtual bool CanCharacterStepUp(class APawn* Pawn) const { return bCanCharacterStepUpOn; }
    bool IsSimulatingPhysics() const { return false; }
    /** How fast the component turns, radians per second about each world axis (its mover sets it). */
    FVector GetPhysicsAngularVelocityInRadians() const { return AngularVelocity; }
    void SetPhysicsAngularVelocityInRadians(const FVector& NewAngularVelocity) { AngularVelocity = NewAngularVelocity; }

    /** The shape the component collides with, its scale applied and grown by Inflation (world units) on every
     *  side; a line for a primitive without a shape of its own (it takes no part in collision). */
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
    /** The collision shape in the play plane as if at Location turned by Rotation; false without a shape. */
    bool GetPlanarGeometry(const FVector& Location, const FQuat& Rotation, float Inflation,
                           FPlanarGeometry& OutGeometry) const;
    /** The id of the shape in the world's collision scene; -1 while it has none there. */
    int32 GetCollisionSceneId() const { return CollisionSceneId; }
    /** The query settings of this component's sweeps: its responses answer the object types it meets. */
    void InitSweepCollisionParams(FCollisionQueryParams& OutParams, FCollisionResponseParams& OutResponseParam) const;

    /**
     * Moves by Delta and turns to NewRotation. With bSweep and query collision, the shape (at its current
     * rotation) is swept against the world, skipping its own actor and, with MOVECOMP_IgnoreBases, the actor
     * of the owning character's movement base. The move stops MovePullBackDistance short of the first blocking
     * contact and reports it (Time pulled back, Location where the component ends). A start in penetration
     * does not move and is reported, unless the move leaves it (move . ImpactNormal > 0) and
     * MOVECOMP_NeverIgnoreBlockingOverlaps is not set: then that penetration is skipped. Without sweep or
     * collision the move teleports; a move too short to sweep only turns. Returns whether it moved or turned.
     */
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags,
                       ETeleportType Teleport = ETeleportType::None) override;
    using USceneComponent::MoveComponent;

    bool bCanCharacterStepUpOn = true;

protected:
    void OnRegister() override;
    void OnUnregister() override;
    void OnUpdateTransform() override;
    /** Gives the world's collision scene the current shape (after a change of size). */
    void UpdateCollisionGeometry();

private:
    /** The collision shape in the play plane at Location turned by Rotation, as kept by the outline cache (valid
     *  until the next call); null without a shape. */
    const FPlanarGeometry* FindPlanarGeometry(const FVector& Location, const FQuat& Rotation, float Inflation) const;
    bool SweepMove(const FVector& Delta, const FQuat& NewRotation, FHitResult* OutHit, EMoveComponentFlags MoveFlags);
    FCollisionQueryFilter MakeMoveFilter(EMoveComponentFlags MoveFlags) const;
    /** Sets the transform when it differs; true when it did. */
    bool SetLocationAndRotationIfChanged(const FVector& NewLocation, const FQuat& NewRotation);

    FVector AngularVelocity;
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    int32 CollisionSceneId = -1;
    /** The shape of the swept move under way, for the scene update that ends it; null otherwise. */
    const FCollisionShape* SweptShape = nullptr;
    // A moving component keeps its shape and turn: its queries and scene updates only place it again.
    mutable FPlanarOutlineCache OutlineCache;
};
