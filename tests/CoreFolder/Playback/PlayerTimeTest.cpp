#include "CoreFolder/Playback/PlayerTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace velisto {
namespace {

TEST(PlayerTimeTest, FormatsWithAndWithoutTenths) {
    struct Case {
        double seconds;
        bool tenths;
        const char* text;
    };
    const Case cases[] = {
        {65.44, true, "01:05.4"},
        {59.96, true, "00:59.9"}, // the tenth that has begun, not the next minute
        {2.3, true, "00:02.3"},   // 22.999... tenths stays in its tenth
        {-3, true, "00:00.0"},
        {3725, true, "62:05.0"}, // minutes are not capped
        {std::numeric_limits<double>::quiet_NaN(), true, "00:00.0"},
        {std::numeric_limits<double>::infinity(), true, "00:00.0"},
        {0.05, true, "00:00.0"},
        {0.79, false, "00:00"}, // the second that has begun
        {79.5, false, "01:19"}, // a 79.5 s clip's duration
        {4.84, false, "00:04"}, // as a damaged clip's alert says "from 0:04"
        {59.999, false, "00:59"},
        {60, false, "01:00"},
        {0.9999999999, false, "00:01"}, // a sum of frame times that means 1 s
        {3725, false, "62:05"},
        {-1, false, "00:00"},
        {0, false, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPlayerTime(c.seconds, c.tenths), c.text) << c.seconds << (c.tenths ? " tenths" : "");
}

} // namespace
} // namespace velisto
