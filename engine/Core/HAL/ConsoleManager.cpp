/*
 * Keeps console variables in a map keyed by lower-cased name and runs console lines against it.
 * Registering a name adds an entry, returns the live one, or revives one that was unregistered
 * with its state kept. Lookup, visiting and console lines skip entries flagged ECVF_Unregistered.
 * Variables dropped or replaced move to Retired instead of being destroyed, so pointers handed out
 * earlier stay valid as long as the manager lives.
 */
#include "HAL/ConsoleManager.h"

#include "HAL/ConsoleVariableRef.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
constexpr const char* Whitespace = " \t\r\n";

// Names are looked up without regard to the case of ASCII letters, as the engine's are.
std::string FoldName(const std::string& Name)
{
    std::string Folded = Name;
    for (char& C : Folded)
    {
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    }
    return Folded;
}

// Blank text has no first character to keep and returns early, so the last-character search below
// cannot fail. For " a b " the kept range is 1 to 3, giving "a b".
std::string Trim(const std::string& Text)
{
    const SIZE_T First = Text.find_first_not_of(Whitespace);
    if (First == std::string::npos)
    {
        return std::string();
    }
    return Text.substr(First, Text.find_last_not_of(Whitespace) - First + 1);
}

// Text from a console line is echoed in messages at most this long, so that a huge line gives a short message.
constexpr SIZE_T MaxEchoedBytes = 40;

/** Text of a line as a message shows it: at most MaxEchoedBytes (cut at a character boundary, with its full
 *  length said), with a NUL shown as \0 rather than ending the text there. */
std::string Echo(const std::string& Text)
{
    SIZE_T Shown = std::min(Text.size(), MaxEchoedBytes);
    // Shown is the index of the first byte left out. If a two-byte character fills bytes 39 and
    // 40, the cut at 40 would split it, so Shown drops to 39.
    while (Shown < Text.size() && Shown > 0 && (static_cast<unsigned char>(Text[Shown]) & 0xC0) == 0x80)
    {
        --Shown; // a UTF-8 continuation byte: the character began before the cut
    }
    std::string Echoed;
    for (SIZE_T Index = 0; Index < Shown; ++Index)
    {
        Echoed += Text[Index] == '\0' ? std::string("\\0") : std::string(1, Text[Index]);
    }
    if (Shown == Text.size())
    {
        return "'" + Echoed + "'";
    }
    return "'" + Echoed + "...' (" + std::to_string(Text.size()) + " bytes)";
}

// Lets `name "value"` mirror the `name = "value"` report.
std::string Unquote(const std::string& Text)
{
    // The size test keeps a lone quote as it is, since it would count as both front and back. Only
    // one outer pair is removed, and a bare pair gives an empty value.
    if (Text.size() >= 2 && Text.front() == '"' && Text.back() == '"')
    {
        return Text.substr(1, Text.size() - 2);
    }
    return Text;
}
} // namespace

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, int32& Ref, const TCHAR* Help,
                                                              uint32 Flags)
{
    return RegisterRef(Name, Ref, Help, Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, bool& Ref, const TCHAR* Help,
                                                              uint32 Flags)
{
    return RegisterRef(Name, Ref, Help, Flags);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, float& Ref, const TCHAR* Help,
                                                              uint32 Flags)
{
    return RegisterRef(Name, Ref, Help, Flags);
}

// Shared by the three typed overloads. A null or empty name is a programming error and aborts.
template <typename T>
IConsoleVariable* FConsoleManager::RegisterRef(const TCHAR* Name, T& Ref, const TCHAR* Help, uint32 Flags)
{
    checkf(Name && *Name, "A console variable needs a name");
    const FString DisplayName(Name);
    const std::string Key = FoldName(DisplayName.ToStd());
    // A caller's ECVF_Unregistered is dropped, or the new variable would be hidden from lookup at
    // once.
    const uint32 LiveFlags = Flags & ~static_cast<uint32>(ECVF_Unregistered);

    const auto Found = EntriesByFoldedName.find(Key);
    if (Found == EntriesByFoldedName.end())
    {
        FEntry Entry{DisplayName, std::make_unique<TConsoleVariableRef<T>>(Ref, Help, LiveFlags)};
        return EntriesByFoldedName.emplace(Key, std::move(Entry)).first->second.Variable.get();
    }

    FEntry& Existing = Found->second;
    // A live name keeps its first variable, and the new Ref is not connected to anything. The
    // returned variable may even be of another type than T.
    if (!Existing.Variable->TestFlags(ECVF_Unregistered))
    {
        std::fprintf(stderr, "Warning: console variable '%s' is already registered; keeping the first one\n",
                     *DisplayName);
        return Existing.Variable.get();
    }

    // A kept variable of the same type hands its value to the new reference, so state survives a reload.
    if (auto* Kept = dynamic_cast<TConsoleVariableRef<T>*>(Existing.Variable.get()))
    {
        // The kept value overwrites whatever Ref was initialised with. Reset then installs
        // LiveFlags, which lack ECVF_Unregistered, so the name can be found again.
        Kept->Rebind(Ref);
        Kept->Reset(Help, LiveFlags);
        return Kept;
    }
    // The type changed, for example from int32 to float, so the old value is not carried over and
    // the new variable starts from Ref. The old object must move out first, because assigning over
    // its pointer would destroy it while callers may still hold it.
    Retired.push_back(std::move(Existing.Variable));
    Existing.Variable = std::make_unique<TConsoleVariableRef<T>>(Ref, Help, LiveFlags);
    return Existing.Variable.get();
}

IConsoleVariable* FConsoleManager::FindConsoleVariable(const TCHAR* Name) const
{
    const FEntry* Entry = Name ? FindRegistered(FString(Name).ToStd()) : nullptr;
    return Entry ? Entry->Variable.get() : nullptr;
}

// Treats a kept but unregistered entry as unknown, so its value cannot be read or set by name
// until it is registered again.
const FConsoleManager::FEntry* FConsoleManager::FindRegistered(const std::string& Name) const
{
    const auto Found = EntriesByFoldedName.find(FoldName(Name));
    if (Found == EntriesByFoldedName.end() || Found->second.Variable->TestFlags(ECVF_Unregistered))
    {
        return nullptr;
    }
    return &Found->second;
}

// Finds the entry by object address, in linear time. Null, or an object already in Retired,
// matches no entry and changes nothing. A kept variable can be passed again with bKeepState false
// to drop its state.
void FConsoleManager::UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState)
{
    for (auto It = EntriesByFoldedName.begin(); It != EntriesByFoldedName.end(); ++It)
    {
        FConsoleVariableBase* Variable = It->second.Variable.get();
        if (Variable != Object)
        {
            continue;
        }
        // The value is copied while the referenced variable still exists; afterwards that variable
        // may go away.
        Variable->Detach();
        Variable->MarkUnregistered(true);
        if (!bKeepState)
        {
            // Ownership moves to Retired before the erase, which would otherwise destroy the
            // object. The erase also invalidates It, so the loop must end here.
            Retired.push_back(std::move(It->second.Variable));
            EntriesByFoldedName.erase(It);
        }
        return;
    }
}

