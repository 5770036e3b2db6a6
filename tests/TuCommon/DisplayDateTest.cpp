/*
 * Formats fixed moments with a stated locale and zone, so the expected text does not depend on the
 * machine. The last test uses the machine's own settings and can therefore only ask for some text.
 */
#include "TuCommon/DisplayDate.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace std::chrono;

TEST(DisplayDate, ShowsWeekdayMonthDayAndTwelveHourTime) {
    const sys_seconds afternoon = sys_days{year(2027) / 1 / 2} + hours(15) + minutes(4);
    // 15:04 UTC is 20:34 in Kolkata (+5:30) and 10:04 in New York (-5). Auckland (+13) turns 23:59
    // on December 31 into 12:59 PM on January 1.
    const struct {
        sys_seconds when;
        const char* locale;
        const char* zone;
        const char* expected;
    } cases[] = {
        {afternoon, "en_US", "UTC", "Sat Jan 2, 3:04 PM"},
        {afternoon, "en_US", "Asia/Kolkata", "Sat Jan 2, 8:34 PM"},
        {afternoon, "en_US", "America/New_York", "Sat Jan 2, 10:04 AM"},
        {sys_days{year(2026) / 12 / 31} + hours(23) + minutes(59), "en_US", "Pacific/Auckland",
         "Fri Jan 1, 12:59 PM"},
        {sys_days{year(2026) / 7 / 9}, "en_US", "UTC", "Thu Jul 9, 12:00 AM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.when, c.locale, c.zone), c.expected) << c.locale << " " << c.zone;
}

TEST(DisplayDate, TheDevicesZoneAndLanguageServeByDefault) {
    EXPECT_FALSE(displayText(system_clock::now()).empty());
}

} // namespace
} // namespace velisto
