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
        {59.96, true, "01:00.0"}, // rounding carries into the minutes
        {59.95, true, "01:00.0"}, // a half tenth goes up
        {2.95, true, "00:03.0"},
        {2.94, true, "00:02.9"},
        {2.3, true, "00:02.3"}, // 22.999... tenths stays in its tenth
        {0.05, true, "00:00.1"},
        {0.04, true, "00:00.0"},
        {-3, true, "00:00.0"},
        {-0.04, true, "00:00.0"},
        {3725, true, "62:05.0"}, // minutes are not capped
        {std::numeric_limits<double>::quiet_NaN(), true, "00:00.0"},
        {std::numeric_limits<double>::infinity(), true, "00:00.0"},
        {1e300, true, "16666666666666:40.0"}, // held at the ceiling, no overflow
        {65.4, false, "01:05"},
        {64.5, false, "01:04"}, // ties go to the even second
        {65.5, false, "01:06"},
        {66.5, false, "01:06"},
        {0.5, false, "00:00"},
        {1.5, false, "00:02"},
        {0.79, false, "00:01"},
        {79.5, false, "01:20"}, // a 79.5 s clip's duration
        {59.5, false, "01:00"}, // rounding carries into the minutes
        {59.96, false, "01:00"},
        {59.49, false, "00:59"},
        {60, false, "01:00"},
        {0.9999999999, false, "00:01"},
        {3725, false, "62:05"},
        {-1, false, "00:00"},
        {-0.6, false, "00:00"},
        {0, false, "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), false, "00:00"},
        {-std::numeric_limits<double>::infinity(), false, "00:00"},
        {1e300, false, "16666666666666:40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPlayerTime(c.seconds, c.tenths), c.text) << c.seconds << (c.tenths ? " tenths" : "");
}

} // namespace
} // namespace velisto
