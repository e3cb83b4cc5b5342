// FUNC_ and parameter flags of the game's functions and delegates, read from header text as the tool reads them.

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
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One function declaration and the flags it must get. The text members point at string literals,
// so copies of a case stay valid for the whole run.
struct FFunctionCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest allows there.
    const char* Name;
    const char* Macro;
    const char* Declaration;
    // The label written above the member, without its colon. It decides between FUNC_Public,
    // FUNC_Protected and FUNC_Private.
    const char* Access;
    // Compared element by element with ToNames(), so the order counts as much as the names:
    // FUNC_NetMulticast stands before FUNC_Public, but FUNC_NetClient after it.
    std::vector<std::string> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FFunctionCase. Without it a failure would show the raw bytes of the case.
void PrintTo(const FFunctionCase& Case, std::ostream* Out)
{
    *Out << Case.Macro << " " << Case.Access << " " << Case.Declaration;
}

class FlagsFunction : public ::testing::TestWithParam<FFunctionCase>
{
};

// Each case goes through the real parser first, so the flags are derived from what the parser
// makes of the text and not from a hand-built declaration. For example, 'void BeginPlay()
// override;' under 'protected' must come out as FUNC_Native and FUNC_Protected, without
// FUNC_Final.
TEST_P(FlagsFunction, MatchesTheEngine)
{
    const FFunctionCase& Case = GetParam();
    const FHeaderUnit Unit = ParseOk(OneMemberHeader(false, Case.Access, Case.Macro, Case.Declaration));
    // ParseOk reports a parse failure without stopping the test, so the sizes are asserted before
    // anything is indexed.
    ASSERT_EQ(Unit.Types.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Functions.size(), 1u);

    FFunctionFlags Flags;
    FReflectError Error;
    // The derivation can fail on text that parsed, and Flags would then mean nothing, so this ends
    // the test with the tool's message.
    ASSERT_TRUE(DeriveFunctionFlags(Unit.Types[0].Functions[0], Unit.Types[0], Flags, Error)) << Error.Message;
    EXPECT_EQ(Flags.ToNames(), Case.Expected);
}

