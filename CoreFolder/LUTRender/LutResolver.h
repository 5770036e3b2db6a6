#pragma once

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "GradingTools/Pipeline/LutStack.h"

#include <memory>

namespace velisto {

// The grading pipeline's LUT resolver over the loaded-LUT store: a stored
// colour-cube filter becomes a cube (the pipeline mixes it by intensity
// exactly), any other stored filter is applied as it is, on a fresh copy per
// image. A LUT the store does not hold with a filter is an error.
LutFilterResolver makeLutResolver(std::shared_ptr<LoadedLutsStore> store);

} // namespace velisto
