#pragma once

// The fast transcendental functions live with the image core, which uses
// them too; the kernels take them by these names.

#include "Platform/ImageCore/FastMath.h"

namespace velisto::kernels {

using velisto::fastExp2;
using velisto::fastLog2;
using velisto::fastPow;
using velisto::fastTanh;

} // namespace velisto::kernels
