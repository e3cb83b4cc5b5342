/*
 * Turns JSON text into cursors that check a value's shape as it is read and report failures by
 * file and place. LoadFile and FromText both lead to Parse, which refuses malformed text,
 * overflowing numbers and repeated keys before a root cursor exists. Member, Find, Members and
 * Elements then step down through Child, which extends the JSON pointer by one token. Cursors
 * share ownership of the parsed document and hold a raw pointer into it, so a child stays usable
 * after its parent is gone. Typed reads do not convert between JSON types; a mismatch ends in
 * Fail, which throws.
 */
#include "Load/JsonCursor.h"

#include "Load/LoadError.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace
{
const char* TypeName(const nlohmann::json& Value)
{
    switch (Value.type())
    {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::null:
        return "null";
    // Signed, unsigned and floating-point numbers are separate types in the library but one kind
    // to somebody editing the file.
    default:
        return "a number";
    }
}

/** A pointer token: "~" and "/" escaped as JSON pointers escape them. */
std::string EscapeToken(const std::string& Token)
{
    std::string Escaped;
    for (const char Character : Token)
    {
        // Works one character at a time, so the "~" produced for a "/" is not escaped again:
        // "a/b~c" becomes "a~1b~0c".
        Escaped += Character == '~' ? std::string("~0") : Character == '/' ? std::string("~1") : std::string(1, Character);
    }
    return Escaped;
}

/** "line L, column C" of a byte offset into Text. */
std::string TextPosition(const std::string& Text, size_t Offset)
{
    size_t Line = 1;
    size_t Column = 1;
    for (size_t Index = 0; Index < Offset && Index < Text.size(); ++Index)
    {
        if (Text[Index] == '\n')
        {
            ++Line;
            Column = 1;
        }
        else
        {
            ++Column;
        }
    }
    return "line " + std::to_string(Line) + ", column " + std::to_string(Column);
}

/** The parser's only out-of-range fault, a number beyond the double's range ("... parsing '1e400'"), with the
 *  number's first place in the text. */
std::string NumberOverflowProblem(const std::string& Text, const std::string& Message)
{
    const size_t Quote = Message.find('\'');
    // Takes what lies between the first quote and the message's last character, the closing quote.
    // With '1e400' the tail is 7 characters long, and subtracting 2 leaves the 5 of the number.
    const std::string Number =
        Quote == std::string::npos ? std::string() : Message.substr(Quote + 1, Message.size() - Quote - 2);
    const size_t Offset = Number.empty() ? std::string::npos : Text.find(Number);
    const std::string Where = Offset == std::string::npos ? std::string() : " at " + TextPosition(Text, Offset);
    return "not valid JSON" + Where + ": the number " + Number + " is too large";
}

/** Follows the parse to refuse a key given twice in one object: the parser would keep only the last silently. */
class FDuplicateKeyCheck
{
public:
    explicit FDuplicateKeyCheck(const std::string& InPath) : Path(InPath) {}

    // Called by the parser as it goes, with Containers as the stack of objects and arrays still
    // open. Returning true keeps the parsed value; false would drop it from the document.
    bool operator()(int, nlohmann::json::parse_event_t Event, const nlohmann::json& Parsed)
    {
        using EEvent = nlohmann::json::parse_event_t;
        switch (Event)
        {
        case EEvent::object_start:
        case EEvent::array_start:
            Containers.push_back({Event == EEvent::object_start, {}, {}, 0});
            break;
        case EEvent::key:
            AddKey(Parsed.get<std::string>());
            break;
        case EEvent::object_end:
        case EEvent::array_end:
            // Pop first: the container that just closed is itself a value of its parent, so it is
            // the parent's index that EndValue has to advance.
            Containers.pop_back();
            EndValue();
            break;
        case EEvent::value:
            EndValue();
            break;
        }
        return true;
    }

private:
    struct FContainer
    {
        bool bObject;
        std::set<std::string> Keys;
        std::string Key; // of the member being read
        size_t NextIndex;
    };

    void AddKey(const std::string& Key)
    {
        FContainer& Object = Containers.back();
        // Set before the duplicate test, because the pointer in the error is built from it.
        Object.Key = Key;
        if (!Object.Keys.insert(Key).second)
        {
            throw FLoadError(Path, PointerOfCurrentMember(), "the key \"" + Key + "\" is given twice");
        }
    }

    void EndValue()
    {
        // The stack is empty once the root value ends, and objects are located by key, so the
        // index moves on for arrays alone.
        if (!Containers.empty() && !Containers.back().bObject)
        {
            ++Containers.back().NextIndex;
        }
    }

    // Joins the current key or index of the open containers from the outside in. In
    // {"a":[{"b":1,"b":2}]} the second "b" gives "/a/0/b".
    std::string PointerOfCurrentMember() const
    {
        std::string Pointer;
        for (const FContainer& Container : Containers)
        {
            Pointer += "/" + (Container.bObject ? EscapeToken(Container.Key) : std::to_string(Container.NextIndex));
        }
        return Pointer;
    }

    // A reference, not a copy: the path must outlive the parse that uses this check.
    const std::string& Path;
    std::vector<FContainer> Containers;
};
} // namespace

