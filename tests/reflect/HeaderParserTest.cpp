// Reading headers: the declarations the generator needs, and the errors for what the tool cannot read.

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

// Keeps the order of declaration, so an ElementsAre on the result checks that order as well as the
// set of names.
std::vector<std::string> Names(const std::vector<FPropertyDecl>& Properties)
{
    std::vector<std::string> Result;
    for (const FPropertyDecl& Property : Properties)
    {
        Result.push_back(Property.Name);
    }
    return Result;
}

// The same for functions; the overload is chosen by the element type of the list.
std::vector<std::string> Names(const std::vector<FFunctionDecl>& Functions)
{
    std::vector<std::string> Result;
    for (const FFunctionDecl& Function : Functions)
    {
        Result.push_back(Function.Name);
    }
    return Result;
}

// Line numbers matter below: the expectations name them.
const std::string CharacterHeader = R"(// Copyright line mentioning UPROPERTY(EditAnywhere) in a comment.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "ZVCharacter.generated.h"

#define ZV_DECLARE_HELPER(Name) \
    UPROPERTY() int32 Name;

class UInputAction;

/* A block comment: UFUNCTION(BlueprintCallable) void Nope(); */
UCLASS(config=Game)
class ZELVORNGAME_API AZVCharacter final : public ACharacter, public IZVTeamMember
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category=Input, meta=(AllowPrivateAccess="true"))
	class UInputAction* JumpAction;

public:
	AZVCharacter();

	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetCharacterUpDirection() const;

	const TCHAR* Describe() const { return TEXT("UPROPERTY( in a string }"); }

	UFUNCTION(BlueprintCallable,
	          Category = "Gravity")
	void SetGravityDirection(const FVector& UpDir = FVector(0, 0, 1),
	                         float BlendTime = 0.25f);

	virtual void Tick(float DeltaSeconds) override
	{
		if (DeltaSeconds > 0.f) { Super::Tick(DeltaSeconds); }
	}

protected:
	UPROPERTY(BlueprintReadOnly, ReplicatedUsing=OnRep_TeamNum)
	int32 TeamNum = -1;

	UFUNCTION()
	void OnRep_TeamNum();

	struct FPlainState
	{
	public:
		int32 Unreflected = 0;
	};

	UPROPERTY(EditDefaultsOnly)
	TArray<TObjectPtr<UMaterialInterface>> Materials;
};

class FNotReflected
{
public:
	int32 Value = 0;
};

inline int32 FreeFunction(int32 X) { return X * 2; }
)";

// The header is full of decoys: macros named in a line comment, a block comment, a #define body
// and a string, and a class without UCLASS. The test passes if one type comes out with exactly its
// own members and nothing is taken from the decoys.
TEST(ParseHeader, ReadsAClassAmongCommentsStringsAndPlainCode)
{
    const FHeaderUnit Unit = ParseOk(CharacterHeader);
    EXPECT_EQ(Unit.Path, TestPath);
    // Taken from the path given to the parser, not from the class, which is called AZVCharacter.
    EXPECT_EQ(Unit.BaseName, "ZVTest");
    EXPECT_THAT(Unit.Delegates, IsEmpty());
    // FNotReflected and the forward declaration of UInputAction must not count as types.
    ASSERT_EQ(Unit.Types.size(), 1u);

    const FTypeDecl& Type = Unit.Types[0];
    EXPECT_FALSE(Type.bIsStruct);
    // The name stands between the API macro and 'final'; neither may be mistaken for it.
    EXPECT_EQ(Type.Name, "AZVCharacter");
    // The first base. The interface after the comma is not the super class.
    EXPECT_EQ(Type.SuperName, "ACharacter");
    EXPECT_EQ(Type.ApiMacro, "ZELVORNGAME_API");
    EXPECT_EQ(Type.Line, 14);
    // Kept apart from the type's own line because the generated body macro carries this number in
    // its name.
    EXPECT_EQ(Type.GeneratedBodyLine, 17);
    // The header spells it 'config', so the lookup must ignore case. It returns null when nothing
    // matches, hence the assertion before the value is read.
    ASSERT_NE(FindSpecifier(Type.Specifiers, "Config"), nullptr);
    EXPECT_EQ(FindSpecifier(Type.Specifiers, "Config")->Value, "Game");

    // The brace inside the string returned by Describe would close the class early if it were
    // counted, and the members after it would be lost. 'Name' from the #define and 'Unreflected'
    // from the nested struct must not appear.
    EXPECT_THAT(Names(Type.Properties), ElementsAre("JumpAction", "TeamNum", "Materials"));
    // The constructor, Describe and Tick are missing on purpose: they carry no UFUNCTION.
    EXPECT_THAT(Names(Type.Functions), ElementsAre("GetCharacterUpDirection", "SetGravityDirection", "OnRep_TeamNum"));
}

