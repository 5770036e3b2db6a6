#pragma once

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

// Sweeps the grade now in the working store over the preview with the
// before/after divider: renders the source still (an empty image for a
// video) with the current edits and the split as it stands, shows it beyond
// the divider, moves the divider across over `holdDuration`, then makes it
// the edited still and switches the split off. `pauseFirst` waits 0.1 s
// between readying the split and the sweep (the wheel and colour
// separation steps do; the panel sweep of the tool walk does not).
MainTask<> sweepInCurrentGrade(LiveAutoEditRunner& runner, double holdDuration, bool pauseFirst);

} // namespace velisto
