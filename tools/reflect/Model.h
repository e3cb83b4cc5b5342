#pragma once

// What the reflection tool reads out of a header: plain data, the syntax as written, filled by the parser and
// read by the analysis, which derives everything else.

#include <string>
#include <string_view>
#include <vector>

namespace Reflect
{
enum class EAccess
{
    Public,
    Protected,
    Private
};

/** One specifier of a UCLASS/USTRUCT/UPROPERTY/UFUNCTION list: `EditAnywhere`, `Category="Input"`,
 *  `ReplicatedUsing=OnRep_TeamScores`. Value is empty for a bare word; quotes are removed. */
struct FSpecifier
{
    std::string Key;
    std::string Value;
};

/** A C++ type as written in a declaration, split into what the generator needs. */
struct FTypeRef
{
    std::string Text;             // normalised spelling, e.g. "const TArray<int32>&", "TObjectPtr<UInputAction>"
    std::string Name;             // outer name without qualifiers: "TArray", "TObjectPtr", "float", "AZVPlayerState"
    std::vector<FTypeRef> Args;   // template arguments: TArray<FPlayerMaterial> -> {FPlayerMaterial}
    bool bConst = false;          // leading const
    bool bPointer = false;        // ends in '*'
    bool bReference = false;      // ends in '&'
};

struct FPropertyDecl
{
    std::string Name;
    FTypeRef Type;
    std::vector<FSpecifier> Specifiers;
    std::vector<FSpecifier> Meta; // contents of meta=(...)
    EAccess Access = EAccess::Public;
    int Line = 0;
};

struct FParamDecl
{
    std::string Name;
    FTypeRef Type;
    std::string DefaultValue; // as written after '=', empty if none
};

struct FFunctionDecl
{
    std::string Name;
    FTypeRef ReturnType; // Name "void" when there is none
    std::vector<FParamDecl> Params;
    std::vector<FSpecifier> Specifiers;
    std::vector<FSpecifier> Meta;
    EAccess Access = EAccess::Public;
    bool bConst = false;   // trailing const
    bool bVirtual = false; // declared virtual (or override)
    bool bStatic = false;
    int Line = 0;
};

/** A UCLASS or USTRUCT. */
struct FTypeDecl
{
    bool bIsStruct = false;
    std::string Name;      // declared name: "AZVCharacter", "FPlayerMaterial"
    std::string SuperName; // first public base, empty for none
    std::string ApiMacro;  // e.g. "ZELVORNGAME_API", empty if none
    std::vector<FSpecifier> Specifiers;
    std::vector<FSpecifier> Meta;
    std::vector<FPropertyDecl> Properties; // declaration order
    std::vector<FFunctionDecl> Functions;  // declaration order
    int Line = 0;              // line of UCLASS/USTRUCT
    int GeneratedBodyLine = 0; // line of GENERATED_BODY()
};

/** DECLARE_DYNAMIC_MULTICAST_DELEGATE_<N>Param(s) or DECLARE_DYNAMIC_DELEGATE_... at file scope. */
struct FDelegateDecl
{
    std::string Name; // "FTeamScoresUpdatedSignature"
    bool bMulticast = true;
    std::vector<FParamDecl> Params;
    int Line = 0;
};

struct FHeaderUnit
{
    std::string Path;     // as given to the tool
    std::string BaseName; // file name without directory and extension: "ZVCharacter"
    std::vector<FTypeDecl> Types;
    std::vector<FDelegateDecl> Delegates;
};

/** A declaration that the tool cannot read. Reported as "<path>:<line>: error: <message>". */
struct FReflectError
{
    std::string Path;
    int Line = 0;
    std::string Message;
};
} // namespace Reflect

namespace Reflect
{
/** "<path>:<line>: error: <message>", the form compilers use, so that editors and CI logs link to the line. */
std::string FormatError(const FReflectError& Error);

/** Specifier keys match regardless of case: `meta` and `Meta`, `Config` and `config` are the same key. */
bool KeyEquals(std::string_view A, std::string_view B);

/** The first specifier with the key (matched regardless of case), or null. */
const FSpecifier* FindSpecifier(const std::vector<FSpecifier>& Specifiers, std::string_view Key);
} // namespace Reflect
