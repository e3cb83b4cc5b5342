#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

/**
 * Writes trace records, one JSON object a line. Numbers are written in the shortest form that reads back as the
 * same double, so that a trace read back holds exactly what was sampled and equal runs give equal bytes.
 */
class FTraceWriter
{
public:
    /** Writes to Stream; with none, the records are only counted. */
    explicit FTraceWriter(std::ostream* InStream) : Stream(InStream) {}

    void Write(const nlohmann::ordered_json& Record);
    /** False once a write to the stream has failed. */
    bool IsGood() const { return !Stream || Stream->good(); }

    /** The record as one line, without its line end. */
    static std::string ToLine(const nlohmann::ordered_json& Record);

private:
    static void Append(std::string& Out, const nlohmann::ordered_json& Value);

    std::ostream* Stream;
};