// Uses the same header as the test above, now for the details of the members. The line numbers are
// those of the UPROPERTY or UFUNCTION macro, so adding or removing a line in CharacterHeader
// shifts them.
TEST(ParseHeader, ReadsMembersWithTheirAccessLineAndType)
{
    const FHeaderUnit Unit = ParseOk(CharacterHeader);
    ASSERT_EQ(Unit.Types.size(), 1u);
    const FTypeDecl& Type = Unit.Types[0];
    // The members are picked by index below, so both counts are asserted first.
    ASSERT_EQ(Type.Properties.size(), 3u);
    ASSERT_EQ(Type.Functions.size(), 3u);

    const FPropertyDecl& JumpAction = Type.Properties[0];
    // No label comes before this member, and a class starts out private.
    EXPECT_EQ(JumpAction.Access, EAccess::Private);
    EXPECT_EQ(JumpAction.Line, 19);
    // The 'class' in front of the type is dropped, so the text is the same as for a type that was
    // declared beforehand.
    EXPECT_EQ(JumpAction.Type.Text, "UInputAction*");
    EXPECT_TRUE(JumpAction.Type.bPointer);

    const FPropertyDecl& TeamNum = Type.Properties[1];
    EXPECT_EQ(TeamNum.Access, EAccess::Protected);
    EXPECT_EQ(TeamNum.Line, 41);
    // Specifiers with a value keep it as text; the parser does not check here that the named
    // function exists.
    ASSERT_NE(FindSpecifier(TeamNum.Specifiers, "ReplicatedUsing"), nullptr);
    EXPECT_EQ(FindSpecifier(TeamNum.Specifiers, "ReplicatedUsing")->Value, "OnRep_TeamNum");

    // The nested plain struct's 'public:' does not change the access of the members after it.
    EXPECT_EQ(Type.Properties[2].Access, EAccess::Protected);
    // The '>>' closes two template lists and must not be read as a shift operator.
    EXPECT_EQ(Type.Properties[2].Type.Text, "TArray<TObjectPtr<UMaterialInterface>>");

    const FFunctionDecl& Getter = Type.Functions[0];
    EXPECT_EQ(Getter.Access, EAccess::Public);
    // The first line of the pair: the macro is on 25 and the function on 26.
    EXPECT_EQ(Getter.Line, 25);
    EXPECT_TRUE(Getter.bConst);
    EXPECT_EQ(Getter.ReturnType.Text, "FVector");
    EXPECT_THAT(Getter.Params, IsEmpty());

    const FFunctionDecl& Setter = Type.Functions[1];
    EXPECT_EQ(Setter.Line, 30);
    EXPECT_EQ(Setter.ReturnType.Name, "void");
    // Written 'Category' in the header and asked for in lower case, which again needs a lookup
    // without regard to case.
    ASSERT_NE(FindSpecifier(Setter.Specifiers, "category"), nullptr);
    EXPECT_EQ(FindSpecifier(Setter.Specifiers, "category")->Value, "Gravity");
    // The default value FVector(0, 0, 1) contains two commas. Splitting at them would give four
    // parameters instead of two.
    ASSERT_EQ(Setter.Params.size(), 2u);
    EXPECT_EQ(Setter.Params[0].Name, "UpDir");
    EXPECT_EQ(Setter.Params[0].Type.Text, "const FVector&");
    // Default values keep their spaces, unlike type texts, where the space after a comma is
    // removed.
    EXPECT_EQ(Setter.Params[0].DefaultValue, "FVector(0, 0, 1)");
    EXPECT_EQ(Setter.Params[1].Name, "BlendTime");
    EXPECT_EQ(Setter.Params[1].DefaultValue, "0.25f");
}

