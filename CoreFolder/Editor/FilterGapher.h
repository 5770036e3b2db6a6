#pragma once

// The classic filter set: renders one image with a classic `Filters` value
// through a fixed chain (noise reduction, temperature, tint, exposure,
// contrast, saturation, brightness, black point, highlights and shadows,
// gamma, vibrance, dehaze, the eight HSL bands, clarity, the LUT stack, the
// colour-grade wheels, the grain texture and the before/after split). The
// filters come from CoreFolder (VideoFilters, Classic); the grain texture's
// picture from the grading bundle.
//
// Every render builds its chain afresh from the value; the set keeps no
// state between renders, so one set serves one thread and renders of
// stills and video frames never share it (each renderer owns its own).

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "Platform/ImageCore/Image.h"
#include "Presets/SavedEdit/ClassicFilters.h"

namespace velisto {

class FilterGapher {
public:
    // The graded image; none when no input is given. `splitPosition` is the
    // fraction of the width from the right that shows the grade: the
    // unedited image covers the left (1 - position) of the width.
    ImagePtr render(const LoadedLutsStore& luts, const Filters& filters, const ImagePtr& input,
                    bool splitEnabled, double splitPosition) const;
};

} // namespace velisto
