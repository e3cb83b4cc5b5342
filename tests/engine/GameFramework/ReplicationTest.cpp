/*
 * Checks which properties the game framework classes register for replication and under which
 * rules. The first test compares each class's registered list with a table, the second looks at
 * the notification flags of two game state properties, and the third calls the registration
 * function directly with names that must add nothing.
 */
#include "GameFramework/Controller.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"
#include "UObject/Property.h"

#include <gtest/gtest.h>

TEST(Replication, ClassesRegisterTheirReplicatedPropertiesAfterTheirBasesWithTheDefaultRules)
{
    struct FCase
    {
        UClass* Class;
        TArray<FString> Expected; // "Owner.Property", in registration order
    };
    // Order counts in the comparison: AGameState must list its base's property before its own two,
    // and AActor must list nothing.
    const FCase Cases[] = {
        {AGameStateBase::StaticClass(), {"GameStateBase.GameModeClass"}},
        {AGameState::StaticClass(),
         {"GameStateBase.GameModeClass", "GameState.MatchState", "GameState.PreviousMatchState"}},
        {APlayerState::StaticClass(),
         {"PlayerState.Score", "PlayerState.PlayerId", "PlayerState.bIsSpectator", "PlayerState.bOnlySpectator",
          "PlayerState.PlayerNamePrivate"}},
        {AController::StaticClass(), {"Controller.PlayerState"}},
        {AActor::StaticClass(), {}},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Names;
        for (const FLifetimeProperty& Record : GetClassLifetimeReplicatedProps(Case.Class))
        {
            // The owner is the class that declares the property, so the first entry of AGameState
            // reads "GameStateBase.GameModeClass" and not "GameState.GameModeClass".
            Names.Add(Record.OwnerClassName.ToString() + "." + Record.GetPropertyName().ToString());
            EXPECT_EQ(Record.Condition, COND_None);
            EXPECT_EQ(Record.RepNotifyCondition, REPNOTIFY_OnChanged);
            EXPECT_FALSE(Record.bIsPushBased);
            EXPECT_TRUE(Record.Property->HasAnyPropertyFlags(CPF_Net));
        }
        EXPECT_EQ(Names, Case.Expected) << *Case.Class->GetName();
    }
}

TEST(Replication, ANotificationIsNamedOnlyForPropertiesReplicatedWithOne)
{
    const FProperty* MatchState = AGameState::StaticClass()->FindPropertyByName("MatchState");
    const FProperty* Previous = AGameState::StaticClass()->FindPropertyByName("PreviousMatchState");
    ASSERT_NE(MatchState, nullptr);
    ASSERT_NE(Previous, nullptr);
    // HasAllPropertyFlags demands both flags; HasAnyPropertyFlags with the same pair would pass on
    // CPF_Net alone.
    EXPECT_TRUE(MatchState->HasAllPropertyFlags(CPF_Net | CPF_RepNotify));
    EXPECT_EQ(MatchState->RepNotifyFunc, FName("OnRep_MatchState"));
    EXPECT_FALSE(Previous->HasAnyPropertyFlags(CPF_RepNotify));
    EXPECT_TRUE(Previous->RepNotifyFunc.IsNone());
}

TEST(Replication, APropertyThatDoesNotReplicateIsNotRegistered)
{
    TArray<FLifetimeProperty> Props;
    // Both calls add to the same array, so the one check at the end covers a property that does
    // not replicate and a name that the class does not have.
    RegisterReplicatedLifetimeProperty(APlayerState::StaticClass(), "PawnPrivate", Props, FDoRepLifetimeParams());
    RegisterReplicatedLifetimeProperty(APlayerState::StaticClass(), "NoSuchProperty", Props, FDoRepLifetimeParams());
    EXPECT_TRUE(Props.IsEmpty());
}
