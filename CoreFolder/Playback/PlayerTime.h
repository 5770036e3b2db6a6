#pragma once

#include <string>

namespace velisto {

// The text of a player time, minutes uncapped and no hours field (3725 s
// read 62:05): "mm:ss.t" with tenths, "mm:ss" without. Every field shows the
// unit that has begun (the time is cut, never rounded up), so 0.79 s reads
// 00:00, a 79.5 s duration 01:19, and a clip stopped at 4.84 s reads 00:04,
// the second its damage alert names. Negative and non-finite times read as
// zero. Every player's readouts go through this one formatter.
std::string formatPlayerTime(double seconds, bool showTenths);

} // namespace velisto
