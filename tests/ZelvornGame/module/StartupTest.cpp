/*
 * Checks what the program holds right after static initialisation, and what the first use of it
 * creates. Types are only recorded at first; asking for a class builds the package, its delegate
 * signatures and that class. Console variables, the module name and the static names exist from
 * the start, but the module object appears only once static modules are initialised. Tests about
 * the untouched state must therefore look before they call anything that constructs, and they use
 * lookups that do not create what they seek.
 */
#include "HAL/IConsoleManager.h"
#include "Misc/CoreGlobals.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCharacter.h"
#include "ZVConsoleVariables.h"
#include "GameFramework/CharacterMovementConsoleVariables.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace
{
constexpr const char* GamePackage = "/Script/ZelvornGame";

bool IsConstructed(const char* DeclaredName)
{
    // The record is read without calling StaticClass, which would construct the very class being
    // asked about.
    const FCompiledInPackage* Package = FCompiledInRegistry::Get().FindPackage(GamePackage);
    for (const FClassRegisterCompiledInInfo& Record : Package->Classes)
    {
        if (FString(Record.Name) == FString(DeclaredName))
        {
            // The outer singleton is filled when the class is first built, so null means recorded
            // but not yet constructed.
            return Record.Info->OuterSingleton != nullptr;
        }
    }
    // A name with no record also gives false, so callers need the exact C++ name, prefix included.
    return false;
}

FString RunConsoleLine(const char* Line)
{
    FString Message;
    IConsoleManager::Get().ProcessConsoleLine(FString(Line), Message);
    return Message;
}
} // namespace

// Each test runs in a process of its own, so "after start-up" is the state these tests see first. The order
// tests run in the link-time optimised build too, whose linker runs the units' initialisers in another order.

TEST(Startup, RecordsEveryTypeButConstructsNone)
{
    const FCompiledInPackage* Package = FCompiledInRegistry::Get().FindPackage(GamePackage);
    ASSERT_NE(Package, nullptr);
    const char* Declared[] = {"AZVCameraActor",      "AZVCharacter",     "UZVCharacterMovementComponent",
                              "AZVGameModeBase",     "AZVGameState",     "AZVPlayerController",
                              "AZVPlayerState",      "AZVWorldSettings"};
    ASSERT_EQ(Package->Classes.Num(), 8);
    for (int32 Index = 0; Index < 8; ++Index)
    {
        // The name is compared before the construction check, so a false from IsConstructed here
        // really refers to a recorded class.
        EXPECT_EQ(FString(Package->Classes[Index].Name), FString(Declared[Index])) << "registration order";
        EXPECT_FALSE(IsConstructed(Declared[Index]));
    }
    ASSERT_EQ(Package->Structs.Num(), 1);
    EXPECT_EQ(FString(Package->Structs[0].Name), FString("PlayerMaterial"));
    EXPECT_EQ(Package->Structs[0].Info->OuterSingleton, nullptr);
    // Not even the package object exists yet; the record found above is plain registration data.
    EXPECT_EQ(FindPackage(GamePackage), nullptr);
}

TEST(Startup, FirstRequestMakesThePackageItsSignaturesAndThatClassOnly)
{
    UClass* Character = AZVCharacter::StaticClass();

    UPackage* Package = FindPackage(GamePackage);
    ASSERT_NE(Package, nullptr);
    EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
    int32 Signatures = 0;
    FUObjectArray::Get().ForEachObject([&](UObject* Object) {
        // Counts functions whose outer is the package itself, which are the delegate signatures. A
        // class's own functions have the class as outer and are left out.
        Signatures += Object->GetOuter() == Package && Object->IsA(UFunction::StaticClass()) ? 1 : 0;
    });
    EXPECT_EQ(Signatures, 3);
    EXPECT_TRUE(IsConstructed("AZVCharacter"));
    EXPECT_FALSE(IsConstructed("AZVGameModeBase"));
    EXPECT_EQ(Character->GetOwnFunctions().Num(), 1) << "the character's event";
    // A second request returns the same object and builds nothing new.
    EXPECT_EQ(AZVCharacter::StaticClass(), Character);
}

