/*
 * Tokenize makes one pass over the header text with an FSource cursor, which the helpers take by
 * reference and move forward. It drops whitespace, line splices, comments and directives itself
 * and hands anything else to ReadToken, which picks a reader by the first character. A token is
 * then cut from the text between the cursor's place before and after the read. The first
 * unterminated comment or literal stops the pass, with the line where it began.
 */
#include "Lexer.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace Reflect
{
namespace
{
// The language's limit on a raw string's delimiter; a longer run before '(' is not a raw string's opening.
constexpr std::size_t MaxRawDelimiter = 16;

/** The tokenizer's place in the header text. */
struct FSource
{
    // Held by reference, so the text must outlive the source and stay unchanged while it is read.
    const std::string& Text;
    std::size_t Pos = 0;
    int Line = 1;

    bool AtEnd() const { return Pos >= Text.size(); }
    // Gives '\0' past the end, so looking one or two characters ahead needs no bounds check.
    char At(std::size_t Ahead = 0) const { return Pos + Ahead < Text.size() ? Text[Pos + Ahead] : '\0'; }
    // Moves go through here so that Line keeps step with Pos. It stops at the end of the text, so
    // stepping over an escape is harmless even when the backslash is the last character.
    void Advance(std::size_t Count = 1)
    {
        for (; Count > 0 && !AtEnd(); --Count, ++Pos)
        {
            Line += Text[Pos] == '\n';
        }
    }
};

bool IsIdentifierStart(char C)
{
    // The cast matters: a non-ASCII byte can be a negative char, for which isalpha is undefined.
    return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
}

bool IsIdentifierChar(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

bool IsDigit(char C)
{
    return std::isdigit(static_cast<unsigned char>(C)) != 0;
}

bool IsLineSplice(const FSource& Source)
{
    return Source.At() == '\\' && (Source.At(1) == '\n' || (Source.At(1) == '\r' && Source.At(2) == '\n'));
}

void SkipLineSplice(FSource& Source)
{
    // Call only where IsLineSplice holds: three characters for backslash, CR, LF and two for
    // backslash, LF.
    Source.Advance(Source.At(1) == '\r' ? 3 : 2);
}

void SkipLineComment(FSource& Source)
{
    // Stops before the newline, which Tokenize must still see to set bLineStart and SkipDirective
    // to end its line.
    while (!Source.AtEnd() && Source.At() != '\n')
    {
        Source.Advance();
    }
}

bool SkipBlockComment(FSource& Source)
{
    Source.Advance(2);
    while (!Source.AtEnd())
    {
        if (Source.At() == '*' && Source.At(1) == '/')
        {
            Source.Advance(2);
            return true;
        }
        Source.Advance();
    }
    return false;
}

/** Reads a quoted literal from its opening quote to its closing one; false if the line ends first. */
bool ReadQuoted(FSource& Source)
{
    const char Quote = Source.At();
    Source.Advance();
    while (!Source.AtEnd() && Source.At() != '\n')
    {
        const char C = Source.At();
        // A backslash takes the next character with it, so the quote in \" is passed over and does
        // not close the literal.
        Source.Advance(C == '\\' ? 2 : 1);
        if (C == Quote)
        {
            return true;
        }
    }
    return false;
}

/** Reads R"delim( ... )delim" from its opening quote. */
bool ReadRawString(FSource& Source)
{
    // Pos is on the quote, so the delimiter's length is Open - Pos - 1. For R"ab(x)ab" that is 2,
    // and the closing looked for is )ab" with its quote.
    const std::size_t Open = Source.Text.find('(', Source.Pos);
    if (Open == std::string::npos || Open - Source.Pos - 1 > MaxRawDelimiter)
    {
        return false;
    }
    const std::string Closing = ")" + Source.Text.substr(Source.Pos + 1, Open - Source.Pos - 1) + "\"";
    const std::size_t Close = Source.Text.find(Closing, Open);
    if (Close == std::string::npos)
    {
        return false;
    }
    // Advance is used instead of setting Pos, so that newlines inside the literal are counted in
    // Line.
    Source.Advance(Close + Closing.size() - Source.Pos);
    return true;
}

/** Skips a preprocessor line from its '#', with its line splices and the comments on it. */
bool SkipDirective(FSource& Source)
{
    while (!Source.AtEnd() && Source.At() != '\n')
    {
        // Tested first: a splice passed as a plain backslash would leave the loop at its newline
        // and end the directive too early.
        if (IsLineSplice(Source))
        {
            SkipLineSplice(Source);
        }
        else if (Source.At() == '/' && Source.At(1) == '/')
        {
            SkipLineComment(Source);
        }
        else if (Source.At() == '/' && Source.At(1) == '*')
        {
            if (!SkipBlockComment(Source))
            {
                return false;
            }
        }
        else if (Source.At() == '"')
        {
            // Reading the literal whole keeps a // inside the quotes from being taken for a
            // comment.
            ReadQuoted(Source); // an unclosed quote on a directive ends with its line; the compiler will say more
        }
        else
        {
            Source.Advance();
        }
    }
    return true;
}

void ReadNumber(FSource& Source)
{
    // In a hex number 'e' is a digit, so only 'p' may be followed by a sign: 0xE+1 gives three
    // tokens, while 1e+5 is one.
    const bool bHex = Source.At() == '0' && (Source.At(1) == 'x' || Source.At(1) == 'X');
    const std::string_view Exponents = bHex ? "pP" : "eE";
    while (!Source.AtEnd())
    {
        const char C = Source.At();
        const bool bSeparator = C == '\'' && IsIdentifierChar(Source.At(1));
        // Looking one character back is within the text, because a number starts with a digit or
        // '.', never with a sign.
        const bool bExponentSign =
            (C == '+' || C == '-') && Exponents.find(Source.Text[Source.Pos - 1]) != std::string_view::npos;
        if (!IsIdentifierChar(C) && C != '.' && !bSeparator && !bExponentSign)
        {
            return;
        }
        Source.Advance();
    }
}

bool IsRawStringPrefix(std::string_view Prefix)
{
    return Prefix == "R" || Prefix == "LR" || Prefix == "uR" || Prefix == "UR" || Prefix == "u8R";
}

bool IsEncodingPrefix(std::string_view Prefix)
{
    return Prefix == "L" || Prefix == "u" || Prefix == "U" || Prefix == "u8";
}

/** Reads an identifier, or a literal with an encoding or raw prefix. False on an unterminated literal. */
bool ReadWord(FSource& Source, ETokenKind& Kind)
{
    const std::size_t Begin = Source.Pos;
    // Needs no AtEnd test, since the '\0' given at the end is not an identifier character.
    while (IsIdentifierChar(Source.At()))
    {
        Source.Advance();
    }
    const std::string_view Word(Source.Text.data() + Begin, Source.Pos - Begin);
    Kind = ETokenKind::Identifier;
    // A prefix counts only when the quote touches it. Raw strings need their own reader because
    // backslashes and newlines in them are plain text.
    if (Source.At() == '"' && IsRawStringPrefix(Word))
    {
        Kind = ETokenKind::String;
        return ReadRawString(Source);
    }
    if ((Source.At() == '"' || Source.At() == '\'') && IsEncodingPrefix(Word))
    {
        Kind = ETokenKind::String;
        return ReadQuoted(Source);
    }
    return true;
}

// Returns false so that a caller can report and fail in one expression. Path is left for the
// caller to fill.
bool TokenizeError(FReflectError& Error, int Line, std::string Message)
{
    Error.Line = Line;
    Error.Message = std::move(Message);
    return false;
}

/** Reads one token at the source position, which is not whitespace, a comment or a directive. */
bool ReadToken(FSource& Source, ETokenKind& Kind, FReflectError& Error)
{
    // Taken before reading, since a literal can run over several lines and the error should name
    // its first.
    const int Line = Source.Line;
    const char C = Source.At();
    Kind = ETokenKind::Punct;
    if (IsIdentifierStart(C))
    {
        return ReadWord(Source, Kind) || TokenizeError(Error, Line, "unterminated string literal");
    }
    // ".5" is a number, but a lone "." is punctuation.
    if (IsDigit(C) || (C == '.' && IsDigit(Source.At(1))))
    {
        Kind = ETokenKind::Number;
        ReadNumber(Source);
        return true;
    }
    if (C == '"' || C == '\'')
    {
        Kind = ETokenKind::String;
        return ReadQuoted(Source) ||
               TokenizeError(Error, Line, C == '"' ? "unterminated string literal" : "unterminated character literal");
    }
    // Only "::" is joined. The ">>" that closes nested templates comes out as two ">" tokens.
    Source.Advance(C == ':' && Source.At(1) == ':' ? 2 : 1);
    return true;
}

} // namespace

// Appends to Tokens without clearing it; after a failure the tokens read so far are still there.
bool Tokenize(const std::string& Text, std::vector<FToken>& Tokens, FReflectError& Error)
{
    FSource Source{Text};
    bool bLineStart = true; // nothing but whitespace and comments since the last newline: a '#' starts a directive
    while (!Source.AtEnd())
    {
        const char C = Source.At();
        const int Line = Source.Line;
        // Tested before isspace, which also accepts a newline but would leave bLineStart unset.
        if (C == '\n')
        {
            bLineStart = true;
            Source.Advance();
        }
        else if (std::isspace(static_cast<unsigned char>(C)))
        {
            Source.Advance();
        }
        else if (IsLineSplice(Source))
        {
            SkipLineSplice(Source);
        }
        else if (C == '/' && Source.At(1) == '/')
        {
            SkipLineComment(Source);
        }
        else if (C == '/' && Source.At(1) == '*')
        {
            if (!SkipBlockComment(Source))
            {
                return TokenizeError(Error, Line, "unterminated comment");
            }
        }
        else if (C == '#' && bLineStart)
        {
            if (!SkipDirective(Source))
            {
                return TokenizeError(Error, Line, "unterminated comment in a preprocessor line");
            }
        }
        else
        {
            // From here to the next newline a '#' is read as punctuation instead of starting a
            // directive.
            bLineStart = false;
            const std::size_t Begin = Source.Pos;
            ETokenKind Kind = ETokenKind::Punct;
            if (!ReadToken(Source, Kind, Error))
            {
                return false;
            }
            Tokens.push_back({Kind, Text.substr(Begin, Source.Pos - Begin), Line, Begin, Source.Pos});
        }
    }
    // The End token sits at the end of the text with an empty range, so even an empty header
    // yields one token.
    Tokens.push_back({ETokenKind::End, "", Source.Line, Text.size(), Text.size()});
    return true;
}
} // namespace Reflect