// InValue must point into the document that InSource owns; sharing the source is what keeps that
// pointer valid.
FJsonCursor::FJsonCursor(std::shared_ptr<const FSource> InSource, const nlohmann::json* InValue, std::string InPointer)
    : Source(std::move(InSource)), Value(InValue), Pointer(std::move(InPointer))
{
}

FJsonCursor FJsonCursor::LoadFile(const std::string& Path)
{
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Path, Error))
    {
        throw FLoadError(Path, "", std::filesystem::exists(Path, Error) ? "is not a file" : "no such file");
    }
    // Binary mode keeps the bytes as they are on disk, so reported positions match the file.
    std::ifstream Stream(Path, std::ios::binary);
    std::ostringstream Text;
    Text << Stream.rdbuf();
    // Catches a file that could not be opened. An empty file passes this test and is then refused
    // by Parse as invalid JSON.
    if (!Stream)
    {
        throw FLoadError(Path, "", "cannot be read");
    }
    return Parse(Text.str(), Path);
}

FJsonCursor FJsonCursor::FromText(const std::string& Text, const std::string& Name)
{
    return Parse(Text, Name);
}

FJsonCursor FJsonCursor::Parse(const std::string& Text, const std::string& Path)
{
    auto Source = std::make_shared<FSource>();
    Source->Path = Path;
    try
    {
        // The duplicate check throws FLoadError, which neither handler below catches, so its exact
        // pointer reaches the caller unchanged.
        Source->Document = nlohmann::json::parse(Text, FDuplicateKeyCheck(Path));
    }
    catch (const nlohmann::json::parse_error& Error)
    {
        // The library counts bytes from one, TextPosition from zero; the test for zero keeps the
        // unsigned subtraction from wrapping.
        const size_t Offset = Error.byte > 0 ? Error.byte - 1 : 0;
        throw FLoadError(Path, "", "not valid JSON at " + TextPosition(Text, Offset));
    }
    catch (const nlohmann::json::out_of_range& Error)
    {
        throw FLoadError(Path, "", NumberOverflowProblem(Text, Error.what()));
    }
    // Taken before Source is moved away. The document lives on the heap, so its address holds when
    // ownership passes to the cursor.
    const nlohmann::json* Root = &Source->Document;
    return FJsonCursor(std::move(Source), Root, "");
}

std::string FJsonCursor::GetFolder() const
{
    return std::filesystem::path(Source->Path).parent_path().string();
}

void FJsonCursor::Fail(const std::string& Problem) const
{
    // The root's pointer is empty, which FLoadError reads as the file as a whole; "/" marks a
    // fault in the root value instead.
    throw FLoadError(Source->Path, Pointer.empty() ? "/" : Pointer, Problem);
}

FJsonCursor FJsonCursor::Child(const nlohmann::json& ChildValue, const std::string& Token) const
{
    return FJsonCursor(Source, &ChildValue, Pointer + "/" + EscapeToken(Token));
}

void FJsonCursor::ExpectAnyObject() const
{
    if (!Value->is_object())
    {
        Fail(std::string("must be an object, not ") + TypeName(*Value));
    }
}

// Checks for unexpected keys, not for missing ones: an allowed key that is absent passes here and
// is left to Member or Find.
void FJsonCursor::ExpectObject(std::initializer_list<const char*> Allowed) const
{
    ExpectAnyObject();
    for (const auto& [Key, Member] : Value->items())
    {
        bool bKnown = false;
        for (const char* Name : Allowed)
        {
            bKnown = bKnown || Key == Name;
        }
        if (!bKnown)
        {
            // Fails from the child, so the error points at the offending key rather than at the
            // object around it.
            Child(Member, Key).Fail("unknown key \"" + Key + "\"");
        }
    }
}

// A value that is not an object has no keys and gives false instead of failing. A key whose value
// is null counts as present.
bool FJsonCursor::Has(const char* Key) const
{
    return Value->is_object() && Value->contains(Key);
}

