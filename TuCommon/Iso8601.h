#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Reads an ISO 8601 date and time as media and photo metadata write it:
// "2024-05-01T10:20:30Z", a space for the "T", fractional seconds to the
// nanosecond ("...30.5Z"), and an offset of "Z", "+02:00", "+0200" or "+02"
// (no offset reads as UTC). Refuses impossible dates and times ("2024-02-31"),
// any text after the date, and years outside 1678–2261, the span a
// system_clock time point holds.
std::optional<std::chrono::system_clock::time_point> parseIso8601(std::string_view text);

// "2024-05-01T10:20:30Z": UTC, whole seconds.
std::string formatIso8601(std::chrono::system_clock::time_point time);

} // namespace velisto