// Covers the rules in which a struct differs from a class: its members start out public and its
// base needs no 'public' to count as the super type.
TEST(ParseHeader, StructIsPublicAfterGeneratedBodyAndInheritsPublicly)
{
    const FHeaderUnit Unit = ParseOk(R"(
USTRUCT(BlueprintType)
struct FPlayerMaterial : FTableRowBase
{
    GENERATED_BODY()

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    UMaterialInterface* Material = nullptr;

    UPROPERTY(EditAnywhere)
    FLinearColor Tint{1.f, 1.f, 1.f, 1.f};

private:
    UPROPERTY()
    TMap<int32, FString> Labels = {};
};

UCLASS()
class UZVPrivateBase : UObject, public UZVSettings
{
    GENERATED_BODY()
};
)");
    ASSERT_EQ(Unit.Types.size(), 2u);
    const FTypeDecl& Struct = Unit.Types[0];
    EXPECT_TRUE(Struct.bIsStruct);
    EXPECT_EQ(Struct.SuperName, "FTableRowBase");
    // Without an API macro the field is empty; the name of the struct must not slip into it.
    EXPECT_EQ(Struct.ApiMacro, "");
    ASSERT_EQ(Struct.Properties.size(), 3u);
    EXPECT_EQ(Struct.Properties[0].Access, EAccess::Public);
    // The commas in the braces of the initializer belong to the value. Read as separators, they
    // would make this look like several members in one declaration.
    EXPECT_EQ(Struct.Properties[1].Name, "Tint");
    EXPECT_EQ(Struct.Properties[1].Access, EAccess::Public);
    EXPECT_EQ(Struct.Properties[2].Access, EAccess::Private);
    // The parser reads a TMap property without complaint; the generator's tests show the whole run
    // refusing one as unsupported.
    EXPECT_EQ(Struct.Properties[2].Type.Text, "TMap<int32,FString>");

    // A class inherits privately unless it says public: the first public base is the super class.
    EXPECT_EQ(Unit.Types[1].SuperName, "UZVSettings");
}

// A delegate macro lists types and names as separate arguments, so a comma inside template
// brackets must not split an argument. The #define of such a macro must be skipped as well, since
// it declares no delegate.
TEST(ParseHeader, ReadsDelegatesWithTemplateCommasInTheirTypes)
{
    const FHeaderUnit Unit = ParseOk(R"(
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) \
    struct Name {}
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMatchRestarted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTeamScoresUpdatedSignature, const TArray<int32>&, TeamScores);
DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnLabels,
    const TMap<int32, FString>&, Labels,
    AZVPlayerState*, Owner);
)");
    ASSERT_EQ(Unit.Delegates.size(), 3u);

    EXPECT_EQ(Unit.Delegates[0].Name, "FMatchRestarted");
    EXPECT_TRUE(Unit.Delegates[0].bMulticast);
    EXPECT_EQ(Unit.Delegates[0].Line, 4);
    // The macro without a 'Param' suffix takes just the name of the delegate.
    EXPECT_THAT(Unit.Delegates[0].Params, IsEmpty());

    const FDelegateDecl& Scores = Unit.Delegates[1];
    ASSERT_EQ(Scores.Params.size(), 1u);
    EXPECT_EQ(Scores.Params[0].Name, "TeamScores");
    EXPECT_EQ(Scores.Params[0].Type.Text, "const TArray<int32>&");

    const FDelegateDecl& Labels = Unit.Delegates[2];
    EXPECT_FALSE(Labels.bMulticast);
    EXPECT_EQ(Labels.Line, 6);
    ASSERT_EQ(Labels.Params.size(), 2u);
    // The comma inside the template survives as part of the type, while the space after it is
    // gone.
    EXPECT_EQ(Labels.Params[0].Type.Text, "const TMap<int32,FString>&");
    // The template arguments are also kept as types of their own, so a later step need not split
    // the text again.
    ASSERT_EQ(Labels.Params[0].Type.Args.size(), 2u);
    EXPECT_EQ(Labels.Params[0].Type.Args[1].Name, "FString");
    EXPECT_EQ(Labels.Params[1].Name, "Owner");
    EXPECT_EQ(Labels.Params[1].Type.Text, "AZVPlayerState*");
}

