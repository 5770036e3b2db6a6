#pragma once

// The fast transcendental functions live with the image core, which uses
// them too; the kernels take them by these names.

#include "Platform/ImageCore/FastMath.h"

// Hot row loops of the grading kernels are built for x86-64-v3 (AVX2, FMA)
// and v4 as well as the baseline, and the loader picks one (the library is
// never built with -march).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define GRADING_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define GRADING_VECTOR_CLONES
#endif

namespace velisto::kernels {

using velisto::fastExp2;
using velisto::fastLog2;
using velisto::fastPow;
using velisto::fastTanh;

} // namespace velisto::kernels
