#pragma once

#include "CoreMinimal.h"
#include "UObject/NameTypes.h"

class FProperty;
class UClass;

/** Which connections a replicated property goes to. */
enum ELifetimeCondition : uint8
{
    COND_None,            // every connection
    COND_InitialOnly,
    COND_OwnerOnly,
    COND_SkipOwner,
    COND_SimulatedOnly,
    COND_AutonomousOnly,
    COND_SimulatedOrPhysics,
    COND_InitialOrOwner,
    COND_Custom,
    COND_ReplayOrOwner,
    COND_ReplayOnly,
    COND_SimulatedOnlyNoReplay,
    COND_SimulatedOrPhysicsNoReplay,
    COND_SkipReplay,
    COND_Never,
};

/** When a client runs a property's notification. */
enum ELifetimeRepNotifyCondition : uint8
{
    REPNOTIFY_OnChanged, // only when the received value differs from the client's (the default)
    REPNOTIFY_Always,
};

/** How a property is registered for replication. */
struct FDoRepLifetimeParams
{
    ELifetimeCondition Condition = COND_None;
    ELifetimeRepNotifyCondition RepNotifyCondition = REPNOTIFY_OnChanged;
    bool bIsPushBased = false;
};

/**
 * One replicated property of a class, as its GetLifetimeReplicatedProps registers it. There is no network: the
 * record is what replication would act on, kept so that it can be listed and tested.
 */
struct FLifetimeProperty
{
    const FProperty* Property = nullptr;
    FName OwnerClassName; // the class that declares the property
    ELifetimeCondition Condition = COND_None;
    ELifetimeRepNotifyCondition RepNotifyCondition = REPNOTIFY_OnChanged;
    bool bIsPushBased = false;

    FName GetPropertyName() const;
};

/** Adds the property of that name of Class to OutLifetimeProps; a name that Class does not reflect, or a property
 *  without replication, is a programming fault and is left out. */
void RegisterReplicatedLifetimeProperty(const UClass* Class, FName PropertyName, TArray<FLifetimeProperty>& OutLifetimeProps,
                                        const FDoRepLifetimeParams& Params);

/** The replicated properties that Class registers, bases first, read from its class default object; empty for a
 *  class that is not an actor class. */
TArray<FLifetimeProperty> GetClassLifetimeReplicatedProps(const UClass* Class);

#define DOREPLIFETIME_WITH_PARAMS(c, v, params)                                                                    \
    RegisterReplicatedLifetimeProperty(c::StaticClass(), FName(#v), OutLifetimeProps, params)
#define DOREPLIFETIME_WITH_PARAMS_FAST(c, v, params) DOREPLIFETIME_WITH_PARAMS(c, v, params)
#define DOREPLIFETIME(c, v) DOREPLIFETIME_WITH_PARAMS(c, v, FDoRepLifetimeParams())
#define DOREPLIFETIME_CONDITION(c, v, cond) DOREPLIFETIME_WITH_PARAMS(c, v, (FDoRepLifetimeParams{cond}))
#define DOREPLIFETIME_CONDITION_NOTIFY(c, v, cond, rncond)                                                          \
    DOREPLIFETIME_WITH_PARAMS(c, v, (FDoRepLifetimeParams{cond, rncond}))
