#include "TuCommon/Iso8601.h"

// GCC 12 takes a field date.h fills on every path it reads for one it may
// leave unset (a false -Wmaybe-uninitialized in its parse).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <date/date.h>
#pragma GCC diagnostic pop

#include <sstream>

namespace velisto {
namespace {

using namespace std::chrono;

// The years whose every instant a nanosecond system_clock time point holds.
constexpr int kFirstYear = 1678;
constexpr int kLastYear = 2261;

// `parse` consumed the whole text without a failure.
bool readsWhole(std::istringstream& in) {
    return !in.fail() && in.peek() == std::istringstream::traits_type::eof();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The time part has the form "hh:mm:ss[.f{1,9}][Z|±hh[[:]mm]]". date.h
// reads it only then: on some malformed texts ("07:082:00") its %T leaves
// the seconds unset and rounds that NaN into an integer, which is undefined.
bool hasTimeShape(std::string_view time) {
    const auto digits = [&](std::size_t at, std::size_t count) {
        if (time.size() < at + count)
            return false;
        for (std::size_t i = at; i < at + count; ++i)
            if (!isDigit(time[i]))
                return false;
        return true;
    };
    if (!digits(0, 2) || time.size() < 8 || time[2] != ':' || !digits(3, 2) || time[5] != ':' ||
        !digits(6, 2))
        return false;
    std::size_t at = 8;
    if (at < time.size() && time[at] == '.') {
        std::size_t fraction = 0;
        while (at + 1 + fraction < time.size() && isDigit(time[at + 1 + fraction]))
            ++fraction;
        if (fraction == 0 || fraction > 9)
            return false;
        at += 1 + fraction;
    }
    const std::string_view zone = time.substr(at);
    if (zone.empty() || zone == "Z")
        return true;
    if (zone[0] != '+' && zone[0] != '-')
        return false;
    const std::string_view rest = zone.substr(1);
    const auto allDigits = [](std::string_view part) {
        for (char c : part)
            if (!isDigit(c))
                return false;
        return true;
    };
    if (rest.size() == 2 || rest.size() == 4)
        return allDigits(rest);
    return rest.size() == 5 && rest[2] == ':' && allDigits(rest.substr(0, 2)) && allDigits(rest.substr(3));
}

} // namespace

std::optional<system_clock::time_point> parseIso8601(std::string_view text) {
    // The date first, alone: its year is checked before any arithmetic on
    // nanoseconds could overflow.
    constexpr std::size_t kDateLength = 10; // "yyyy-mm-dd", then "T" or a space
    if (text.size() <= kDateLength || (text[kDateLength] != 'T' && text[kDateLength] != ' '))
        return std::nullopt;
    std::istringstream dateText{std::string(text.substr(0, kDateLength))};
    date::year_month_day day{};
    dateText >> date::parse("%F", day);
    if (!readsWhole(dateText) || !day.ok() || day.year() < date::year(kFirstYear) ||
        day.year() > date::year(kLastYear))
        return std::nullopt;
    if (!hasTimeShape(text.substr(kDateLength + 1)))
        return std::nullopt;
    std::string whole(text);
    whole[kDateLength] = 'T';
    // "%Ez" takes "+hh:mm" and "+hh", "%z" "+hhmm"; "Z" is taken literally.
    for (const char* format : {"%FT%TZ", "%FT%T%Ez", "%FT%T%z", "%FT%T"}) {
        std::istringstream in{whole};
        date::sys_time<nanoseconds> time;
        minutes offset{};
        in >> date::parse(format, time, offset);
        if (readsWhole(in) && abs(offset) < days{1})
            return time_point_cast<system_clock::duration>(time);
    }
    return std::nullopt;
}

std::string formatIso8601(system_clock::time_point time) {
    return date::format("%FT%TZ", floor<seconds>(time));
}

} // namespace velisto