// One property with the awkward forms together: a quoted value, a nested meta list, an unquoted
// number, a flag without a value and escaped quotes.
TEST(ParseHeader, SplitsSpecifierListsAndMeta)
{
    const FHeaderUnit Unit = ParseOk(OneMemberHeader(
        false, "public",
        "UPROPERTY(EditAnywhere, Category=\"Stage|Camera\", meta=(ClampMin=\"0.0\", UIMax=10, EditCondition=\"bZoom\", "
        "BlueprintProtected), DisplayName=\"Zoom \\\"Speed\\\"\")",
        "float ZoomSpeed = 1.f;"));
    ASSERT_EQ(Unit.Types.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Properties.size(), 1u);
    const FPropertyDecl& Property = Unit.Types[0].Properties[0];

    // EditAnywhere, Category and DisplayName. The meta list stands third in the text but goes to
    // Meta, so DisplayName moves up to index 2.
    ASSERT_EQ(Property.Specifiers.size(), 3u);
    EXPECT_EQ(Property.Specifiers[0].Key, "EditAnywhere");
    // A specifier without '=' has an empty value.
    EXPECT_EQ(Property.Specifiers[0].Value, "");
    EXPECT_EQ(Property.Specifiers[1].Value, "Stage|Camera");
    // The outer quotes are removed and the escaped ones become plain quotes.
    EXPECT_EQ(Property.Specifiers[2].Value, "Zoom \"Speed\"");

    // The commas inside the parentheses of meta separate its entries and do not end the list of
    // specifiers.
    ASSERT_EQ(Property.Meta.size(), 4u);
    EXPECT_EQ(Property.Meta[0].Key, "ClampMin");
    EXPECT_EQ(Property.Meta[0].Value, "0.0");
    // An unquoted number is stored as text, just like a quoted one.
    EXPECT_EQ(Property.Meta[1].Value, "10");
    EXPECT_EQ(Property.Meta[2].Value, "bZoom");
    EXPECT_EQ(Property.Meta[3].Key, "BlueprintProtected");
    EXPECT_EQ(Property.Meta[3].Value, "");
}

TEST(ParseHeader, KeepsListValuesOfClassSpecifiers)
{
    // The whole class stands on one line, so the parser may not count on a line break around
    // GENERATED_BODY.
    const FHeaderUnit Unit = ParseOk("UCLASS(Abstract, HideCategories=(Input, \"Rendering\"), Meta=(ShortTooltip=\"A\"))\n"
                                     "class AZVStage : public AActor { GENERATED_BODY() };\n");
    ASSERT_EQ(Unit.Types.size(), 1u);
    const FTypeDecl& Type = Unit.Types[0];
    // Abstract and HideCategories; 'Meta' with a capital letter is still taken out as the meta
    // list.
    ASSERT_EQ(Type.Specifiers.size(), 2u);
    // A list in parentheses that is not meta stays one value: the parentheses and quotes go, and
    // the entries are joined by a comma and a space.
    EXPECT_EQ(Type.Specifiers[1].Value, "Input, Rendering");
    ASSERT_EQ(Type.Meta.size(), 1u);
    EXPECT_EQ(Type.Meta[0].Value, "A");
}

// A type as someone may write it, and the parts it must be split into.
struct FTypeCase
{
    const char* Name;
    const char* Written;
    // The normalised spelling. 'FVector const&' becomes 'const FVector&', so types that mean the
    // same can be compared as text.
    const char* Text;
    // The type without const, '*', '&' and template arguments: 'TArray' for 'const
    // TArray<int32>&'.
    const char* OuterName;
    // The normalised texts of the direct arguments. A nested template stays whole:
    // TArray<TObjectPtr<UFoo>> has the single argument TObjectPtr<UFoo>.
    std::vector<std::string> Args;
    // For a pointer this is the const of the object pointed at, so 'const AZVPlayerState*' sets
    // both bConst and bPointer.
    bool bConst;
    bool bPointer;
    bool bReference;
};