// The visitor must not unregister the visited variable with bKeepState false, since that erases
// the entry the loop stands on.
void FConsoleManager::ForEachConsoleVariable(const FVariableVisitor& Visitor) const
{
    for (const auto& [Key, Entry] : EntriesByFoldedName)
    {
        if (!Entry.Variable->TestFlags(ECVF_Unregistered))
        {
            Visitor(Entry.Name, *Entry.Variable);
        }
    }
}

bool FConsoleManager::ProcessConsoleLine(const FString& Line, FString& OutMessage)
{
    OutMessage = FString();
    const std::string Text = Trim(Line.ToStd());
    if (Text.empty())
    {
        return true;
    }

    // Without whitespace the search gives npos, and min turns that into the whole text. For `Speed
    // "2"` NameEnd is 5, Rest is `"2"`, and the value passed on is 2.
    const SIZE_T NameEnd = std::min(Text.find_first_of(Whitespace), Text.size());
    const std::string Name = Text.substr(0, NameEnd);
    const FEntry* Entry = FindRegistered(Name);
    if (!Entry)
    {
        OutMessage = FString::Printf("Unknown console variable %s", Echo(Name).c_str());
        return false;
    }

    const std::string Rest = Trim(Text.substr(NameEnd));
    if (Rest.empty())
    {
        OutMessage = Describe(*Entry);
        return true;
    }
    return SetFromLine(*Entry, Unquote(Rest), OutMessage);
}

bool FConsoleManager::SetFromLine(const FEntry& Entry, const std::string& Value, FString& OutMessage)
{
    IConsoleVariable& Variable = *Entry.Variable;
    // The read-only flag is checked here and not in the variable's Set, so only console lines are
    // refused.
    if (Variable.TestFlags(ECVF_ReadOnly))
    {
        OutMessage = FString::Printf("%s is read-only", *Entry.Name);
        return false;
    }
    if (!Variable.Set(FString(Value)))
    {
        OutMessage = FString::Printf("%s is not a valid %s for %s", Echo(Value).c_str(), Variable.GetTypeName(),
                                     *Entry.Name);
        return false;
    }
    // Reports the stored value, not the typed text: a float set with 0.50 is shown as "0.5".
    OutMessage = Describe(Entry);
    return true;
}

FString FConsoleManager::Describe(const FEntry& Entry)
{
    // The string returned by GetString lives until the full expression ends, so its character
    // pointer stays valid during Printf.
    return FString::Printf("%s = \"%s\"", *Entry.Name, *Entry.Variable->GetString());
}
