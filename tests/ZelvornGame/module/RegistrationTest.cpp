/*
 * Compares the reflection data of the game module with fixed tables: its classes, its one
 * structure and its three delegate signatures. Classes are built by name through the compiled-in
 * registry, while the structure and signatures come from their static accessors. The rows spell
 * out names and kinds that a rename or a changed base in the game code would alter.
 */
#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/FlagNames.h"
#include "ZVCharacter.h"
#include "ZVGameState.h"

#include <gtest/gtest.h>

namespace
{
struct FClassRow
{
    const char* Registered;
    const char* Super;
    const char* Config;
};

// Registered names lack the A or U prefix of the C++ types. The third column is the name of the
// configuration the class uses.
const FClassRow ClassTable[] = {
    {"ZVCameraActor", "CameraActor", "Engine"},
    {"ZVCharacter", "Character", "Game"},
    {"ZVCharacterMovementComponent", "CharacterMovementComponent", "Engine"},
    {"ZVGameModeBase", "GameMode", "Game"},
    {"ZVGameState", "GameState", "Game"},
    {"ZVPlayerController", "PlayerController", "Game"},
    {"ZVPlayerState", "PlayerState", "Engine"},
    {"ZVWorldSettings", "WorldSettings", "game"},
};
} // namespace

TEST(Registration, ClassesHaveTheirEngineBasesAndInheritedConfigurationNames)
{
    for (const FClassRow& Row : ClassTable)
    {
        const UClass* Class = FCompiledInRegistry::Get().ConstructClass(Row.Registered);
        // Stops the test on a missing class, since the checks below dereference the pointer; the
        // row's name tells which one failed.
        ASSERT_NE(Class, nullptr) << Row.Registered;
        EXPECT_EQ(Class->GetName(), FString(Row.Registered));
        EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Row.Super)) << Row.Registered;
        EXPECT_EQ(Class->ClassConfigName, FString(Row.Config)) << Row.Registered;
        // UObject as the within class means that an object of the class may have an outer of any
        // class.
        EXPECT_EQ(Class->ClassWithin, UObject::StaticClass()) << Row.Registered;
        EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native)) << Row.Registered;
        EXPECT_EQ(Class->GetOuter()->GetName(), FString("/Script/ZelvornGame"));
    }
}

TEST(Registration, PlayerMaterialIsAPlainStructureOfTwoMaterialReferences)
{
    const UScriptStruct* Struct = FPlayerMaterial::StaticStruct();
    EXPECT_EQ(Struct->GetName(), FString("PlayerMaterial"));
    EXPECT_EQ(Struct->GetSuperStruct(), nullptr);
    // The count is asserted first because the two properties are also read by index at the end.
    ASSERT_EQ(Struct->GetOwnProperties().Num(), 2);
    for (const FProperty* Property : Struct->GetOwnProperties())
    {
        EXPECT_EQ(Property->PropertyClass, UMaterialInstance::StaticClass());
        // Exact comparison of the flag list: an added flag fails as surely as a lost one. Both
        // references can be edited in class defaults but not on placed instances.
        EXPECT_EQ(FFlagNames::ForProperty(Property->PropertyFlags),
                  (TArray<FString>{"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly",
                                   "CPF_DisableEditOnInstance", "CPF_NativeAccessSpecifierPublic"}));
    }
    EXPECT_EQ(Struct->GetOwnProperties()[0]->GetName(), FString("TorsoMaterial"));
    EXPECT_EQ(Struct->GetOwnProperties()[1]->GetName(), FString("HeadLegsMaterial"));
}

TEST(Registration, DelegateSignaturesArePublicMulticastFunctionsOfThePackage)
{
    struct FSignatureRow
    {
        UFunction* Signature;
        const char* Name;
        const char* Param;
        EPropertyKind Kind;
    };
    const FSignatureRow Rows[] = {
        {FMatchStateUpdatedSignature::StaticSignature(), "MatchStateUpdatedSignature__DelegateSignature", "MatchState",
         EPropertyKind::Name},
        {FRemainingTimeUpdatedDelegate::StaticSignature(), "RemainingTimeUpdatedDelegate__DelegateSignature",
         "RemainingTime", EPropertyKind::Float},
        {FTeamScoresUpdatedSignature::StaticSignature(), "TeamScoresUpdatedSignature__DelegateSignature", "TeamScores",
         EPropertyKind::Array},
    };
    for (const FSignatureRow& Row : Rows)
    {
        EXPECT_EQ(Row.Signature->GetName(), FString(Row.Name));
        EXPECT_EQ(Row.Signature->GetOuter()->GetName(), FString("/Script/ZelvornGame"));
        EXPECT_TRUE(Row.Signature->HasAnyFunctionFlags(FUNC_MulticastDelegate));
        EXPECT_TRUE(Row.Signature->HasAnyFunctionFlags(FUNC_Public));
        // Each signature carries exactly one parameter, the new value; index 0 is read only after
        // this holds.
        ASSERT_EQ(Row.Signature->GetParams().Num(), 1);
        EXPECT_EQ(Row.Signature->GetParams()[0]->GetName(), FString(Row.Param));
        EXPECT_EQ(Row.Signature->GetParams()[0]->Kind, Row.Kind);
    }
    // The score array is passed by const reference, and both flags must be present, not just one.
    EXPECT_TRUE(FTeamScoresUpdatedSignature::StaticSignature()->GetParams()[0]->HasAllPropertyFlags(
        CPF_ConstParm | CPF_ReferenceParm));
}