// Prints the type as written, which is enough to find the case in the table.
void PrintTo(const FTypeCase& Case, std::ostream* Out)
{
    *Out << Case.Written;
}

class ParseType : public ::testing::TestWithParam<FTypeCase>
{
};

// Reads the type in the place of a function parameter, since that position allows the references
// that some cases need. The fixed name 'Value' after it also shows that the parser finds where the
// type ends.
TEST_P(ParseType, IsNormalisedAndSplit)
{
    const FTypeCase& Case = GetParam();
    const FHeaderUnit Unit =
        ParseOk(OneMemberHeader(false, "public", "UFUNCTION()", "void Take(" + std::string(Case.Written) + " Value);"));
    ASSERT_EQ(Unit.Types.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Functions.size(), 1u);
    ASSERT_EQ(Unit.Types[0].Functions[0].Params.size(), 1u);
    const FTypeRef& Type = Unit.Types[0].Functions[0].Params[0].Type;

    EXPECT_EQ(Type.Text, Case.Text);
    EXPECT_EQ(Type.Name, Case.OuterName);
    // Reduced to their texts, so that the arguments can be compared with the plain strings of the
    // table.
    std::vector<std::string> Args;
    for (const FTypeRef& Arg : Type.Args)
    {
        Args.push_back(Arg.Text);
    }
    EXPECT_EQ(Args, Case.Args);
    EXPECT_EQ(Type.bConst, Case.bConst);
    EXPECT_EQ(Type.bPointer, Case.bPointer);
    EXPECT_EQ(Type.bReference, Case.bReference);
}

