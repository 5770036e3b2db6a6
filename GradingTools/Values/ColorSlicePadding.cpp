#include "GradingTools/Values/ColorSlicePadding.h"

#include "TuCommon/Logger.h"

#include <algorithm>

namespace velisto {

std::array<payload::ColorSlice::Controls, payload::ColorSlice::sliceCount>
paddedSlices(std::span<const payload::ColorSlice::Controls> stored) {
    std::array<payload::ColorSlice::Controls, payload::ColorSlice::sliceCount> slices{};
    if (stored.size() != slices.size()) {
        VELISTO_LOG_WARNING("Colour slice stored with ", stored.size(), " slices instead of ", slices.size(),
                            "; missing slices are neutral");
    }
    std::copy_n(stored.begin(), std::min(stored.size(), slices.size()), slices.begin());
    return slices;
}

} // namespace velisto
