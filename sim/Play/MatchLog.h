#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

/**
 * The readable account of a run: players joining and refused, match states with the time left, kills, team
 * scores, the winner, restarts, failed expectations and a closing summary. It reads the trace's records as
 * they are made; each line starts with the frame and its time.
 */
class FMatchLog
{
public:
    struct FLine
    {
        int32_t Frame = 0;
        std::string Text;
    };

    /** Prints each line to Stream as it comes, when there is one. */
    FMatchLog(float InStepSeconds, std::ostream* InStream) : StepSeconds(InStepSeconds), Stream(InStream) {}

    /** Adds the line that a trace record calls for, if any. */
    void OnRecord(const nlohmann::ordered_json& Record);
    void Add(int32_t Frame, const std::string& Text);

    const std::vector<FLine>& GetLines() const { return Lines; }
    /** True when a line of Frame (any frame when negative) contains Text. */
    bool Contains(int32_t Frame, const std::string& Text) const;

    /** "player 0" for "playerState:0" and the other names of a player's objects; other names unchanged. */
    static std::string PlayerOf(const nlohmann::ordered_json& ObjectName);

private:
    std::string DescribeEvent(const nlohmann::ordered_json& Record);
    std::string DescribeDelegate(const nlohmann::ordered_json& Record) const;

    float StepSeconds;
    std::ostream* Stream;
    std::vector<FLine> Lines;
    int32_t LastRestartFrame = -1;
};
