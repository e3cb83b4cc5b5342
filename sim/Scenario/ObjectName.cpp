/*
 * Converts between an object's name in text and its kind and player index, both ways through one
 * table, so a kind added there can be parsed and printed alike. Parse looks up the text before the
 * colon, then reads the index after it.
 */
#include "Scenario/ObjectName.h"

#include <charconv>

namespace
{
struct FKindName
{
    FObjectName::EKind Kind;
    const char* Name;
    bool bOfPlayer;
};

constexpr FKindName KindNames[] = {
    {FObjectName::EKind::Pawn, "pawn", true},
    {FObjectName::EKind::Controller, "controller", true},
    {FObjectName::EKind::PlayerState, "playerState", true},
    {FObjectName::EKind::GameMode, "gameMode", false},
    {FObjectName::EKind::GameState, "gameState", false},
    {FObjectName::EKind::WorldSettings, "worldSettings", false},
    {FObjectName::EKind::Camera, "camera", false},
};

/** Local players share one screen: far more than ever join. */
constexpr int32 MaxPlayerIndex = 255;
} // namespace

std::optional<FObjectName> FObjectName::Parse(const std::string& Text)
{
    const size_t Colon = Text.find(':');
    const std::string Kind = Text.substr(0, Colon);
    for (const FKindName& Entry : KindNames)
    {
        // Without a colon, substr above takes the whole text. A colon must be there exactly for
        // the kinds of a player: "pawn" and "gameMode:0" both name nothing.
        if (Kind != Entry.Name || (Colon != std::string::npos) != Entry.bOfPlayer)
        {
            continue;
        }
        FObjectName Name;
        Name.Kind = Entry.Kind;
        if (Entry.bOfPlayer)
        {
            const char* First = Text.data() + Colon + 1;
            const char* Last = Text.data() + Text.size();
            const auto Result = std::from_chars(First, Last, Name.Player);
            // The index must fill the rest of the text: "pawn:" has none, "pawn:1x" stops early,
            // and "pawn:-1" parses but is negative, the mark of a name without a player.
            if (First == Last || Result.ec != std::errc() || Result.ptr != Last || Name.Player < 0 ||
                Name.Player > MaxPlayerIndex)
            {
                return std::nullopt;
            }
        }
        return Name;
    }
    return std::nullopt;
}

std::string FObjectName::ToString() const
{
    for (const FKindName& Entry : KindNames)
    {
        if (Entry.Kind == Kind)
        {
            return Entry.bOfPlayer ? std::string(Entry.Name) + ":" + std::to_string(Player) : std::string(Entry.Name);
        }
    }
    return std::string();
}
