#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velisto {

// A date as lists show it, "Fri Jan 2, 3:04 PM" (the pattern "E MMM d, h:mm a"),
// in the device's language and time zone. A locale id ("en_US") or a time
// zone id ("Europe/Zurich") given here is used instead; an unknown zone id
// reads as UTC.
std::string displayText(std::chrono::system_clock::time_point when, std::string_view localeId = {},
                        std::string_view timeZoneId = {});

} // namespace velisto
