#pragma once

#include <string>

namespace velisto {

// The text of a player time, minutes uncapped and no hours field (3725 s
// read 62:05): "mm:ss.t" with tenths, "mm:ss" without. With tenths the time
// is rounded to the nearest tenth, halves away from zero, so 59.96 s reads
// 01:00.0; without, to the nearest second, ties to even, so 64.5 s reads
// 01:04 and 65.5 s 01:06. Negative and non-finite times read as zero.
// Every player's readouts, durations too, go through this one formatter.
std::string formatPlayerTime(double seconds, bool showTenths);

} // namespace velisto
