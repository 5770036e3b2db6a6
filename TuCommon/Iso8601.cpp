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
