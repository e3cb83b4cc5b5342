/*
 * Turns trace records into short readable lines, keeps them in the order they come and, when a
 * stream is given, prints each one at once. OnRecord chooses the wording by the record's type,
 * handing events and delegate broadcasts to two helpers, and passes the result to Add. An empty
 * text means that the record has nothing to tell, so helpers return an empty string for what they
 * don't cover. Contains searches the stored text, which doesn't include the printed frame and time
 * prefix.
 */
#include "Play/MatchLog.h"

#include <cmath>
#include <cstdio>

namespace
{
// %g keeps six significant digits and drops trailing zeros: 90.0 reads "90" and 12.3456789 reads
// "12.3457". Anything but a number comes out as its JSON text, so a missing value passed in as
// null reads "null" instead of throwing.
std::string Number(const nlohmann::ordered_json& Value)
{
    if (!Value.is_number())
    {
        return Value.dump();
    }
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%g", Value.get<double>());
    return Text;
}

std::string JoinNumbers(const nlohmann::ordered_json& Array)
{
    std::string Text;
    for (const auto& Value : Array)
    {
        // The separator goes in front of each number but the first: [3, 5] gives "3, 5". An empty
        // array or a null gives an empty string.
        Text += (Text.empty() ? "" : ", ") + Number(Value);
    }
    return Text;
}
} // namespace

void FMatchLog::Add(int32_t Frame, const std::string& Text)
{
    Lines.push_back({Frame, Text});
    if (Stream)
    {
        char Prefix[48];
        std::snprintf(Prefix, sizeof(Prefix), "[frame %5d %8.2f s] ", Frame, Frame * static_cast<double>(StepSeconds));
        *Stream << Prefix << Text << '\n';
    }
}

bool FMatchLog::Contains(int32_t Frame, const std::string& Text) const
{
    for (const FLine& Line : Lines)
    {
        if ((Frame < 0 || Line.Frame == Frame) && Line.Text.find(Text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

std::string FMatchLog::PlayerOf(const nlohmann::ordered_json& ObjectName)
{
    if (!ObjectName.is_string())
    {
        return "nobody";
    }
    const std::string Name = ObjectName.get<std::string>();
    const size_t Colon = Name.find(':');
    // The text after the colon is the player's index, whichever kind of object the name is for, so
    // "pawn:1" and "controller:1" both read "player 1".
    return Colon == std::string::npos ? Name : "player " + Name.substr(Colon + 1);
}

void FMatchLog::OnRecord(const nlohmann::ordered_json& Record)
{
    const std::string Type = Record.value("type", "");
    // A summary has no "frame" field; its frame count stands in, so its line carries the number of
    // the last frame.
    const int32_t Frame = Type == "summary" ? Record.value("frames", 0) : Record.value("frame", 0);
    std::string Text;
    if (Type == "login")
    {
        const std::string Player = "player " + std::to_string(Record.value("player", -1));
        Text = Record.value("accepted", false) ? Player + " joined" : Player + " refused: " + Record.value("error", "");
    }
    else if (Type == "matchState")
    {
        Text = "match state " + Record.value("state", "");
        if (Record.contains("remainingTime"))
        {
            Text += ", " + Number(Record["remainingTime"]) + " s left";
        }
    }
    else if (Type == "event")
    {
        Text = DescribeEvent(Record);
    }
    else if (Type == "delegate")
    {
        Text = DescribeDelegate(Record);
    }
    else if (Type == "summary")
    {
        Text = "summary: " + std::to_string(Record.value("frames", 0)) + " frames, match state " +
               Record.value("matchState", "") + ", team scores [" + JoinNumbers(Record["teamScores"]) + "]";
        for (const auto& Player : Record["players"])
        {
            Text += "; player " + Number(Player["player"]) + " (team " + Number(Player["team"]) + "): " +
                    Number(Player["kills"]) + " kills, " + Number(Player["deaths"]) + " deaths";
        }
    }
    if (!Text.empty())
    {
        Add(Frame, Text);
    }
}

std::string FMatchLog::DescribeEvent(const nlohmann::ordered_json& Record)
{
    const std::string Name = Record.value("name", "");
    const nlohmann::ordered_json& Params = Record["params"];
    if (Name == "OnKill")
    {
        return PlayerOf(Params.value("KillerPlayerState", nlohmann::ordered_json())) + " killed " +
               PlayerOf(Params.value("VictimPlayerState", nlohmann::ordered_json()));
    }
    if (Name == "OnMatchFinished")
    {
        return "match finished: team " + Number(Params.value("WinningTeamIdx", nlohmann::ordered_json())) + " wins";
    }
    if (Name == "OnGameEnded")
    {
        return PlayerOf(Record["object"]) + (Params.value("bIsWinner", false) ? " won" : " lost");
    }
    // Only the first restart event of a frame gives a line, however many objects raise it. The
    // field starts at -1, so a restart in frame 0 counts too.
    if (Name == "OnGameRestarted" && LastRestartFrame != Record.value("frame", 0))
    {
        LastRestartFrame = Record.value("frame", 0);
        return "match restarting";
    }
    return std::string();
}

std::string FMatchLog::DescribeDelegate(const nlohmann::ordered_json& Record) const
{
    if (Record.value("name", "") == "OnTeamScoresUpdated")
    {
        const nlohmann::ordered_json& Params = Record["params"];
        return "team scores [" + JoinNumbers(Params.value("TeamScores", nlohmann::ordered_json::array())) + "]";
    }
    return std::string();
}
