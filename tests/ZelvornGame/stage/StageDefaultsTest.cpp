/*
 * Pins down what a stage camera and the stage's world settings hold when new, and how their
 * properties are exposed to the editor and to scripts. Two tests read the values of freshly made
 * objects; two go through the classes' reflection data and compare names, types and flags with
 * what is expected. The last one steps the world with a ticking and a non-ticking camera side by
 * side, to show that input alone does not move a camera.
 */
#include "StageFixture.h"

#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/FlagNames.h"

using namespace StageTest;

namespace
{
// Flag lists are compared whole and in order, so a flag added, dropped or moved fails the test.
const TArray<FString> EditableReadOnlyFlags{"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly",
                                            "CPF_DisableEditOnInstance", "CPF_NativeAccessSpecifierPublic"};
// Without CPF_Edit and CPF_BlueprintReadOnly: scripts may write these properties, but the editor
// does not offer them for editing.
const TArray<FString> ScriptWritableFlags{"CPF_BlueprintVisible", "CPF_NativeAccessSpecifierPublic"};
} // namespace

TEST_F(FStageGame, NewCameraCarriesItsSpeedsAndLimitsAndNoInput)
{
    MakeWorld(AZVWorldSettings::StaticClass(), false);
    AZVCameraActor* Camera = SpawnCamera(World(), AZVCameraActor::StaticClass(), FVector::ZeroVector, false);
    EXPECT_EQ(Camera->PanSpeed, 100.f);
    EXPECT_EQ(Camera->ZoomSpeed, 100.f);
    EXPECT_EQ(Camera->MinZoom, 2666.f);
    EXPECT_EQ(Camera->MaxZoom, 5000.f);
    EXPECT_EQ(Camera->PanDirection, FVector2D(0.0, 0.0));
    EXPECT_EQ(Camera->ZoomDirection, 0.f);
    EXPECT_FALSE(Camera->PrimaryActorTick.bCanEverTick);
    // The camera actor's lens is left as it is.
    ASSERT_NE(Camera->GetCameraComponent(), nullptr);
    EXPECT_EQ(Camera->GetRootComponent(), Camera->GetCameraComponent());
    EXPECT_EQ(Camera->GetCameraComponent()->FieldOfView, 90.f);
}

TEST_F(FStageGame, NewWorldSettingsHoldTheDefaultStageNotMarkedValid)
{
    MakeWorld(AZVWorldSettings::StaticClass(), false);
    // Fatal, because the checks below dereference the result; Settings gives null when the world's
    // settings are of another class.
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Settings()->StageBounds.Min, FVector2D(-2000.0, 0.0));
    EXPECT_EQ(Settings()->StageBounds.Max, FVector2D(2000.0, 2250.0));
    EXPECT_FALSE(Settings()->StageBounds.bIsValid);
    EXPECT_EQ(Settings()->TimeDilation, 1.f) << "the base's settings are kept";
    EXPECT_TRUE(AZVWorldSettings::StaticClass()->HasAnyClassFlags(CLASS_NotPlaceable));
}

TEST(StageReflection, CameraPropertiesInOrderWithTheirFlags)
{
    struct FRow
    {
        const char* Name;
        EPropertyKind Kind;
        const TArray<FString>& Flags;
    };
    const FRow Rows[] = {
        {"PanSpeed", EPropertyKind::Float, EditableReadOnlyFlags},
        {"ZoomSpeed", EPropertyKind::Float, EditableReadOnlyFlags},
        {"MinZoom", EPropertyKind::Float, EditableReadOnlyFlags},
        {"MaxZoom", EPropertyKind::Float, EditableReadOnlyFlags},
        {"PanDirection", EPropertyKind::Struct, ScriptWritableFlags},
        {"ZoomDirection", EPropertyKind::Float, ScriptWritableFlags},
    };
    const UClass* Class = AZVCameraActor::StaticClass();
    const TArray<FProperty*>& Properties = Class->GetOwnProperties();
    // Fatal on a different count: the loop indexes Rows by the property's position and would run
    // past its end, and index 4 is read after it.
    ASSERT_EQ(Properties.Num(), static_cast<int32>(std::size(Rows)));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        const FRow& Row = Rows[Index];
        EXPECT_EQ(Properties[Index]->GetName(), FString(Row.Name));
        EXPECT_EQ(Properties[Index]->Kind, Row.Kind) << Row.Name;
        EXPECT_EQ(FFlagNames::ForProperty(Properties[Index]->PropertyFlags), Row.Flags) << Row.Name;
    }
    // Index 4 is PanDirection, the only struct in the table; Kind alone does not say which struct
    // it is.
    EXPECT_EQ(Properties[4]->Struct, TBaseStructure<FVector2D>::Get());
    EXPECT_TRUE(Class->GetOwnFunctions().IsEmpty());
}

TEST(StageReflection, StageBoundsIsThePublicEditableReadOnlyBoxOfTheSettings)
{
    const TArray<FProperty*>& Properties = AZVWorldSettings::StaticClass()->GetOwnProperties();
    ASSERT_EQ(Properties.Num(), 1);
    EXPECT_EQ(Properties[0]->GetName(), FString("StageBounds"));
    EXPECT_EQ(Properties[0]->Struct, TBaseStructure<FBox2D>::Get());
    EXPECT_EQ(FFlagNames::ForProperty(Properties[0]->PropertyFlags), EditableReadOnlyFlags);
}

TEST_F(FStageGame, OnlyACameraWhoseTickingContentTurnedOnMovesAndItsTickInputActsInTheSameFrame)
{
    MakeWorld(AZVWorldSettings::StaticClass(), false);
    // Content's camera asks to zoom in from its own tick.
    UBlueprintGeneratedClass* ContentClass =
        UBlueprintGeneratedClass::Create("BP_ZoomingCamera", AZVCameraActor::StaticClass());
    // The cast is used unchecked because the event belongs to a class derived from AZVCameraActor.
    ContentClass->ImplementEvent("ReceiveTick",
                                 [](UObject* Self, void*) { Cast<AZVCameraActor>(Self)->ZoomDirection = 1.f; });
    const FVector Start(-4000.0, 0.0, 1000.0);
    AZVCameraActor* Ticking = SpawnCamera(World(), ContentClass, Start, true);
    AZVCameraActor* Plain = SpawnCamera(World(), AZVCameraActor::StaticClass(), Start, false);
    // The same request set by hand, so only the missing tick can keep this camera in place.
    Plain->ZoomDirection = 1.f;

    Harness->Step();
    EXPECT_TRUE(Ticking->IsActorTickEnabled());
    // The default ZoomSpeed of 100 over half a second gives 50, so X goes from -4000 to -3950.
    // ZoomDirection is 0 until the tick event sets it, so moving in the very first step means the
    // event runs before the zoom is applied.
    EXPECT_EQ(Ticking->GetActorLocation().X, -4000.0 + 100.0 * FrameSeconds);
    EXPECT_FALSE(Plain->IsActorTickEnabled());
    EXPECT_EQ(Plain->GetActorLocation(), Start);
}
