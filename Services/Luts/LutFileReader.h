#pragma once

// The loaded-LUT store's reader over our LUT file reader (CubeLoader.h): the
// app's LoadedLutsStore is made with it.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"

namespace velisto {

// Reads the LUT's file as its resource type, in `colorSpace` (sRGB when
// none is given). Thread-safe.
LutFilterReader lutFileReader();

} // namespace velisto