// clang-format off
const FTypeCase TypeCases[] = {
    {"Plain", "float", "float", "float", {}, false, false, false},
    {"ObjectPtr", "TObjectPtr<UInputMappingContext>", "TObjectPtr<UInputMappingContext>", "TObjectPtr", {"UInputMappingContext"}, false, false, false},
    {"ElaboratedPointer", "class UInputAction *", "UInputAction*", "UInputAction", {}, false, true, false},
    {"ElaboratedArgument", "TObjectPtr< class UInputAction >", "TObjectPtr<UInputAction>", "TObjectPtr", {"UInputAction"}, false, false, false},
    {"NestedTemplate", "TArray<TObjectPtr<UFoo>>", "TArray<TObjectPtr<UFoo>>", "TArray", {"TObjectPtr<UFoo>"}, false, false, false},
    {"ConstRef", "const FVector &", "const FVector&", "FVector", {}, true, false, true},
    {"ConstPointer", "const AZVPlayerState*", "const AZVPlayerState*", "AZVPlayerState", {}, true, true, false},
    {"ConstTemplateRef", "const TArray<int32>&", "const TArray<int32>&", "TArray", {"int32"}, true, false, true},
    {"TwoArguments", "TMap<int32, FString>", "TMap<int32,FString>", "TMap", {"int32", "FString"}, false, false, false},
    {"EastConst", "FVector const&", "const FVector&", "FVector", {}, true, false, true},
    {"Qualified", "TEnumAsByte<ECollisionChannel::Type>", "TEnumAsByte<ECollisionChannel::Type>", "TEnumAsByte", {"ECollisionChannel::Type"}, false, false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ParseGame, ParseType, ::testing::ValuesIn(TypeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Finding nothing to reflect is a success and not an error, so headers without reflection can be
// given to the tool. The macro names in the comment must not count.
TEST(ParseHeader, HeaderWithoutReflectionIsAnEmptyUnit)
{
    FHeaderUnit Unit;
    FReflectError Error;
    // Called directly because ParseOk has a fixed path and this test needs another one.
    ASSERT_TRUE(ParseHeader("engine/Core/Math/Vector2D.h",
                            "#pragma once\nstruct FVector2D { double X = 0, Y = 0; };\n"
                            "// GENERATED_BODY() UCLASS()\ninline FVector2D Zero() { return {}; }\n",
                            Unit, Error));
    // The directories and the extension are cut off.
    EXPECT_EQ(Unit.BaseName, "Vector2D");
    EXPECT_THAT(Unit.Types, IsEmpty());
    EXPECT_THAT(Unit.Delegates, IsEmpty());
}

TEST(ParseHeader, ErrorIsFormattedWithThePathGiven)
{
    FHeaderUnit Unit;
    FReflectError Error;
    ASSERT_FALSE(ParseHeader("Source/ZVGameMode.h", "\n\nUPROPERTY()\nint32 Stray;\n", Unit, Error));
    EXPECT_EQ(FormatError(Error), "Source/ZVGameMode.h:3: error: UPROPERTY outside a UCLASS or USTRUCT body");
}

// A complete header that the tool must refuse. Most cases hold a single mistake, so that no other
// error can be reported in its place.
struct FErrorCase
{
    const char* Name;
    // The whole text and not just one member, since several mistakes concern the class itself, the
    // file scope or the end of the file.
    const char* Header;
    // Counted from 1, usually at the macro that starts the faulty declaration. A class without
    // GENERATED_BODY or without its closing brace is reported at its UCLASS, not where the text
    // ends.
    int Line;
    // A part of the message. Counts in it can be worked out: a TwoParams delegate takes 5
    // arguments, its name and two pairs of type and name. In the OneParam case a naive split at
    // the comma in TMap<int32, FString> would find the 3 arguments required and accept the text.
    const char* Fragment;
};

// Prints the whole header, since the mistake may be anywhere in it.
void PrintTo(const FErrorCase& Case, std::ostream* Out)
{
    *Out << Case.Header;
}

class ParseErrors : public ::testing::TestWithParam<FErrorCase>
{
};

// Runs the full pipeline through HeaderError, so the table can mix errors of syntax with errors of
// meaning, such as a net function that returns a value. Path, line and message are checked
// separately, which shows at once which of them is wrong.
TEST_P(ParseErrors, NameTheDeclarationAndItsLine)
{
    const FErrorCase& Case = GetParam();
    const FReflectError Error = HeaderError(Case.Header);
    EXPECT_EQ(Error.Path, TestPath);
    EXPECT_EQ(Error.Line, Case.Line);
    EXPECT_THAT(Error.Message, HasSubstr(Case.Fragment));
}

// clang-format off
const FErrorCase ErrorCases[] = {
    {"UnknownClassSpecifier", "UCLASS(Blueprintabel)\nclass AFoo : public AActor { GENERATED_BODY() };\n", 1,
     "unknown class specifier 'Blueprintabel'"},
    {"UnknownStructSpecifier", "\nUSTRUCT(Abstract)\nstruct FFoo { GENERATED_BODY() };\n", 2,
     "unknown struct specifier 'Abstract'"},
    {"UnknownPropertySpecifier", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\npublic:\n  UPROPERTY(EditAnywher)\n  float Speed;\n};\n", 6,
     "unknown property specifier 'EditAnywher'"},
    {"MissingGeneratedBody", "\n\nUCLASS()\nclass AFoo : public AActor\n{\n  UPROPERTY()\n  int32 A;\n};\n", 3,
     "class 'AFoo' has no GENERATED_BODY()"},
    {"SecondGeneratedBody", "USTRUCT()\nstruct FFoo\n{\n  GENERATED_BODY()\n  GENERATED_BODY()\n};\n", 5,
     "second GENERATED_BODY()"},
    {"PropertyAtFileScope", "#pragma once\n\nUPROPERTY(EditAnywhere)\nfloat Speed;\n", 3,
     "UPROPERTY outside a UCLASS or USTRUCT body"},
    {"FunctionInPlainClass", "class FPlain\n{\npublic:\n  UFUNCTION()\n  void Run();\n};\n", 4,
     "UFUNCTION outside a UCLASS or USTRUCT body"},
    {"BitField", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY()\n  uint8 bDead : 1;\n};\n", 5,
     "bit-field properties are not supported"},
    {"MultipleDeclarators", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY()\n  int32 A = 1, B;\n};\n", 5,
     "more than one member"},
    {"StaticProperty", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY()\n  static int32 Count;\n};\n", 5,
     "static member 'Count' cannot be a UPROPERTY"},
    {"MissingMemberAtEndOfClass", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY(EditAnywhere)\n};\n", 5,
     "UPROPERTY is not followed by a member declaration"},
    {"PropertyBeforeFunctionMacro", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY()\n  UFUNCTION()\n  void Run();\n};\n", 5,
     "UPROPERTY is not followed by a member declaration"},
    {"PropertyOnFunction", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY()\n  void Run();\n};\n", 5,
     "'Run' is a function"},
    {"FunctionOnVariable", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UFUNCTION()\n  int32 Count;\n};\n", 5,
     "UFUNCTION is not followed by a member function declaration"},
    {"UnnamedParameter", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UFUNCTION()\n  void Hit(float, int32 Bone);\n};\n", 5,
     "parameter 1 of 'Hit' has no name"},
    {"FunctionInStruct", "USTRUCT()\nstruct FFoo\n{\n  GENERATED_BODY()\n  UFUNCTION()\n  void Run();\n};\n", 5,
     "UFUNCTION 'Run' in struct 'FFoo'"},
    {"UnterminatedClassMacro", "#pragma once\nUCLASS(Abstract\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n};\n", 2,
     "unterminated UCLASS("},
    {"UnterminatedBody", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  void Run() { }\n", 1,
     "class 'AFoo' has no closing '}'"},
    {"ForwardDeclaration", "UCLASS()\nclass AFoo;\n", 1, "without its body"},
    {"DelegateArgumentCount", "\nDECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnKill, AZVPlayerState*, Killer);\n", 2,
     "takes 5 arguments"},
    {"DelegateTemplateCommaCount", "DECLARE_DYNAMIC_DELEGATE_OneParam(FOnMap, TMap<int32, FString>);\n", 1,
     "takes 3 arguments"},
    {"UnknownDelegateMacro", "DECLARE_DYNAMIC_MULTICAST_DELEGATE_TenParams(FOnMany);\n", 1,
     "unknown delegate macro 'DECLARE_DYNAMIC_MULTICAST_DELEGATE_TenParams'"},
    {"PrivateReadOnly", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY(BlueprintReadOnly)\n  float Foo;\n};\n", 5,
     "BlueprintReadOnly on private member 'Foo' needs meta=(AllowPrivateAccess=\"true\")"},
    {"ReliableWithoutClient", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\npublic:\n  UFUNCTION(Reliable)\n  void Ping();\n};\n", 6,
     "Reliable on 'Ping' needs Client, Server or NetMulticast"},
    {"NetFunctionReturnsValue", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\npublic:\n  UFUNCTION(Client, Reliable)\n  int32 Client_Ping();\n};\n", 6,
     "must return void"},
    {"EmptySpecifier", "UCLASS(Abstract,, Config=Game)\nclass AFoo : public AActor { GENERATED_BODY() };\n", 1,
     "empty specifier in UCLASS(...)"},
    {"MetaWithoutList", "UCLASS(meta=Foo)\nclass AFoo : public AActor { GENERATED_BODY() };\n", 1, "meta takes a list"},
    {"UnterminatedComment", "UCLASS()\n/* never closed\nclass AFoo {};\n", 2, "unterminated comment"},
    // The language allows a raw string's delimiter sixteen characters; past that no raw string opens.
    {"RawStringDelimiterTooLong", "\nconst char* Text = R\"abcdefghijklmnopq(x)abcdefghijklmnopq\";\n", 2,
     "unterminated string literal"},
    // The first bad declaration is the one reported.
    {"FirstErrorWins", "UCLASS()\nclass AFoo : public AActor\n{\n  GENERATED_BODY()\n  UPROPERTY(Bogus)\n  int32 A;\n  UPROPERTY(Worse)\n  int32 B;\n};\n", 5,
     "'Bogus'"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ParseGame, ParseErrors, ::testing::ValuesIn(ErrorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
} // namespace
