#pragma once

// The runs' five phases ("CST + LUTS" ... "FINAL") as the stages the phased
// recording and render build, in order; "FINAL" follows the editor's
// display order as it is at the call.

#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"

#include <vector>

namespace velisto {

std::vector<PhasedStage> phasedStages();

} // namespace velisto
