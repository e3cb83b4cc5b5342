// CPF_ flags of the game's property declarations, read from header text as the tool reads them.

#include "HeaderFixture.h"
#include "SpecifierFlags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Reflect;
using namespace ReflectTest;
using ::testing::HasSubstr;

// Each row of the two tables describes one UPROPERTY member, which OneMemberHeader wraps in header
// text. Accepted rows are parsed first, and the resulting declaration and its owning type then go
// to DerivePropertyFlags, whose flag names must equal the row's list. Refused rows go through
// HeaderError instead, and the path, line and part of the message are checked. The two tests at
// the end skip header text and call DerivePropertyFlags and FindSpecifier on hand-built values.
// Rows share no state, so their order is free.
struct FPropertyCase
{
    // Becomes the last part of the test's name through the lambda at the instantiation, so it must
    // be unique in the table and made of letters and digits; GoogleTest rejects a duplicate or a
    // name with spaces or dashes.
    const char* Name;
    const char* Macro;
    const char* Declaration;
    // The access section shows up in the result: a protected row expects both CPF_Protected and
    // CPF_NativeAccessSpecifierProtected, while public and private rows expect just their own
    // access specifier flag.
    const char* Access;
    bool bStruct;
    // The complete list in bit order, not a subset. VisibleDefaultsOnly on a public float, for
    // example, must give CPF_Edit, CPF_DisableEditOnInstance, CPF_EditConst and the public access
    // flag, in that order.
    std::vector<std::string> Expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. A failing row then shows its declaration instead of a dump of the struct's bytes.
void PrintTo(const FPropertyCase& Case, std::ostream* Out)
{
    *Out << Case.Macro << " " << Case.Access << " " << Case.Declaration;
}

class FlagsProperty : public ::testing::TestWithParam<FPropertyCase>
{
};

// Traced for ReadOnlyReplicated: BlueprintReadOnly gives CPF_BlueprintVisible and
// CPF_BlueprintReadOnly, Replicated gives CPF_Net, and the protected section adds its two flags,
// five names in all.
TEST_P(FlagsProperty, MatchesTheEngine)
{
    const FPropertyCase& Case = GetParam();
    const FHeaderUnit Unit = ParseOk(OneMemberHeader(Case.bStruct, Case.Access, Case.Macro, Case.Declaration));
    // Both size checks are assertions that end the test, because the code below indexes element 0
    // of each list; they also catch a parser that reads the single member as none or as several.
    ASSERT_EQ(Unit.Types.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Properties.size(), 1u);

    FPropertyFlags Flags;
    FReflectError Error;
    // The owning type is passed along with the property because the outcome can depend on it:
    // Replicated is accepted on a class member but refused on a struct member.
    ASSERT_TRUE(DerivePropertyFlags(Unit.Types[0].Properties[0], Unit.Types[0], Flags, Error)) << Error.Message;
    // Vector equality fails on a missing, an extra or a misplaced name alike.
    EXPECT_EQ(Flags.ToNames(), Case.Expected);
}

// clang-format off
const FPropertyCase PropertyCases[] = {
    {"PrivateInputContext", "UPROPERTY(EditAnywhere, BlueprintReadOnly, Category=Input, meta=(AllowPrivateAccess=\"true\"))",
     "TObjectPtr<UInputMappingContext> DefaultMappingContext;", "private", false,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_NativeAccessSpecifierPrivate"}},
    {"PrivateMaterials", "UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, meta=(AllowPrivateAccess=\"true\"))",
     "TArray<FPlayerMaterial> PlayerMaterials;", "private", false,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_DisableEditOnInstance",
      "CPF_NativeAccessSpecifierPrivate"}},
    {"StructMember", "UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)", "UMaterialInterface* Material = nullptr;",
     "public", true,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_DisableEditOnInstance",
      "CPF_NativeAccessSpecifierPublic"}},
    {"ProtectedReadWriteBool", "UPROPERTY(BlueprintReadWrite)", "bool bIsGravityFlipping = false;", "protected", false,
     {"CPF_BlueprintVisible", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}},
    {"ProtectedDefaultsInt", "UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)", "int32 ScoreLimit = 10;", "protected", false,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_DisableEditOnInstance", "CPF_Protected",
      "CPF_NativeAccessSpecifierProtected"}},
    {"ReadOnlyReplicated", "UPROPERTY(BlueprintReadOnly, Replicated)", "int32 Kills;", "protected", false,
     {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_Net", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}},
    {"ReadOnlyRepNotify", "UPROPERTY(BlueprintReadOnly, ReplicatedUsing=OnRep_TeamScores)", "TArray<int32> TeamScores;",
     "protected", false,
     {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_Net", "CPF_RepNotify", "CPF_Protected",
      "CPF_NativeAccessSpecifierProtected"}},
    {"AssignableDelegate", "UPROPERTY(BlueprintAssignable)", "FTeamScoresUpdatedSignature OnTeamScoresUpdated;",
     "protected", false,
     {"CPF_BlueprintAssignable", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}},
    {"Replicated", "UPROPERTY(Replicated)", "int32 Deaths;", "protected", false,
     {"CPF_Net", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}},
    {"RepNotify", "UPROPERTY(ReplicatedUsing=OnRep_TeamNum)", "int32 TeamNum = -1;", "protected", false,
     {"CPF_Net", "CPF_RepNotify", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}},
    {"PublicReadWrite", "UPROPERTY(BlueprintReadWrite)", "FVector2D CameraOffset;", "public", false,
     {"CPF_BlueprintVisible", "CPF_NativeAccessSpecifierPublic"}},
    {"EditInstanceOnly", "UPROPERTY(EditInstanceOnly)", "TObjectPtr<AActor> Target;", "public", false,
     {"CPF_Edit", "CPF_DisableEditOnTemplate", "CPF_NativeAccessSpecifierPublic"}},
    {"VisibleAnywhere", "UPROPERTY(VisibleAnywhere)", "TObjectPtr<UCameraComponent> Camera;", "public", false,
     {"CPF_Edit", "CPF_EditConst", "CPF_NativeAccessSpecifierPublic"}},
    {"VisibleDefaultsOnly", "UPROPERTY(VisibleDefaultsOnly)", "float Radius;", "public", false,
     {"CPF_Edit", "CPF_DisableEditOnInstance", "CPF_EditConst", "CPF_NativeAccessSpecifierPublic"}},
    {"VisibleInstanceOnly", "UPROPERTY(VisibleInstanceOnly)", "float Radius;", "public", false,
     {"CPF_Edit", "CPF_DisableEditOnTemplate", "CPF_EditConst", "CPF_NativeAccessSpecifierPublic"}},
    // Written in an arbitrary order: the flags still come out in bit order, overlapping ones once.
    {"BitOrder", "UPROPERTY(NotReplicated, Interp, EditFixedSize, SaveGame, Instanced, NoClear, AdvancedDisplay, Config, Transient, EditAnywhere)",
     "TArray<TObjectPtr<UObject>> Parts;", "public", false,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_ExportObject", "CPF_EditFixedSize", "CPF_Transient", "CPF_Config",
      "CPF_InstancedReference", "CPF_SaveGame", "CPF_NoClear", "CPF_RepSkip", "CPF_Interp", "CPF_AdvancedDisplay",
      "CPF_NativeAccessSpecifierPublic"}},
    {"KeysIgnoreCase", "UPROPERTY(visibleanywhere, blueprintreadonly, category=\"Stage|Camera\", META=(allowprivateaccess=\"TRUE\"))",
     "float ZoomSpeed;", "private", false,
     {"CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_EditConst", "CPF_NativeAccessSpecifierPrivate"}},
    {"CallableDelegate", "UPROPERTY(BlueprintAssignable, BlueprintCallable, DisplayName=\"On Death\")",
     "FOnDeathDelegate OnDeath;", "public", false,
     {"CPF_BlueprintAssignable", "CPF_BlueprintCallable", "CPF_NativeAccessSpecifierPublic"}},
    {"NoSpecifiers", "UPROPERTY()", "TWeakObjectPtr<AActor> LastHit;", "private", false,
     {"CPF_NativeAccessSpecifierPrivate"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FlagsGame, FlagsProperty, ::testing::ValuesIn(PropertyCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct FPropertyErrorCase
{
    const char* Name;
    const char* Macro;
    const char* Declaration;
    // Can decide the outcome by itself: BlueprintReadOnly on a private member is refused unless
    // meta has AllowPrivateAccess set to true, and setting it to false is refused as well.
    const char* Access;
    bool bStruct;
    // A part of the message, matched as a substring, so a row may leave out the words around the
    // point it checks.
    const char* Fragment;
};

void PrintTo(const FPropertyErrorCase& Case, std::ostream* Out)
{
    *Out << Case.Macro << " " << Case.Access << " " << Case.Declaration;
}

// A separate fixture because TestWithParam is bound to one parameter type, and these rows carry a
// message fragment in place of a flag list.
class FlagsPropertyError : public ::testing::TestWithParam<FPropertyErrorCase>
{
};

TEST_P(FlagsPropertyError, IsReportedAtThePropertyLine)
{
    const FPropertyErrorCase& Case = GetParam();
    const FReflectError Error = HeaderError(OneMemberHeader(Case.bStruct, Case.Access, Case.Macro, Case.Declaration));
    EXPECT_EQ(Error.Path, TestPath);
    // The expected line is that of the UPROPERTY macro, not that of the member declared below it.
    EXPECT_EQ(Error.Line, MemberLine);
    EXPECT_THAT(Error.Message, HasSubstr(Case.Fragment));
}

// clang-format off
const FPropertyErrorCase PropertyErrorCases[] = {
    {"UnknownSpecifier", "UPROPERTY(EditAnywher)", "float Speed;", "public", false,
     "unknown property specifier 'EditAnywher'"},
    {"TwoEditSpecifiers", "UPROPERTY(EditAnywhere, VisibleDefaultsOnly)", "float Speed;", "public", false,
     "'Speed' has both EditAnywhere and VisibleDefaultsOnly"},
    {"ReadOnlyAndReadWrite", "UPROPERTY(BlueprintReadOnly, BlueprintReadWrite)", "float Speed;", "public", false,
     "both BlueprintReadOnly and BlueprintReadWrite"},
    {"PrivateReadOnly", "UPROPERTY(EditAnywhere, BlueprintReadOnly)", "float Foo;", "private", false,
     "BlueprintReadOnly on private member 'Foo' needs meta=(AllowPrivateAccess=\"true\")"},
    {"PrivateAccessFalse", "UPROPERTY(BlueprintReadWrite, meta=(AllowPrivateAccess=\"false\"))", "float Foo;", "private",
     false, "BlueprintReadWrite on private member 'Foo'"},
    {"AssignableNonDelegate", "UPROPERTY(BlueprintAssignable)", "float Health;", "public", false,
     "BlueprintAssignable on property 'Health' needs a multicast delegate type, not 'float'"},
    {"ReplicatedStructMember", "UPROPERTY(Replicated)", "int32 Score;", "public", true,
     "struct members cannot be replicated"},
    {"RepNotifyWithoutFunction", "UPROPERTY(ReplicatedUsing)", "int32 TeamNum;", "protected", false,
     "ReplicatedUsing on property 'TeamNum' needs the name of its notify function"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FlagsGame, FlagsPropertyError, ::testing::ValuesIn(PropertyErrorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FlagsPropertyApi, ReportsThePropertyLineAndKeepsTheCallersPath)
{
    FTypeDecl Owner;
    Owner.Name = "AZVCharacter";
    FPropertyDecl Property;
    Property.Name = "Speed";
    // An arbitrary line that no header text backs, so finding it in the error shows that it was
    // copied from the declaration.
    Property.Line = 42;
    // Transient is a valid specifier and comes first, so the error must name the second entry;
    // stopping at the first or blaming the whole list would fail.
    Property.Specifiers = {{"Transient", ""}, {"Bogus", ""}};

    FReflectError Error;
    // DerivePropertyFlags receives no path, so the caller fills it in beforehand and the failure
    // must leave it untouched while setting line and message.
    Error.Path = "Caller.h";
    FPropertyFlags Flags;
    EXPECT_FALSE(DerivePropertyFlags(Property, Owner, Flags, Error));
    EXPECT_EQ(Error.Path, "Caller.h");
    EXPECT_EQ(Error.Line, 42);
    EXPECT_EQ(Error.Message, "unknown property specifier 'Bogus'");
}

TEST(FlagsPropertyApi, FindSpecifierMatchesKeysRegardlessOfCase)
{
    // Two keys differ only in case and carry different values, which shows which of them a lookup
    // returns: the first in the list, so "Game" and not "Engine".
    const std::vector<FSpecifier> Specifiers = {{"Abstract", ""}, {"config", "Game"}, {"Config", "Engine"}};
    const FSpecifier* Config = FindSpecifier(Specifiers, "CONFIG");
    // Must stop the test on null, since the next line dereferences the pointer.
    ASSERT_NE(Config, nullptr);
    EXPECT_EQ(Config->Value, "Game");
    EXPECT_EQ(FindSpecifier(Specifiers, "NotPlaceable"), nullptr);
    // One letter short of "Abstract": a comparison that accepted a prefix would wrongly find it,
    // so the whole key has to match.
    EXPECT_EQ(FindSpecifier(Specifiers, "Abstrac"), nullptr);
}
} // namespace