TEST(Startup, ConsoleVariablesHoldTheirValuesAndHelpBeforeAnyLevel)
{
    IConsoleVariable* Substep = IConsoleManager::Get().FindConsoleVariable(TEXT("zv.ForceJumpPeakSubstep"));
    IConsoleVariable* FormerBase =
        IConsoleManager::Get().FindConsoleVariable(TEXT("zv.AddFormerBaseVelocityToRootMotionOverrideWhenFalling"));
    ASSERT_NE(Substep, nullptr);
    ASSERT_NE(FormerBase, nullptr);
    EXPECT_EQ(Substep->GetInt(), 1);
    EXPECT_TRUE(FormerBase->GetBool());
    EXPECT_EQ(Substep->GetFlags(), ECVF_Default);
    EXPECT_EQ(FString(Substep->GetHelp()),
              FString("If 1, force a jump substep to always reach the peak position of a jump, which can often be cut "
                      "off as framerate lowers."));
    EXPECT_EQ(FString(FormerBase->GetHelp()),
              FString("To avoid sudden velocity changes when a root motion source moves the pawn from a moving base to "
                      "free fall, this CVar will enable the FormerBaseVelocityDecayHalfLife property on "
                      "CharacterMovementComponent."));
}

TEST(Startup, ConsoleLinesReachTheModuleGlobalsAndLeaveTheEngineVariablesAlone)
{
    RunConsoleLine("zv.ForceJumpPeakSubstep 2");
    // The integer is stored as typed, not reduced to 1.
    EXPECT_EQ(GZVForceJumpPeakSubstep, 2) << "any value but 0 keeps the sub-step on";
    RunConsoleLine("zv.ForceJumpPeakSubstep 0");
    EXPECT_EQ(GZVForceJumpPeakSubstep, 0);
    // The engine has a variable of the same name under the p prefix. It keeps its 1 while the
    // module's is 0, so the two do not share storage.
    EXPECT_EQ(CharacterMovementCVars::ForceJumpPeakSubstep, 1);

    RunConsoleLine("p.ForceJumpPeakSubstep 0");
    RunConsoleLine("p.AddFormerBaseVelocityToRootMotionOverrideWhenFalling false");
    EXPECT_EQ(GZVForceJumpPeakSubstep, 0);
    // The engine's variable was just set to false, and the module's stays true until its own line
    // is run below.
    EXPECT_TRUE(GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling);
    RunConsoleLine("zv.AddFormerBaseVelocityToRootMotionOverrideWhenFalling 0");
    EXPECT_FALSE(GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling);

    // The message must name the variable whose value could not be read.
    EXPECT_NE(RunConsoleLine("zv.ForceJumpPeakSubstep lots").ToStd().find("zv.ForceJumpPeakSubstep"), std::string::npos);
    EXPECT_EQ(GZVForceJumpPeakSubstep, 0) << "a bad value changes nothing";
}

TEST(Startup, NameSlotHoldsTheModuleName)
{
    EXPECT_EQ(std::wcscmp(GInternalProjectName, TEXT("ZelvornGame")), 0);
}

TEST(Startup, ModuleIsAGameModuleOnceStaticModulesAreInitialised)
{
    // Looked up before initialisation: the module is linked in and pending, but has no object yet.
    // Any earlier initialisation in this process would break this check.
    EXPECT_EQ(FModuleManager::Get().GetModule("ZelvornGame"), nullptr);
    EXPECT_TRUE(FModuleManager::Get().GetPendingStaticallyLinkedModules().Contains(FName("ZelvornGame")));
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const IModuleInterface* Module = FModuleManager::Get().GetModule("ZelvornGame");
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
}

TEST(Startup, StaticNamesOfEventsAndClientCallsExistInRegistrationOrder)
{
    // Names are numbered as they are created, so their indices show the order of the start-up initialisers.
    const char* Names[] = {"OnGravityDirectionChanged", "OnMatchFinished",       "Client_GameRestarted",
                           "Client_GameStarted",        "Client_OnDeath",        "Client_OnKill",
                           "Client_WarmupStarted",      "OnAcknowledgePossession", "OnDeath",
                           "OnGameEnded",               "OnGameRestarted",       "OnGameStarted",
                           "OnKill",                    "OnPawnInitialized",     "OnWarmupStarted"};
    // Index 0 belongs to the empty name, so even the first entry must lie above it.
    int32 Previous = 0;
    for (const char* Name : Names)
    {
        // Find does not add a missing name, so the lookup cannot create what it tests or disturb
        // the numbering.
        const FName Found = FName::Find(Name);
        ASSERT_FALSE(Found.IsNone()) << Name;
        EXPECT_GT(Found.GetComparisonIndex(), Previous) << Name;
        Previous = Found.GetComparisonIndex();
    }
}
