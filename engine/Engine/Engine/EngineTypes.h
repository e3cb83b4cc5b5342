#pragma once

#include "CoreMinimal.h"

/** How a character moves: the physics that its movement component runs. */
enum EMovementMode : uint8
{
    MOVE_None,
    MOVE_Walking,
    MOVE_NavWalking,
    MOVE_Falling,
    MOVE_Swimming,
    MOVE_Flying,
    MOVE_Custom,
    MOVE_MAX,
};

/** An actor's network role. Every actor of this single-process game is the authority. */
enum ENetRole : uint8
{
    ROLE_None,
    ROLE_SimulatedProxy,
    ROLE_AutonomousProxy,
    ROLE_Authority,
};

/** Whether a move teleports (no velocity from it, no sweep of physics state). */
enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

/** Options of a component move. */
enum EMoveComponentFlags : uint32
{
    MOVECOMP_NoFlags = 0x0000,
    MOVECOMP_IgnoreBases = 0x0001,
    MOVECOMP_SkipPhysicsMove = 0x0002,
    MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
    MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

/** Whether a component can move during play. */
enum class EComponentMobility : uint8
{
    Static,
    Stationary,
    Movable,
};

/** The phase of a frame in which an actor or component ticks. */
enum ELevelTick : uint8
{
    LEVELTICK_TimeOnly,
    LEVELTICK_ViewportsOnly,
    LEVELTICK_All,
    LEVELTICK_PauseTick,
};

inline ETeleportType TeleportFlagToEnum(bool bTeleport)
{
    return bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None;
}

/** What kinds of collision a primitive takes part in. */
namespace ECollisionEnabled
{
enum Type : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
    ProbeOnly,
    QueryAndProbe,
};
} // namespace ECollisionEnabled

/** True for the settings that answer scene queries (traces, sweeps, overlaps). */
inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics ||
           Enabled == ECollisionEnabled::QueryAndProbe;
}

/** A collision channel: the object type of a primitive, or the channel a query runs on. */
enum ECollisionChannel : uint8
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    ECC_MAX,
};

/** How a primitive answers a channel. */
enum ECollisionResponse : uint8
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
    ECR_MAX,
};

/** A response per channel. */
struct FCollisionResponseContainer
{
    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse Response) { SetAllChannels(Response); }

    void SetAllChannels(ECollisionResponse Response)
    {
        for (ECollisionResponse& Entry : Responses)
        {
            Entry = Response;
        }
    }
    void SetResponse(ECollisionChannel Channel, ECollisionResponse Response) { Responses[Channel] = Response; }
    ECollisionResponse GetResponse(ECollisionChannel Channel) const { return Responses[Channel]; }

private:
    ECollisionResponse Responses[ECC_MAX];
};