FJsonCursor FJsonCursor::Member(const char* Key) const
{
    ExpectAnyObject();
    const auto Found = Value->find(Key);
    if (Found == Value->end())
    {
        // Reported at the object, since a missing member has no place of its own.
        Fail(std::string("missing key \"") + Key + "\"");
    }
    return Child(*Found, Key);
}

std::optional<FJsonCursor> FJsonCursor::Find(const char* Key) const
{
    if (!Has(Key))
    {
        return std::nullopt;
    }
    return Member(Key);
}

std::vector<std::pair<std::string, FJsonCursor>> FJsonCursor::Members() const
{
    ExpectAnyObject();
    std::vector<std::pair<std::string, FJsonCursor>> Result;
    for (const auto& [Key, Member] : Value->items())
    {
        // The pair carries the key as written in the file; only the cursor's pointer holds the
        // escaped form.
        Result.emplace_back(Key, Child(Member, Key));
    }
    return Result;
}

std::vector<FJsonCursor> FJsonCursor::Elements() const
{
    if (!Value->is_array())
    {
        Fail(std::string("must be an array, not ") + TypeName(*Value));
    }
    std::vector<FJsonCursor> Result;
    for (size_t Index = 0; Index < Value->size(); ++Index)
    {
        Result.push_back(Child((*Value)[Index], std::to_string(Index)));
    }
    return Result;
}

double FJsonCursor::Number() const
{
    if (!Value->is_number())
    {
        Fail(std::string("must be a number, not ") + TypeName(*Value));
    }
    const double Number = Value->get<double>();
    if (!std::isfinite(Number))
    {
        Fail("must be a finite number");
    }
    return Number;
}

int64_t FJsonCursor::Integer(int64_t Min, int64_t Max) const
{
    const double Number = this->Number();
    // Judges the value, not the spelling: 3.0 is accepted, 3.5 is not.
    if (std::floor(Number) != Number)
    {
        Fail("must be a whole number");
    }
    if (Number < static_cast<double>(Min) || Number > static_cast<double>(Max))
    {
        Fail("must lie between " + std::to_string(Min) + " and " + std::to_string(Max));
    }
    // A number stored as an integer is read directly, because a double loses whole numbers above
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    return Value->is_number_integer() ? Value->get<int64_t>() : static_cast<int64_t>(Number);
}

bool FJsonCursor::Bool() const
{
    if (!Value->is_boolean())
    {
        Fail(std::string("must be true or false, not ") + TypeName(*Value));
    }
    return Value->get<bool>();
}

std::string FJsonCursor::String() const
{
    if (!Value->is_string())
    {
        Fail(std::string("must be a string, not ") + TypeName(*Value));
    }
    return Value->get<std::string>();
}

std::string FJsonCursor::Name() const
{
    std::string Text = String();
    if (Text.empty())
    {
        Fail("must not be empty");
    }
    return Text;
}

std::string FJsonCursor::FilePath() const
{
    const std::filesystem::path Given(Name());
    // Normalizing is textual and does not touch the disk: "../maps/b.json" inside
    // "content/stages/a.json" gives "content/maps/b.json". Absolute paths are returned without it.
    return Given.is_absolute() ? Given.string() : (std::filesystem::path(GetFolder()) / Given).lexically_normal().string();
}

std::vector<double> FJsonCursor::Numbers(size_t Count, const char* What) const
{
    // The exact length is settled here, which lets the callers index the result without checks. A
    // bad element fails at its own pointer, such as "/1" within the array.
    if (!Value->is_array() || Value->size() != Count)
    {
        Fail(std::string("must be ") + What);
    }
    std::vector<double> Result;
    for (const FJsonCursor& Element : Elements())
    {
        Result.push_back(Element.Number());
    }
    return Result;
}

FVector FJsonCursor::Vector() const
{
    const std::vector<double> Parts = Numbers(3, "an array [X, Y, Z]");
    return FVector(Parts[0], Parts[1], Parts[2]);
}

FVector2D FJsonCursor::Vector2D() const
{
    const std::vector<double> Parts = Numbers(2, "an array [X, Y]");
    return FVector2D(Parts[0], Parts[1]);
}

FRotator FJsonCursor::Rotator() const
{
    const std::vector<double> Parts = Numbers(3, "an array [pitch, yaw, roll]");
    // The file's order matches the constructor's: pitch, yaw, roll.
    return FRotator(Parts[0], Parts[1], Parts[2]);
}