// clang-format off
const FFunctionCase FunctionCases[] = {
    {"PureConstGetter", "UFUNCTION(BlueprintCallable, BlueprintPure)", "FVector GetCharacterUpDirection() const;", "public",
     {"FUNC_Final", "FUNC_Native", "FUNC_Public", "FUNC_BlueprintCallable", "FUNC_BlueprintPure", "FUNC_Const"}},
    {"PureWithConstRefParam", "UFUNCTION(BlueprintPure)", "float GetRollFromCharacterUpDir(const FVector& UpDir) const;",
     "public",
     {"FUNC_Final", "FUNC_Native", "FUNC_Public", "FUNC_HasOutParms", "FUNC_BlueprintCallable", "FUNC_BlueprintPure",
      "FUNC_Const"}},
    {"CallableSetter", "UFUNCTION(BlueprintCallable)", "void SetCharacterUpDirection(FVector NewUpDirection);", "public",
     {"FUNC_Final", "FUNC_Native", "FUNC_Public", "FUNC_BlueprintCallable"}},
    {"ImplementableEvent", "UFUNCTION(BlueprintImplementableEvent)", "void OnGravityDirectionChanged(FVector NewUpDir);",
     "public", {"FUNC_Event", "FUNC_Public", "FUNC_BlueprintEvent"}},
    {"ClientReliable", "UFUNCTION(Client, Reliable)",
     "void Client_OnKill(AZVPlayerState* KillerPlayerState, AZVPlayerState* VictimPlayerState);", "public",
     {"FUNC_Net", "FUNC_NetReliable", "FUNC_Native", "FUNC_Event", "FUNC_Public", "FUNC_NetClient"}},
    {"VirtualCallable", "UFUNCTION(BlueprintCallable)", "virtual void OnMatchRestartRequest();", "public",
     {"FUNC_Native", "FUNC_Public", "FUNC_BlueprintCallable"}},
    {"NativeEvent", "UFUNCTION(BlueprintNativeEvent, BlueprintCallable)", "void OnLanded(const FVector& Normal);",
     "protected",
     {"FUNC_Native", "FUNC_Event", "FUNC_Protected", "FUNC_HasOutParms", "FUNC_BlueprintCallable",
      "FUNC_BlueprintEvent"}},
    {"ServerUnreliableValidated", "UFUNCTION(Server, Unreliable, WithValidation)", "void Server_Move(FVector Location);",
     "private", {"FUNC_Net", "FUNC_Native", "FUNC_Event", "FUNC_Private", "FUNC_NetServer", "FUNC_NetValidate"}},
    {"MulticastReliable", "UFUNCTION(NetMulticast, Reliable)", "void Multicast_PlayHit(FVector_NetQuantize Where);",
     "public", {"FUNC_Net", "FUNC_NetReliable", "FUNC_Native", "FUNC_Event", "FUNC_NetMulticast", "FUNC_Public"}},
    {"StaticWithDefault", "UFUNCTION(BlueprintCallable, Category=\"Math\")", "static float Scale(float Value, float By = 1.f);",
     "public",
     {"FUNC_Final", "FUNC_Native", "FUNC_Static", "FUNC_Public", "FUNC_HasDefaults", "FUNC_BlueprintCallable"}},
    {"ExecAuthorityCosmetic", "UFUNCTION(Exec, BlueprintAuthorityOnly, BlueprintCosmetic)", "void GiveScore(int32 Amount);",
     "public",
     {"FUNC_Final", "FUNC_BlueprintAuthorityOnly", "FUNC_BlueprintCosmetic", "FUNC_Exec", "FUNC_Native",
      "FUNC_Public"}},
    // 'override' makes a function virtual even without the keyword, so it is not final.
    {"OverrideIsVirtual", "UFUNCTION()", "void BeginPlay() override;", "protected", {"FUNC_Native", "FUNC_Protected"}},
    {"PureVoidWithOutParam", "UFUNCTION(BlueprintPure)", "void GetStageBounds(FBox2D& OutBounds) const;", "public",
     {"FUNC_Final", "FUNC_Native", "FUNC_Public", "FUNC_HasOutParms", "FUNC_BlueprintCallable", "FUNC_BlueprintPure",
      "FUNC_Const"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FlagsGame, FlagsFunction, ::testing::ValuesIn(FunctionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A declaration that the tool must refuse. It has no access member because the test writes each of
// these under 'public'.
struct FFunctionErrorCase
{
    const char* Name;
    const char* Macro;
    const char* Declaration;
    // A part of the expected message, enough to tell the rule that was broken; the rest of the
    // wording may change without touching the table.
    const char* Fragment;
};

// Leaves out the access label, which is the same for the whole table.
void PrintTo(const FFunctionErrorCase& Case, std::ostream* Out)
{
    *Out << Case.Macro << " " << Case.Declaration;
}

class FlagsFunctionError : public ::testing::TestWithParam<FFunctionErrorCase>
{
};

TEST_P(FlagsFunctionError, IsReportedAtTheFunctionLine)
{
    const FFunctionErrorCase& Case = GetParam();
    // HeaderError runs the whole pipeline and not just the parser, so a case passes whether the
    // refusal comes while reading the text or while deriving flags from it.
    const FReflectError Error = HeaderError(OneMemberHeader(false, "public", Case.Macro, Case.Declaration));
    EXPECT_EQ(Error.Line, MemberLine);
    EXPECT_THAT(Error.Message, HasSubstr(Case.Fragment));
}

// clang-format off
const FFunctionErrorCase FunctionErrorCases[] = {
    {"UnknownSpecifier", "UFUNCTION(BlueprintCallabel)", "void Jump();", "unknown function specifier 'BlueprintCallabel'"},
    {"ReliableWithoutTarget", "UFUNCTION(Reliable)", "void Fire();", "Reliable on 'Fire' needs Client, Server or NetMulticast"},
    {"ValidationWithoutTarget", "UFUNCTION(WithValidation)", "void Fire();", "WithValidation on 'Fire' needs Client"},
    {"TargetWithoutReliability", "UFUNCTION(Server)", "void Server_Fire();", "needs Reliable or Unreliable"},
    {"NetReturnsValue", "UFUNCTION(Server, Reliable)", "bool Server_Fire();", "net function 'Server_Fire' must return void"},
    {"TwoTargets", "UFUNCTION(Client, Server, Reliable)", "void Sync();", "has both Client and Server"},
    {"ReliableAndUnreliable", "UFUNCTION(Client, Reliable, Unreliable)", "void Sync();", "both Reliable and Unreliable"},
    {"VirtualImplementableEvent", "UFUNCTION(BlueprintImplementableEvent)", "virtual void OnHit();",
     "BlueprintImplementableEvent 'OnHit' must not be virtual"},
    {"StaticImplementableEvent", "UFUNCTION(BlueprintImplementableEvent)", "static void OnHit();", "must not be static"},
    {"BothEventKinds", "UFUNCTION(BlueprintImplementableEvent, BlueprintNativeEvent)", "void OnHit();",
     "cannot be both BlueprintImplementableEvent and BlueprintNativeEvent"},
    {"PureReturnsNothing", "UFUNCTION(BlueprintPure)", "void Refresh() const;",
     "BlueprintPure function 'Refresh' returns nothing"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FlagsGame, FlagsFunctionError, ::testing::ValuesIn(FunctionErrorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// One parameter as it is written between the parentheses of a function, and its flags.
struct FParamCase
{
    const char* Name;
    // Type and name together, with no comma outside template brackets: the test expects exactly
    // one parameter.
    const char* Param;
    // In ToNames() order. A const reference gets both CPF_OutParm and CPF_ReferenceParm, while a
    // plain reference gets CPF_OutParm without CPF_ReferenceParm.
    std::vector<std::string> Expected;
};

void PrintTo(const FParamCase& Case, std::ostream* Out)
{
    *Out << Case.Param;
}

class FlagsParam : public ::testing::TestWithParam<FParamCase>
{
};

// Const and reference are followed separately. 'const AZVPlayerState* PS' gets CPF_ConstParm
// although the const belongs to the object pointed at, and a pointer by itself adds no flag beyond
// CPF_Parm.
TEST_P(FlagsParam, FollowsConstAndReference)
{
    const FParamCase& Case = GetParam();
    const FHeaderUnit Unit =
        ParseOk(OneMemberHeader(false, "public", "UFUNCTION()", "void Take(" + std::string(Case.Param) + ");"));
    ASSERT_EQ(Unit.Types.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Functions.size(), 1u);
    // A text that split into two parameters, or into none, has to stop here before the first one
    // is read.
    ASSERT_EQ(Unit.Types[0].Functions[0].Params.size(), 1u);
    EXPECT_EQ(DeriveParamFlags(Unit.Types[0].Functions[0].Params[0]).ToNames(), Case.Expected);
}

// clang-format off
const FParamCase ParamCases[] = {
    {"ByValue", "FVector NewUpDirection", {"CPF_Parm"}},
    {"Pointer", "AZVPlayerController* Killer", {"CPF_Parm"}},
    {"ConstRef", "const TArray<int32>& Scores", {"CPF_ConstParm", "CPF_Parm", "CPF_OutParm", "CPF_ReferenceParm"}},
    {"Ref", "FHitResult& OutHit", {"CPF_Parm", "CPF_OutParm"}},
    {"ConstPointer", "const AZVPlayerState* PS", {"CPF_ConstParm", "CPF_Parm"}},
    {"ConstValue", "const int32 Team", {"CPF_ConstParm", "CPF_Parm"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FlagsGame, FlagsParam, ::testing::ValuesIn(ParamCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Return types have their own derivation: a returned value counts as an out parameter too, while
// 'void' must give an empty list, not a bare CPF_Parm.
TEST(FlagsReturn, ValueIsAnOutReturnParmAndVoidHasNone)
{
    // Built by hand, with no parser involved. Name and Text are both filled so that they agree, as
    // they do for a plain type that was parsed.
    FTypeRef Value;
    Value.Name = Value.Text = "FVector";
    EXPECT_THAT(DeriveReturnFlags(Value).ToNames(), ElementsAre("CPF_Parm", "CPF_OutParm", "CPF_ReturnParm"));

    FTypeRef Void;
    Void.Name = Void.Text = "void";
    EXPECT_THAT(DeriveReturnFlags(Void).ToNames(), IsEmpty());
}

// The const reference shows up twice: as FUNC_HasOutParms on the delegate and as the four CPF_
// names on its parameter, the same four that a function's const reference gets.
TEST(FlagsDelegate, MulticastWithConstRefParam)
{
    // The macro separates a parameter's type from its name by a comma, unlike a function
    // declaration.
    const FHeaderUnit Unit = ParseOk(
        "DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTeamScoresUpdatedSignature, const TArray<int32>&, TeamScores);\n");
    ASSERT_EQ(Unit.Delegates.size(), 1u);
    const FDelegateDecl& Delegate = Unit.Delegates[0];
    EXPECT_THAT(DeriveDelegateFlags(Delegate).ToNames(),
                ElementsAre("FUNC_MulticastDelegate", "FUNC_Public", "FUNC_Delegate", "FUNC_HasOutParms"));
    ASSERT_EQ(Delegate.Params.size(), 1u);
    EXPECT_THAT(DeriveParamFlags(Delegate.Params[0]).ToNames(),
                ElementsAre("CPF_ConstParm", "CPF_Parm", "CPF_OutParm", "CPF_ReferenceParm"));
}

// The counterpart of the test above: without MULTICAST in the macro and without a reference
// parameter, both FUNC_MulticastDelegate and FUNC_HasOutParms must be absent.
TEST(FlagsDelegate, SingleCastByValueIsNeitherMulticastNorOut)
{
    const FHeaderUnit Unit = ParseOk("DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnTimerDone, int32, Round, float, Time);\n");
    ASSERT_EQ(Unit.Delegates.size(), 1u);
    // FUNC_Public stays although no access label is written: a delegate at file scope has none.
    EXPECT_THAT(DeriveDelegateFlags(Unit.Delegates[0]).ToNames(), ElementsAre("FUNC_Public", "FUNC_Delegate"));
}
} // namespace
