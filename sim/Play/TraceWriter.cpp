/*
 * Turns a JSON record into one line of text and puts it on the stream, followed by a line end.
 * Append walks the value recursively: it lays out objects, arrays and floating-point numbers
 * itself and leaves the other kinds to the library's dump. Members keep the order in which they
 * were added.
 */
#include "Play/TraceWriter.h"

#include <charconv>
#include <cmath>

void FTraceWriter::Write(const nlohmann::ordered_json& Record)
{
    if (Stream)
    {
        *Stream << ToLine(Record) << '\n';
    }
}

std::string FTraceWriter::ToLine(const nlohmann::ordered_json& Record)
{
    std::string Line;
    Append(Line, Record);
    return Line;
}

void FTraceWriter::Append(std::string& Out, const nlohmann::ordered_json& Value)
{
    switch (Value.type())
    {
    case nlohmann::ordered_json::value_t::object:
    {
        Out += '{';
        bool bFirst = true;
        for (const auto& [Key, Member] : Value.items())
        {
            Out += bFirst ? "" : ", ";
            bFirst = false;
            Out += nlohmann::ordered_json(Key).dump();
            Out += ": ";
            Append(Out, Member);
        }
        Out += '}';
        return;
    }
    case nlohmann::ordered_json::value_t::array:
    {
        Out += '[';
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            Out += Index == 0 ? "" : ", ";
            Append(Out, Value[Index]);
        }
        Out += ']';
        return;
    }
    case nlohmann::ordered_json::value_t::number_float:
    {
        const double Number = Value.get<double>();
        if (!std::isfinite(Number))
        {
            Out += "null"; // JSON has no infinities; a sample should never hold one
            return;
        }
        if (Number == 0.0 && std::signbit(Number))
        {
            Out += "-0.0"; // "-0" would read back as the integer 0
            return;
        }
        // Without a format or precision, to_chars gives the shortest text that reads back as this
        // double: 0.1 stays 0.1 and 1.0 becomes 1. That takes at most 24 characters, so the buffer
        // cannot run out.
        char Text[32];
        const auto Result = std::to_chars(Text, Text + sizeof(Text), Number);
        Out.append(Text, Result.ptr);
        return;
    }
    default:
        // Replaces invalid UTF-8 in a string, where the default handler would throw.
        Out += Value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}
