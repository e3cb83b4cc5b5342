#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

#include "PrimitiveComponent.generated.h"

/** A scene component with a shape that can collide: its collision settings and its geometry. */
UCLASS(Abstract)
class UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
    /** The component's own setting, and off while its actor has collision turned off. */
    ECollisionEnabled::Type GetCollisionEnabled() const;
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

    bool bCanCharacterStepUpOn = true;

private:
    FVector AngularVelocity;
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
};
