#pragma once

#include <ostream>

namespace velisto::bench {

// The phased render of a generated 1080p, 5-second clip (a typical grade and
// one mask layer, captions and badge on) against the plain graded export of
// the same clip, grade and encoder settings; prints
// "compare phased-render: ratio <phased / plain> ...".
void comparePhasedRender(std::ostream& out);

} // namespace velisto::bench
