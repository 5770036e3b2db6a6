#pragma once

#include <string>

namespace velisto {

// The text of a player time, minutes uncapped and no hours field (3725 s
// read 62:05). With tenths, "mm:ss.t" with the time rounded to tenths half
// away from zero; without, "mm:ss" with whole seconds rounded ties to even.
// Negative and non-finite times read as zero.
std::string formatPlayerTime(double seconds, bool showTenths);

} // namespace velisto
