/*
 * Builds the list of a class's replicated properties. The query runs the class's own
 * GetLifetimeReplicatedProps, whose macros call the register function once per property to append
 * a record.
 */
#include "Net/UnrealNetwork.h"

#include "GameFramework/Actor.h"
#include "UObject/Class.h"
#include "UObject/Property.h"

FName FLifetimeProperty::GetPropertyName() const
{
    return Property ? Property->Name : NAME_None;
}

void RegisterReplicatedLifetimeProperty(const UClass* Class, FName PropertyName, TArray<FLifetimeProperty>& OutLifetimeProps,
                                        const FDoRepLifetimeParams& Params)
{
    const FProperty* Property = Class ? Class->FindPropertyByName(PropertyName) : nullptr;
    if (!Property || !Property->HasAnyPropertyFlags(CPF_Net))
    {
        return;
    }
    FLifetimeProperty Record;
    Record.Property = Property;
    // Names the class passed in by the macro; it is not looked up from the property.
    Record.OwnerClassName = Class->GetFName();
    Record.Condition = Params.Condition;
    Record.RepNotifyCondition = Params.RepNotifyCondition;
    Record.bIsPushBased = Params.bIsPushBased;
    OutLifetimeProps.Add(Record);
}

TArray<FLifetimeProperty> GetClassLifetimeReplicatedProps(const UClass* Class)
{
    TArray<FLifetimeProperty> Props;
    if (Class && Class->IsChildOf(AActor::StaticClass()))
    {
        // The virtual call on the default object reaches the class's own override without spawning
        // an actor.
        Class->GetDefaultObject<AActor>()->GetLifetimeReplicatedProps(Props);
    }
    return Props;
}
