/*
 * Turns a header's text into the class, struct and delegate declarations that carry reflection
 * macros, in one recursive-descent pass over its tokens. ParseHeader refuses blank text, tokenizes
 * the rest and hands the tokens to FHeaderParser, whose methods share one cursor (Pos) and one
 * error record. At file scope the parser moves from macro to macro; inside a reflected body it
 * reads the marked members, steps over the others and tracks the access in force. Low-level
 * readers such as ReadType mostly report failure by returning false, and the caller, which knows
 * what was being read, supplies the message. The first failure ends the whole header.
 */
#include "HeaderParser.h"

#include "Lexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace Reflect
{
namespace
{
/** A half-open run of tokens, by index. */
struct FRange
{
    std::size_t Begin = 0;
    std::size_t End = 0;

    bool Empty() const { return Begin == End; }
    // Needs Begin <= End: the subtraction is unsigned, so an inverted range would give a huge
    // size.
    std::size_t Size() const { return End - Begin; }
};

// ---- the words the parser looks for ------------------------------------------------------------------------------

// The project's types nest three deep (TArray<TObjectPtr<UFoo>>); past this a type is refused at its line
// rather than read by a recursion that a generated or broken header could drive without bound.
constexpr int MaxTypeNesting = 16;

constexpr std::string_view UClass = "UCLASS";
constexpr std::string_view UStruct = "USTRUCT";
constexpr std::string_view UProperty = "UPROPERTY";
constexpr std::string_view UFunction = "UFUNCTION";
constexpr std::string_view GeneratedBody = "GENERATED_BODY";
constexpr std::string_view DelegateMacroPrefix = "DECLARE_DYNAMIC_";
constexpr std::string_view MulticastDelegateMacro = "DECLARE_DYNAMIC_MULTICAST_DELEGATE";
constexpr std::string_view SinglecastDelegateMacro = "DECLARE_DYNAMIC_DELEGATE";
// The position gives the parameter count: entry 0 stands for one parameter, entry 8 for nine. The
// order must not change.
constexpr std::array<std::string_view, 9> DelegateParamSuffixes = {
    "_OneParam",  "_TwoParams", "_ThreeParams", "_FourParams", "_FiveParams",
    "_SixParams", "_SevenParams", "_EightParams", "_NineParams"};

// Words that end a member declaration's reach: what follows a UPROPERTY/UFUNCTION must come before them.
constexpr std::array<std::string_view, 5> ReflectionMacros = {UClass, UStruct, UProperty, UFunction, GeneratedBody};

// Keywords that cannot name a type or a member, so that a misplaced one is reported instead of read as a name.
constexpr std::array<std::string_view, 20> Keywords = {
    "virtual", "static", "public", "protected", "private", "return", "operator", "template", "typedef", "using",
    "friend", "explicit", "inline", "const", "class", "struct", "enum", "typename", "mutable", "constexpr"};

// These may stand before a type name and are dropped, so that `class UFoo*` and `UFoo*` get the
// same spelling.
constexpr std::array<std::string_view, 4> ElaboratedKeywords = {"class", "struct", "enum", "typename"};
// A type name that starts with one of these may go on with words from BuiltinWords, as in
// `unsigned long long`. Other built-in types are a single word and need no entry.
constexpr std::array<std::string_view, 4> BuiltinModifiers = {"unsigned", "signed", "long", "short"};
constexpr std::array<std::string_view, 5> BuiltinWords = {"int", "long", "short", "char", "double"};
// `static` is listed although a static property is refused: it has to be read past before the
// member's name can be put in the message.
constexpr std::array<std::string_view, 4> PropertyPrefixes = {"static", "mutable", "inline", "constexpr"};
// `virtual` and `static` are missing here because ParseFunctionHead records them, while these
// words are dropped.
constexpr std::array<std::string_view, 5> FunctionPrefixes = {"inline", "FORCEINLINE", "FORCENOINLINE", "explicit",
                                                              "constexpr"};

template <std::size_t Count>
bool Contains(const std::array<std::string_view, Count>& Words, std::string_view Word)
{
    for (std::string_view Candidate : Words)
    {
        if (Candidate == Word)
        {
            return true;
        }
    }
    return false;
}

bool IsOpener(const FToken& Token)
{
    return Token.Kind == ETokenKind::Punct && (Token.Text == "(" || Token.Text == "{" || Token.Text == "[");
}

bool IsCloser(const FToken& Token)
{
    return Token.Kind == ETokenKind::Punct && (Token.Text == ")" || Token.Text == "}" || Token.Text == "]");
}

// Tests the prefix only, which is wider than the forms DecodeDelegateMacro knows. An unsupported
// variant is therefore reported as unknown instead of being skipped like ordinary code.
bool IsDelegateMacro(const FToken& Token)
{
    return Token.Kind == ETokenKind::Identifier && Token.Text.starts_with(DelegateMacroPrefix);
}

// Leaves Access untouched when the token is no access word. ParseBases relies on this to keep the
// default access it has set beforehand.
bool ReadAccess(const FToken& Token, EAccess& Access)
{
    if (Token.Text == "public")
    {
        Access = EAccess::Public;
    }
    else if (Token.Text == "protected")
    {
        Access = EAccess::Protected;
    }
    else if (Token.Text == "private")
    {
        Access = EAccess::Private;
    }
    else
    {
        return false;
    }
    return true;
}

/** An export macro such as ZELVORNGAME_API: upper case, digits and underscores, ending in _API. */
bool IsApiMacro(std::string_view Word)
{
    constexpr std::string_view Suffix = "_API";
    // The size test refuses a bare "_API", which has nothing in front of the suffix.
    if (Word.size() <= Suffix.size() || !Word.ends_with(Suffix))
    {
        return false;
    }
    for (char C : Word)
    {
        // The cast is needed because the <cctype> functions are undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        if (!std::isupper(static_cast<unsigned char>(C)) && !std::isdigit(static_cast<unsigned char>(C)) && C != '_')
        {
            return false;
        }
    }
    return true;
}

struct FDelegateForm
{
    bool bMulticast = true;
    std::size_t ParamCount = 0;
};

// Splits the macro name into its base and its count suffix. "DECLARE_DYNAMIC_DELEGATE_TwoParams"
// leaves "_TwoParams", found at index 1, so ParamCount is 2. An empty suffix means no parameters;
// any other rest, such as "_RetVal", makes the result false.
bool DecodeDelegateMacro(std::string_view Macro, FDelegateForm& Form)
{
    std::string_view Suffix;
    if (Macro.starts_with(MulticastDelegateMacro))
    {
        Form.bMulticast = true;
        Suffix = Macro.substr(MulticastDelegateMacro.size());
    }
    else if (Macro.starts_with(SinglecastDelegateMacro))
    {
        Form.bMulticast = false;
        Suffix = Macro.substr(SinglecastDelegateMacro.size());
    }
    else
    {
        return false;
    }
    if (Suffix.empty())
    {
        Form.ParamCount = 0;
        return true;
    }
    for (std::size_t Index = 0; Index < DelegateParamSuffixes.size(); ++Index)
    {
        if (Suffix == DelegateParamSuffixes[Index])
        {
            Form.ParamCount = Index + 1;
            return true;
        }
    }
    return false;
}

/** The characters of a literal between its quotes, with escapes resolved to the escaped character. */
std::string Unquote(std::string_view Literal)
{
    // What precedes the first quote is the literal's prefix, such as L or R; it never reaches the
    // result.
    const std::size_t Open = Literal.find_first_of("\"'");
    const std::string_view Prefix = Literal.substr(0, Open);
    if (Prefix.ends_with('R'))
    {
        // A raw string has no escapes, and its text lies between the first '(' and the last ')'.
        // For R"x(a)x" this drops the delimiter x on both sides and gives a.
        const std::size_t Begin = Literal.find('(') + 1;
        return std::string(Literal.substr(Begin, Literal.rfind(')') - Begin));
    }
    std::string Result;
    for (std::size_t Index = Open + 1; Index + 1 < Literal.size(); ++Index)
    {
        // The bound keeps the closing quote out of the result: a backslash counts as an escape
        // only if the character after it is still inside the literal. In "a\"b" the backslash is
        // dropped and the quote behind it is copied, giving a"b.
        if (Literal[Index] == '\\' && Index + 2 < Literal.size())
        {
            ++Index;
        }
        Result += Literal[Index];
    }
    return Result;
}

std::string Quoted(std::string_view Text)
{
    return "'" + std::string(Text) + "'";
}

/** The normalised spelling of a type: single spaces between words only, elaborated keywords dropped. */
std::string Spell(const FTypeRef& Type)
{
    // The arguments are taken by their Text, so they must have been spelled before the type that
    // holds them; ReadType does this by setting Text last. `TMap<FName, int32> const&` comes out
    // as `const TMap<FName,int32>&`.
    std::string Text = Type.bConst ? "const " + Type.Name : Type.Name;
    if (!Type.Args.empty())
    {
        Text += '<';
        for (std::size_t Index = 0; Index < Type.Args.size(); ++Index)
        {
            Text += (Index > 0 ? "," : "") + Type.Args[Index].Text;
        }
        Text += '>';
    }
    if (Type.bPointer)
    {
        Text += '*';
    }
    if (Type.bReference)
    {
        Text += '&';
    }
    return Text;
}

// ---- the parser -------------------------------------------------------------------------------------------------

/** Reads the reflected declarations out of a header's tokens. */
class FHeaderParser
{
public:
    // The parser keeps references to all three arguments, so they must outlive it.
    FHeaderParser(const std::string& InPath, const std::vector<FToken>& InTokens, FReflectError& InError)
        : Path(InPath), Tokens(InTokens), Error(InError)
    {
    }

    bool Parse(FHeaderUnit& Unit)
    {
        // Nothing is skipped as a bracketed whole at this level, so the bodies of plain classes
        // and namespaces are walked too. A UCLASS inside a namespace is found, and a UPROPERTY
        // inside an unmarked class is refused below.
        while (Peek().Kind != ETokenKind::End)
        {
            const FToken& Token = Peek();
            if (Token.Text == UClass || Token.Text == UStruct)
            {
                FTypeDecl Type;
                if (!ParseType(Type))
                {
                    return false;
                }
                Unit.Types.push_back(std::move(Type));
            }
            else if (Token.Text == UProperty || Token.Text == UFunction || Token.Text == GeneratedBody)
            {
                return Fail(Token.Line, Token.Text + " outside a UCLASS or USTRUCT body");
            }
            else if (IsDelegateMacro(Token))
            {
                if (!ParseDelegate(Unit))
                {
                    return false;
                }
            }
            else
            {
                Next();
            }
        }
        return true;
    }

private:
    // ---- cursor ----

    const FToken& Peek(std::size_t Ahead = 0) const { return Tokens[std::min(Pos + Ahead, Tokens.size() - 1)]; }
    // Returns the token it passes, as a reference into Tokens that stays valid while the parser
    // runs. At the final End token the cursor stays put, so a loop that calls this must test for
    // End itself or it would not finish.
    const FToken& Next()
    {
        const FToken& Token = Peek();
        Pos = std::min(Pos + 1, Tokens.size() - 1);
        return Token;
    }
    // The End token matches no text, so a check for expected text fails at the end of the header.
    bool Is(std::string_view Text, std::size_t Ahead = 0) const
    {
        const FToken& Token = Peek(Ahead);
        return Token.Kind != ETokenKind::End && Token.Text == Text;
    }
    // Moves the cursor only on a match. An optional word can thus be read by ignoring the result,
    // and a required one by testing it.
    bool Accept(std::string_view Text)
    {
        if (!Is(Text))
        {
            return false;
        }
        Next();
        return true;
    }
    template <std::size_t Count>
    bool IsAnyOf(const std::array<std::string_view, Count>& Words) const
    {
        return Peek().Kind == ETokenKind::Identifier && Contains(Words, Peek().Text);
    }
    /** An identifier that can name a type or a member. */
    bool IsName(std::size_t Ahead = 0) const
    {
        const FToken& Token = Peek(Ahead);
        return Token.Kind == ETokenKind::Identifier && !Contains(Keywords, Token.Text);
    }
    bool IsAccessLabel() const
    {
        // ReadAccess needs somewhere to write; the caller here only wants to know whether the word
        // is one. The colon is required too, so an access word elsewhere is not taken for a label.
        EAccess Ignored;
        return ReadAccess(Peek(), Ignored) && Is(":", 1);
    }
    /** Where a member declaration cannot start: the end of the body or the next reflected member. */
    bool AtMemberBoundary() const
    {
        // The macros are tested because IsName would accept them: in `UPROPERTY() UPROPERTY()
        // int32 X;` the second macro would otherwise be read as the type of the first member.
        return Peek().Kind == ETokenKind::End || Is("}") || Is(";") || IsAnyOf(ReflectionMacros) || IsAccessLabel();
    }

    // Returns false in every case, so that a caller can record the error and give up in one
    // expression. A later call replaces the message of an earlier one unless FailFinal has fixed
    // it.
    bool Fail(int Line, std::string Message)
    {
        if (!bFinalError)
        {
            Error.Path = Path;
            Error.Line = Line;
            Error.Message = std::move(Message);
        }
        return false;
    }
    /** An error whose own line and words are the point: the callers' general messages do not replace it. */
    bool FailFinal(int Line, std::string Message)
    {
        // Records before it sets the flag, since Fail ignores everything once the flag is set.
        Fail(Line, std::move(Message));
        bFinalError = true;
        return false;
    }

    // ---- skipping ----

    /** Index of the bracket that closes the one at Open, or npos if the header ends first. */
    std::size_t FindClosing(std::size_t Open) const
    {
        // Open must be the index of an opening bracket; otherwise the depth is still 0 after the
        // first token and Open itself is returned. For the tokens of `(a[0])` the depth runs 1, 1,
        // 2, 2, 1, 0, so the result is the sixth token.
        int Depth = 0;
        for (std::size_t Index = Open; Tokens[Index].Kind != ETokenKind::End; ++Index)
        {
            Depth += IsOpener(Tokens[Index]) ? 1 : IsCloser(Tokens[Index]) ? -1 : 0;
            if (Depth == 0)
            {
                return Index;
            }
        }
        return std::string::npos;
    }

    /** Skips the brackets starting at the cursor; false if they are never closed. */
    bool SkipBalanced()
    {
        const std::size_t Close = FindClosing(Pos);
        if (Close == std::string::npos)
        {
            // The cursor has not moved, so the caller can still report the bracket it stands at.
            return false;
        }
        Pos = Close + 1;
        return true;
    }

    /** Skips an initializer or default value: up to the next ',' or ';' or closing bracket outside brackets. A '<'
     *  after a name opens template arguments, whose commas do not end the expression. */
    void SkipExpression()
    {
        // Counts only the '<' seen after a name. In `TMap<FName, int32>(), B` the first comma is
        // passed because Angles is 1, and the second one ends the expression.
        int Angles = 0;
        while (Peek().Kind != ETokenKind::End && !IsCloser(Peek()) && !Is(";") && !(Is(",") && Angles == 0))
        {
            if (IsOpener(Peek()))
            {
                if (!SkipBalanced())
                {
                    // The cursor stays at the unclosed bracket. Callers go on to look for ';', ','
                    // or ')', do not find it there, and report the error.
                    return;
                }
                continue;
            }
            if (Is("<") && Pos > 0 && Tokens[Pos - 1].Kind == ETokenKind::Identifier)
            {
                ++Angles;
            }
            else if (Is(">") && Angles > 0)
            {
                --Angles;
            }
            Next();
        }
    }

    /** The range split at the commas outside brackets (and outside <> if bAngles). */
    std::vector<FRange> SplitAtCommas(FRange Range, bool bAngles) const
    {
        // An empty range gives one empty part, not none, and a trailing comma gives an empty last
        // part. Callers that allow an empty list must test for it first, as ParseSpecifierList
        // does.
        std::vector<FRange> Parts;
        int Depth = 0;
        std::size_t Begin = Range.Begin;
        for (std::size_t Index = Range.Begin; Index < Range.End; ++Index)
        {
            const FToken& Token = Tokens[Index];
            // Angle brackets count only on request. Delegate arguments need it to keep
            // `TMap<FName, int32>` in one part; in specifier values '<' and '>' are plain
            // characters.
            const bool bAngle = bAngles && Token.Kind == ETokenKind::Punct;
            Depth += IsOpener(Token) || (bAngle && Token.Text == "<") ? 1 : 0;
            Depth -= IsCloser(Token) || (bAngle && Token.Text == ">") ? 1 : 0;
            if (Depth == 0 && Token.Text == "," && Token.Kind == ETokenKind::Punct)
            {
                Parts.push_back({Begin, Index});
                Begin = Index + 1;
            }
        }
        Parts.push_back({Begin, Range.End});
        return Parts;
    }

    /** The tokens as written, with one space wherever the header had space or a comment between two of them. */
    std::string Join(FRange Range, bool bUnquote) const
    {
        std::string Text;
        for (std::size_t Index = Range.Begin; Index < Range.End; ++Index)
        {
            const FToken& Token = Tokens[Index];
            // Begin and End are compared to see whether anything lay between the two tokens. Any
            // gap, even a line break or several spaces, becomes a single space.
            if (Index > Range.Begin && Token.Begin > Tokens[Index - 1].End)
            {
                Text += ' ';
            }
            Text += bUnquote && Token.Kind == ETokenKind::String ? Unquote(Token.Text) : Token.Text;
        }
        return Text;
    }

    // True only if the first bracket closes at the very last token: `(a, b)` passes, while `(a) +
    // (b)` does not, so stripping the outer tokens cannot cut an expression apart.
    bool IsParenthesised(FRange Range) const
    {
        return !Range.Empty() && Tokens[Range.Begin].Text == "(" && Tokens[Range.Begin].Kind == ETokenKind::Punct &&
               FindClosing(Range.Begin) == Range.End - 1;
    }

    // ---- specifiers ----

    /** Reads the parenthesised list after Macro, which the cursor has just passed. */
    bool ParseSpecifiers(const FToken& Macro, std::vector<FSpecifier>& Specifiers, std::vector<FSpecifier>& Meta)
    {
        if (!Is("("))
        {
            return Fail(Macro.Line, "expected '(' after " + Macro.Text);
        }
        const std::size_t Close = FindClosing(Pos);
        if (Close == std::string::npos)
        {
            return Fail(Macro.Line, "unterminated " + Macro.Text + "(: its argument list has no closing ')'");
        }
        const FRange List{Pos + 1, Close};
        // The cursor goes past the whole list before its contents are read. ParseSpecifierList
        // works on token indexes alone and does not move the cursor.
        Pos = Close + 1;
        return ParseSpecifierList(List, Macro, Specifiers, &Meta);
    }

    /** Reads `Key`, `Key=Value`, `Key="Value"`, `Key=(...)` items; meta=(...) goes to Meta when it is given. */
    bool ParseSpecifierList(FRange List, const FToken& Macro, std::vector<FSpecifier>& Specifiers,
                            std::vector<FSpecifier>* Meta)
    {
        if (List.Empty())
        {
            return true;
        }
        const std::string Where = " in " + Macro.Text + "(...)";
        for (const FRange Item : SplitAtCommas(List, false))
        {
            if (Item.Empty())
            {
                return Fail(Macro.Line, "empty specifier" + Where);
            }
            const FToken& Key = Tokens[Item.Begin];
            if (Key.Kind != ETokenKind::Identifier)
            {
                return Fail(Macro.Line, "expected a specifier name" + Where + ", found " + Quoted(Key.Text));
            }
            // Inside meta=(...) no Meta target is given, so a key named meta there is stored like
            // any other and lists do not nest further.
            const bool bMeta = Meta && KeyEquals(Key.Text, "meta");
            // Skips the key and '='. For a bare key the range starts beyond its end and describes
            // nothing; the size test at the push below gives such a key an empty value instead.
            const FRange Value{Item.Begin + 2, Item.End};
            if (Item.Size() > 1 && Tokens[Item.Begin + 1].Text != "=")
            {
                return Fail(Macro.Line, "expected '=' or ',' after " + Quoted(Key.Text) + Where);
            }
            if (Item.Size() == 2)
            {
                return Fail(Macro.Line, "specifier " + Quoted(Key.Text) + " has no value after '='" + Where);
            }
            if (bMeta && !IsParenthesised(Value))
            {
                return Fail(Macro.Line, "meta takes a list: meta=(Key=\"Value\", ...)" + Where);
            }
            if (bMeta)
            {
                // The parentheses are cut off and the same reader runs on the inside, with Meta
                // now as its ordinary target.
                if (!ParseSpecifierList({Value.Begin + 1, Value.End - 1}, Macro, *Meta, nullptr))
                {
                    return false;
                }
                continue;
            }
            // Outer parentheses are removed and string quotes too: `Category="A|B"` is stored with
            // the value A|B, and `Key=(X, Y)` with `X, Y`.
            const FRange Inner = IsParenthesised(Value) ? FRange{Value.Begin + 1, Value.End - 1} : Value;
            Specifiers.push_back({Key.Text, Item.Size() == 1 ? std::string() : Join(Inner, true)});
        }
        return true;
    }

    // ---- types ----

    /** Reads `[const] [class|struct] Name[<Args>] [const] [*|&]` at the cursor. Depth counts the template
     *  argument lists that enclose it. */
    bool ReadType(FTypeRef& Type, int Depth = 0)
    {
        // Accepts at most one '*' or '&'. In `UFoo**` or `UFoo*&` the second symbol is left at the
        // cursor, where the caller then finds no name and refuses the declaration.
        Type.bConst = Accept("const");
        if (IsAnyOf(ElaboratedKeywords))
        {
            Next();
        }
        if (!ReadTypeName(Type.Name) || (Is("<") && !ReadTemplateArgs(Type, Depth)))
        {
            return false;
        }
        // Accept must come first: after a leading const, the other order would skip the call and
        // leave a trailing const unread.
        Type.bConst = Accept("const") || Type.bConst;
        Type.bPointer = Accept("*");
        Type.bReference = !Type.bPointer && Accept("&");
        Type.Text = Spell(Type);
        return true;
    }

    // Leaves the cursor after the last part of the name. `unsigned long long` becomes one name
    // with single spaces, and `A::B` is joined without any.
    bool ReadTypeName(std::string& Name)
    {
        if (!IsName())
        {
            return false;
        }
        Name = Next().Text;
        if (Contains(BuiltinModifiers, Name))
        {
            // Stops at the first word that is not built in, so in `unsigned Count` the second word
            // remains as the member's name.
            while (IsAnyOf(BuiltinWords))
            {
                Name += " " + Next().Text;
            }
        }
        // Looks one token ahead so that a '::' without a name behind it is not consumed.
        while (Is("::") && IsName(1))
        {
            Next();
            Name += "::" + Next().Text;
        }
        return true;
    }

    // Called with the cursor at '<'. It and ReadType call each other, one level deeper for each
    // nested list, and each level takes its own '>'. An empty list is refused, because at least
    // one argument is read.
    bool ReadTemplateArgs(FTypeRef& Type, int Depth)
    {
        const FToken& Open = Next(); // '<'
        // The outermost list has Depth 0, so sixteen nested lists are read and the seventeenth is
        // refused. The error is final because the callers would replace it with a general message
        // about an unreadable type.
        if (Depth >= MaxTypeNesting)
        {
            return FailFinal(Open.Line, "type " + Quoted(Type.Name) + " is nested more than " +
                                            std::to_string(MaxTypeNesting) + " template arguments deep");
        }
        do
        {
            FTypeRef Arg;
            // A number is a valid argument but not a type, as the 4 in `TFoo<float, 4>`. Its text
            // serves as both Name and Text.
            if (Peek().Kind == ETokenKind::Number)
            {
                Arg.Name = Arg.Text = Next().Text;
            }
            else if (!ReadType(Arg, Depth + 1))
            {
                return false;
            }
            Type.Args.push_back(std::move(Arg));
        } while (Accept(","));
        return Accept(">");
    }

    /** Reads a type that must fill the range exactly. */
    bool ReadTypeIn(FRange Range, FTypeRef& Type)
    {
        // ReadType works at the cursor and knows no end, so the cursor is borrowed and put back
        // whatever the result. Comparing it with Range.End refuses a type that stops early as well
        // as one that runs past the range.
        const std::size_t Saved = Pos;
        Pos = Range.Begin;
        const bool bRead = !Range.Empty() && ReadType(Type) && Pos == Range.End;
        Pos = Saved;
        return bRead;
    }

    // Unlike IsName this looks at a range, and it refuses a qualified name or any extra token
    // because of the size test.
    bool IsSingleName(FRange Range) const
    {
        return Range.Size() == 1 && Tokens[Range.Begin].Kind == ETokenKind::Identifier &&
               !Contains(Keywords, Tokens[Range.Begin].Text);
    }

    // ---- UCLASS / USTRUCT ----

    bool ParseType(FTypeDecl& Type)
    {
        const FToken& Macro = Next();
        Type.bIsStruct = Macro.Text == UStruct;
        Type.Line = Macro.Line;
        if (!ParseSpecifiers(Macro, Type.Specifiers, Type.Meta) || !ParseTypeHead(Type, Macro))
        {
            return false;
        }
        if (!ParseBody(Type))
        {
            return false;
        }
        if (Type.GeneratedBodyLine == 0)
        {
            return Fail(Type.Line, std::string(KindName(Type)) + " " + Quoted(Type.Name) + " has no GENERATED_BODY()");
        }
        return true;
    }

    // Serves both as the word in messages and as the keyword ParseTypeHead demands, so UCLASS must
    // be followed by `class` and USTRUCT by `struct`.
    static const char* KindName(const FTypeDecl& Type) { return Type.bIsStruct ? "struct" : "class"; }

    /** `class [API] Name [final] [: bases] {` */
    bool ParseTypeHead(FTypeDecl& Type, const FToken& Macro)
    {
        const std::string Keyword = KindName(Type);
        if (!Accept(Keyword))
        {
            return Fail(Type.Line, Macro.Text + " is not followed by a " + Keyword + " declaration");
        }
        // The name test on the following token tells an export macro from a type whose own name
        // looks like one: in `class FOO_API {` no name follows, so FOO_API is the type's name.
        if (Peek().Kind == ETokenKind::Identifier && IsApiMacro(Peek().Text) && IsName(1))
        {
            Type.ApiMacro = Next().Text;
        }
        if (!IsName())
        {
            return Fail(Type.Line, "expected the name of the " + Keyword + " after " + Macro.Text);
        }
        Type.Name = Next().Text;
        Accept("final");
        if (Accept(":") && !ParseBases(Type))
        {
            return false;
        }
        // Tested before '{' only to give a forward declaration a clearer message than a missing
        // brace.
        if (Is(";"))
        {
            return Fail(Type.Line, Macro.Text + " is followed by a declaration of " + Quoted(Type.Name) +
                                       " without its body");
        }
        if (!Accept("{"))
        {
            return Fail(Type.Line, "expected '{' after the head of " + Keyword + " " + Quoted(Type.Name));
        }
        return true;
    }

    // SuperName becomes the first base that is inherited publicly. In `class UFoo : IBar, public
    // UBase` the private IBar is passed over and UBase is taken. Without a public base it stays
    // empty, which is no error here.
    bool ParseBases(FTypeDecl& Type)
    {
        do
        {
            // Without a keyword, a class inherits privately and a struct publicly.
            EAccess Access = Type.bIsStruct ? EAccess::Public : EAccess::Private;
            // Access words and `virtual` may come in either order. The last access word read
            // decides.
            while (ReadAccess(Peek(), Access) || Is("virtual"))
            {
                Next();
            }
            FTypeRef Base;
            if (!ReadType(Base))
            {
                return Fail(Type.Line, "cannot read the base classes of " + Quoted(Type.Name));
            }
            if (Access == EAccess::Public && Type.SuperName.empty())
            {
                Type.SuperName = Base.Text;
            }
        } while (Accept(","));
        return true;
    }

    /** The members up to the closing "};". */
    bool ParseBody(FTypeDecl& Type)
    {
        EAccess Access = Type.bIsStruct ? EAccess::Public : EAccess::Private;
        const std::string Name = Quoted(Type.Name);
        // Accept takes the closing brace of this body and no other, because nested brackets are
        // skipped whole by the opener branch below.
        while (!Accept("}"))
        {
            const FToken& Token = Peek();
            bool bParsed = true;
            if (Token.Kind == ETokenKind::End)
            {
                return Fail(Type.Line, std::string(KindName(Type)) + " " + Name + " has no closing '}'");
            }
            if (IsAccessLabel())
            {
                // Two tokens are passed: the access word, whose value stays in force for the
                // members that follow, and its colon.
                ReadAccess(Next(), Access);
                Next();
            }
            else if (Token.Text == GeneratedBody)
            {
                bParsed = ParseGeneratedBody(Type, Access);
            }
            else if (Token.Text == UProperty)
            {
                bParsed = ParseProperty(Type, Access);
            }
            else if (Token.Text == UFunction)
            {
                bParsed = ParseFunction(Type, Access);
            }
            else if (Token.Text == UClass || Token.Text == UStruct)
            {
                return Fail(Token.Line,
                            Token.Text + " inside " + Name + "; reflected types are declared at file scope");
            }
            else if (IsDelegateMacro(Token))
            {
                return Fail(Token.Line, Token.Text + " inside " + Name + "; declare delegates at file scope");
            }
            else if (IsOpener(Token))
            {
                // Skips function bodies, parameter lists and nested types as a unit. Their braces
                // cannot end this body, and access labels inside them do not change Access.
                bParsed = SkipBalanced() || Fail(Token.Line, Quoted(Token.Text) + " in " + Name + " is never closed");
            }
            else
            {
                Next();
            }
            if (!bParsed)
            {
                return false;
            }
        }
        // The cursor is already past the '}', so the error is placed at the line of that brace,
        // the last token read.
        if (!Is(";"))
        {
            return Fail(Tokens[Pos - 1].Line, "expected ';' after the body of " + Name);
        }
        Next();
        return true;
    }

    bool ParseGeneratedBody(FTypeDecl& Type, EAccess& Access)
    {
        const FToken& Macro = Next();
        if (!Accept("(") || !Accept(")"))
        {
            return Fail(Macro.Line, "expected GENERATED_BODY()");
        }
        if (Type.GeneratedBodyLine != 0)
        {
            return Fail(Macro.Line, Quoted(Type.Name) + " has a second GENERATED_BODY(); the first is at line " +
                                        std::to_string(Type.GeneratedBodyLine));
        }
        Type.GeneratedBodyLine = Macro.Line;
        // The macro puts the access back to the keyword's default. In a class, a member after
        // `public: GENERATED_BODY()` counts as private until the next label.
        Access = Type.bIsStruct ? EAccess::Public : EAccess::Private;
        return true;
    }

    // ---- UPROPERTY ----

    bool ParseProperty(FTypeDecl& Type, EAccess Access)
    {
        const FToken& Macro = Next();
        FPropertyDecl Property;
        Property.Access = Access;
        Property.Line = Macro.Line;
        if (!ParseSpecifiers(Macro, Property.Specifiers, Property.Meta) || !ParseMemberVariable(Property))
        {
            return false;
        }
        // A property is added only after it has been read completely, so Type holds no half-filled
        // entries.
        Type.Properties.push_back(std::move(Property));
        return true;
    }

    /** `Type Name;`, `Type Name = init;`, `Type Name{init};` */
    bool ParseMemberVariable(FPropertyDecl& Property)
    {
        const int Line = Property.Line;
        const std::string NotFollowed = "UPROPERTY is not followed by a member declaration";
        if (AtMemberBoundary())
        {
            return Fail(Line, NotFollowed);
        }
        bool bStatic = false;
        while (IsAnyOf(PropertyPrefixes))
        {
            // Next() must stay on the left: with bStatic first, the call would be skipped once it
            // is true, and `static constexpr` would loop forever.
            bStatic = Next().Text == "static" || bStatic;
        }
        if (!ReadType(Property.Type) || !IsName())
        {
            return Fail(Line, NotFollowed);
        }
        Property.Name = Next().Text;
        const std::string Name = Quoted(Property.Name);
        // The unsupported forms are told apart only once the name is known, so that the message
        // can contain it. All these errors carry the line of the UPROPERTY, even if the member
        // stands below it.
        if (bStatic)
        {
            return Fail(Line, "static member " + Name + " cannot be a UPROPERTY");
        }
        if (Is(":"))
        {
            return Fail(Line, "bit-field properties are not supported; declare " + Name + " bool");
        }
        if (Is("["))
        {
            return Fail(Line, "fixed-size array properties are not supported; make " + Name + " a TArray");
        }
        if (Is("("))
        {
            return Fail(Line, NotFollowed + ": " + Name + " is a function; mark it UFUNCTION");
        }
        // The initial value is passed over and not stored; only its end matters for finding the
        // ';'.
        if (Accept("="))
        {
            SkipExpression();
        }
        else if (Is("{"))
        {
            SkipBalanced();
        }
        // Comes after the initializer because SkipExpression stops at an outer comma. `int32 A =
        // 1, B;` and `int32 A, B;` therefore end up here alike.
        if (Is(","))
        {
            return Fail(Line,
                        "UPROPERTY declares more than one member, " + Name + " and more; declare one per UPROPERTY");
        }
        if (!Accept(";"))
        {
            return Fail(Line, "expected ';' after property " + Name);
        }
        return true;
    }

    // ---- UFUNCTION ----

    bool ParseFunction(FTypeDecl& Type, EAccess Access)
    {
        const FToken& Macro = Next();
        FFunctionDecl Function;
        Function.Access = Access;
        Function.Line = Macro.Line;
        // The four steps share the cursor and must run in this order: specifier list, head up to
        // '(', parameters through ')', then the tail. The first one that fails has recorded the
        // error, and the rest are not run.
        if (!ParseSpecifiers(Macro, Function.Specifiers, Function.Meta) || !ParseFunctionHead(Function) ||
            !ParseParams(Function) || !ParseFunctionTail(Function))
        {
            return false;
        }
        Type.Functions.push_back(std::move(Function));
        return true;
    }

    /** `[virtual] [static] RetType Name(` */
    bool ParseFunctionHead(FFunctionDecl& Function)
    {
        const std::string NotFollowed = "UFUNCTION is not followed by a member function declaration";
        if (AtMemberBoundary())
        {
            return Fail(Function.Line, NotFollowed);
        }
        // The words may come in any order and number; the first token that is none of them starts
        // the return type.
        for (;;)
        {
            if (Accept("virtual"))
            {
                Function.bVirtual = true;
            }
            else if (Accept("static"))
            {
                Function.bStatic = true;
            }
            else if (IsAnyOf(FunctionPrefixes))
            {
                Next();
            }
            else
            {
                break;
            }
        }
        if (!ReadType(Function.ReturnType) || !IsName())
        {
            return Fail(Function.Line, NotFollowed);
        }
        Function.Name = Next().Text;
        if (!Accept("("))
        {
            return Fail(Function.Line, NotFollowed + ": " + Quoted(Function.Name) + " is not a function");
        }
        return true;
    }

    /** The parameters after '(' up to and including ')'. */
    bool ParseParams(FFunctionDecl& Function)
    {
        // Needs the look at the second token: `(void)` means no parameters, whereas in `(void*
        // Data)` the word starts a parameter's type.
        if (Is("void") && Is(")", 1))
        {
            Next();
        }
        if (Accept(")"))
        {
            return true;
        }
        // Counts from 1 because Index appears only in messages. After a trailing comma the loop
        // runs once more, so `(int32 A, )` fails with an unreadable type for parameter 2.
        for (std::size_t Index = 1;; ++Index)
        {
            FParamDecl Param;
            if (!ParseParam(Function, Index, Param))
            {
                return false;
            }
            Function.Params.push_back(std::move(Param));
            if (Accept(")"))
            {
                return true;
            }
            if (!Accept(","))
            {
                return Fail(Function.Line, "cannot read parameter " + Quoted(Function.Params.back().Name) + " of " +
                                               Quoted(Function.Name));
            }
        }
    }

    /** `Type Name [= default]` */
    bool ParseParam(const FFunctionDecl& Function, std::size_t Index, FParamDecl& Param)
    {
        const std::string Which = "parameter " + std::to_string(Index) + " of " + Quoted(Function.Name);
        if (!ReadType(Param.Type))
        {
            return Fail(Function.Line, "cannot read the type of " + Which);
        }
        if (!IsName())
        {
            return Fail(Function.Line, Which + " has no name; UFUNCTION parameters must be named");
        }
        Param.Name = Next().Text;
        if (Accept("="))
        {
            const std::size_t Begin = Pos;
            SkipExpression();
            // An unmoved cursor means the expression was empty, as in `int32 A = )`, or began with
            // a bracket that is never closed.
            if (Pos == Begin)
            {
                return Fail(Function.Line, Which + " has '=' but no default value");
            }
            // Quotes are kept, unlike in specifier values, so the text remains a C++ expression:
            // `TEXT("a")` is stored exactly like that.
            Param.DefaultValue = Join({Begin, Pos}, false);
        }
        return true;
    }

    /** `[const] [override] [final] [= 0]` then `;` or an inline body. */
    bool ParseFunctionTail(FFunctionDecl& Function)
    {
        for (;;)
        {
            if (Accept("const"))
            {
                Function.bConst = true;
            }
            else if (Accept("override"))
            {
                // A function marked override is virtual in C++ even without the keyword, so both
                // spellings must set the flag.
                Function.bVirtual = true;
            }
            else if (!Accept("final") && !Accept("noexcept"))
            {
                break;
            }
        }
        const std::string Expected = "expected ';' or a body after UFUNCTION " + Quoted(Function.Name);
        // Accepts `= 0`, `= default` and `= delete` without recording which one was there. Each
        // Accept consumes its word, leaving the cursor where ';' is expected.
        if (Accept("=") && !Accept("0") && !Accept("default") && !Accept("delete"))
        {
            return Fail(Function.Line, Expected);
        }
        if (Accept(";"))
        {
            return true;
        }
        if (!Is("{"))
        {
            return Fail(Function.Line, Expected);
        }
        // An inline body needs no ';' after it. If one is there, ParseBody steps over it as an
        // ordinary token.
        return SkipBalanced() || Fail(Function.Line, "the body of " + Quoted(Function.Name) + " is never closed");
    }

    // ---- delegates ----

    bool ParseDelegate(FHeaderUnit& Unit)
    {
        const FToken& Macro = Next();
        FDelegateForm Form;
        if (!DecodeDelegateMacro(Macro.Text, Form))
        {
            return Fail(Macro.Line, "unknown delegate macro " + Quoted(Macro.Text));
        }
        if (!Is("("))
        {
            return Fail(Macro.Line, "expected '(' after " + Macro.Text);
        }
        const std::size_t Close = FindClosing(Pos);
        if (Close == std::string::npos)
        {
            return Fail(Macro.Line, "unterminated " + Macro.Text + "(: its argument list has no closing ')'");
        }
        const std::vector<FRange> Args = SplitAtCommas({Pos + 1, Close}, true);
        Pos = Close + 1;
        // The semicolon after the macro is optional, so its absence is no error.
        Accept(";");

        // One argument for the name and two per parameter: a _TwoParams macro needs 1 + 2 * 2 = 5.
        // This check must precede the indexing of Args below.
        const std::size_t Expected = 1 + 2 * Form.ParamCount;
        if (Args.size() != Expected)
        {
            return Fail(Macro.Line, Macro.Text + " takes " + std::to_string(Expected) +
                                        " arguments (the delegate name, then a type and a name per parameter), not " +
                                        std::to_string(Args.size()));
        }
        FDelegateDecl Delegate;
        Delegate.bMulticast = Form.bMulticast;
        Delegate.Line = Macro.Line;
        if (!IsSingleName(Args[0]))
        {
            return Fail(Macro.Line, "the first argument of " + Macro.Text + " must be the delegate's name");
        }
        Delegate.Name = Tokens[Args[0].Begin].Text;
        for (std::size_t Index = 0; Index < Form.ParamCount; ++Index)
        {
            // Parameter Index has its type at 1 + 2 * Index and its name right after it, so the
            // second parameter uses arguments 3 and 4.
            if (!ParseDelegateParam(Delegate, Index, Args[1 + 2 * Index], Args[2 + 2 * Index]))
            {
                return false;
            }
        }
        Unit.Delegates.push_back(std::move(Delegate));
        return true;
    }

    // Appends to Delegate itself, so it has to be called in parameter order. Index counts from 0
    // and is raised by one for the message.
    bool ParseDelegateParam(FDelegateDecl& Delegate, std::size_t Index, FRange TypeArg, FRange NameArg)
    {
        const std::string Which = "parameter " + std::to_string(Index + 1) + " of delegate " + Quoted(Delegate.Name);
        FParamDecl Param;
        if (!ReadTypeIn(TypeArg, Param.Type))
        {
            return Fail(Delegate.Line, "cannot read the type of " + Which + ": " + Quoted(Join(TypeArg, false)));
        }
        if (!IsSingleName(NameArg))
        {
            return Fail(Delegate.Line, Which + " needs a name after its type, not " + Quoted(Join(NameArg, false)));
        }
        Param.Name = Tokens[NameArg.Begin].Text;
        Delegate.Params.push_back(std::move(Param));
        return true;
    }

    const std::string& Path;
    const std::vector<FToken>& Tokens;
    FReflectError& Error;
    std::size_t Pos = 0;
    // Never cleared, which is enough because a parser reads one header and stops at its first
    // error.
    bool bFinalError = false;
};
} // namespace

// Out is usable only when the result is true; after a failure it may still hold the declarations
// read before the error.
bool ParseHeader(const std::string& Path, const std::string& Text, FHeaderUnit& Out, FReflectError& Error)
{
    // Clears what a reused unit may hold, since the parser appends to its lists.
    Out = FHeaderUnit{};
    Out.Path = Path;
    // The file name without directory and last extension: "Game/ZVCharacter.h" gives
    // "ZVCharacter".
    Out.BaseName = std::filesystem::path(Path).stem().string();
    if (Text.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    {
        Error = FReflectError{Path, 1, "the header is empty"};
        return false;
    }
    std::vector<FToken> Tokens;
    if (!Tokenize(Text, Tokens, Error))
    {
        // Tokenize is not told the path, so it is filled in here to let the error name its header.
        Error.Path = Path;
        return false;
    }
    return FHeaderParser(Path, Tokens, Error).Parse(Out);
}
} // namespace Reflect
