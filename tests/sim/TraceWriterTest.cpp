/*
 * Checks the trace's JSON lines by parsing them back or comparing their text: doubles must return
 * bit for bit, floats must keep short digits, and keys must keep their order.
 */
#include "Content/PropertyValue.h"
#include "Play/TraceWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
using nlohmann::ordered_json;

// Numbers are compared by bits because -0.0 == 0.0 holds, and a lost sign would go unseen.
uint64_t Bits(double Value)
{
    uint64_t Result;
    std::memcpy(&Result, &Value, sizeof(Result));
    return Result;
}

TEST(TraceWriter, NumbersReadBackAsTheSameDouble)
{
    const double Numbers[] = {0.1, 1.0 / 3.0, -2698.333251953125, 1e-300, 5e-324, 1e21, 123456789012345680.0,
                              std::numeric_limits<double>::max(), -0.0, 0.0, 2.5};
    for (const double Number : Numbers)
    {
        const std::string Line = FTraceWriter::ToLine(ordered_json{{"value", Number}});

        const double ReadBack = ordered_json::parse(Line)["value"].get<double>();

        EXPECT_EQ(Bits(ReadBack), Bits(Number)) << Line;
    }
}

TEST(TraceWriter, FloatsAreWrittenWithTheirOwnShortestDigits)
{
    const float Numbers[] = {0.35f, 1.f / 60.f, 2666.f, -0.1f, 3.4e38f};
    for (const float Number : Numbers)
    {
        const std::string Line = FTraceWriter::ToLine(ordered_json{{"value", FPropertyValue::FloatForJson(Number)}});

        const double ReadBack = ordered_json::parse(Line)["value"].get<double>();

        EXPECT_EQ(static_cast<float>(ReadBack), Number) << Line;
        EXPECT_LE(Line.size(), std::string(R"({"value": -0.016666668})").size()) << Line;
    }
}

TEST(TraceWriter, WritesOneObjectALineInKeyOrder)
{
    // Sorted keys would put location before type, so this record shows that insertion order is
    // kept.
    const ordered_json Record = {{"frame", 3}, {"type", "pawn"}, {"location", {1.5, -2, 0}}, {"mode", "Walking"}};

    EXPECT_EQ(FTraceWriter::ToLine(Record),
              R"({"frame": 3, "type": "pawn", "location": [1.5, -2, 0], "mode": "Walking"})");
}
} // namespace
