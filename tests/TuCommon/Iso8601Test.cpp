/*
 * Checks parseIso8601 and formatIso8601 against UTC time points that the helper builds from
 * calendar parts, without going through the parser. One table holds texts that must parse and the
 * instant each stands for, another holds texts that must give no value, and the last test sends
 * formatted text back through the parser. The expected values carry nanoseconds, so the tests need
 * a system_clock that ticks at least that finely.
 */
#include "TuCommon/Iso8601.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace std::chrono;

// The parts are taken as UTC. They are not checked here, so callers must pass a real date.
sys_seconds at(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return sys_days{year(y) / m / d} + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(Iso8601, ReadsTheFormsOfMediaAndPhotoMetadata) {
    // An offset is subtracted to reach UTC: 12:20:30+02:00 gives 10:20:30, and 05:20:30-0500 gives
    // 10:20:30 as well.
    const auto noon = at(2024, 5, 1, 10, 20, 30);
    const struct {
        const char* text;
        system_clock::time_point expected;
    } cases[] = {
        {"2024-05-01T10:20:30Z", noon},
        {"2024-05-01 10:20:30Z", noon},
        {"2024-05-01T10:20:30", noon}, // no offset: UTC
        {"2024-05-01T12:20:30+02:00", noon},
        {"2024-05-01T15:50:30+0530", noon},
        {"2024-05-01T15:50:30+05:30", noon},
        {"2024-05-01T05:20:30-0500", noon},
        {"2024-05-01T12:20:30+02", noon},
        {"2024-05-01T10:20:30.5Z", noon + milliseconds(500)},
        {"2024-05-01T10:20:30.000000Z", noon},
        {"2024-05-01T10:20:30.123456789Z", noon + nanoseconds(123456789)},
        {"2024-02-29T00:00:00Z", at(2024, 2, 29, 0, 0, 0)},
        {"1969-12-31T23:59:59Z", at(1969, 12, 31, 23, 59, 59)},
        {"1678-01-01T00:00:00Z", at(1678, 1, 1, 0, 0, 0)},
        {"2261-12-31T23:59:59Z", at(2261, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIso8601(c.text);
        // Stops the test here on failure, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

// A signed 64-bit count of nanoseconds around 1970 runs from September 1677 to April 2262. That is
// why 1678 and 2261 parse above, while January 1677 and June 2262 are refused here instead of
// wrapping round to a wrong date.
TEST(Iso8601, RefusesImpossibleDatesGarbageAndYearsOutOfRange) {
    for (const char* bad : {"",
                            "yesterday",
                            "2024-05-01",
                            "2024-05-01T",
                            "2024-13-01T00:00:00Z",
                            "2024-02-31T10:00:00Z",
                            "2023-02-29T10:00:00Z",
                            "2024-04-31T10:00:00Z",
                            "2024-05-01T24:00:00Z",
                            "2024-05-01T10:60:00Z",
                            "2024-05-01T10:20:30 junk",
                            "2024-05-01T10:20:30Zjunk",
                            "2024-05-01T10:20:30+05:30x",
                            "2024-05-01T10:20:30+9999",
                            "2024-05-01X10:20:30Z",
                            "2024-5-1T10:20:30Z",
                            "2024-05-06T07:082:00", // left date.h's seconds unset (found by fuzzing)
                            "2024-05-06T7:08:00Z",
                            "2024-05-06T07:08:00.Z",
                            "7-01-01T13:46:49Z",    // a far-past year from a photo library
                            "0007-01-01T00:00:00Z", // ... and from a video's creation date
                            "1677-01-01T00:00:00Z",
                            "2262-06-01T00:00:00Z",
                            "9999-12-31T23:59:59Z",
                            "-001-01-01T00:00:00Z"})
        EXPECT_FALSE(parseIso8601(bad)) << bad;
}

TEST(Iso8601, FormatsInUtcWholeSecondsAndReadsItsOwnText) {
    for (const auto time :
         {at(2024, 5, 1, 10, 20, 30), at(1900, 1, 1, 0, 0, 0), at(1969, 12, 31, 23, 59, 59)}) {
        const std::string text = formatIso8601(time);
        EXPECT_EQ(parseIso8601(text), time) << text;
    }
    EXPECT_EQ(formatIso8601(at(2024, 5, 1, 10, 20, 30) + milliseconds(900)), "2024-05-01T10:20:30Z");
    // This instant lies 0.1 s before 1970. Rounding must go down to the earlier second, since
    // cutting toward zero would print 1970-01-01T00:00:00Z.
    EXPECT_EQ(formatIso8601(at(1969, 12, 31, 23, 59, 59) + milliseconds(900)), "1969-12-31T23:59:59Z");
}

} // namespace
} // namespace velisto
