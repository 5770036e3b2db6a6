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
        {59.96, true, "01:00.0"}, // the rounding carries into the minutes
        {-3, true, "00:00.0"},
        {3725, true, "62:05.0"}, // minutes are not capped
        {std::numeric_limits<double>::quiet_NaN(), true, "00:00.0"},
        {std::numeric_limits<double>::infinity(), true, "00:00.0"},
        {0.05, true, "00:00.1"}, // half away from zero
        {64.5, false, "01:04"},  // ties to even
        {65.5, false, "01:06"},
        {65.4, false, "01:05"},
        {3725, false, "62:05"},
        {-1, false, "00:00"},
        {0, false, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPlayerTime(c.seconds, c.tenths), c.text) << c.seconds << (c.tenths ? " tenths" : "");
}

} // namespace
} // namespace velisto
