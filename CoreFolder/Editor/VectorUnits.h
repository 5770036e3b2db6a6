#pragma once

// The wide vector units the measurement kernels (FrameReduction.cpp,
// ScopeRender.cpp) may use: those the CPU has, unless the environment sets
// VELISTO_PLAIN_VECTORS, which keeps every kernel on its plain SSE2 path.
// The tests run the kernels both ways, so the plain paths stay checked on
// machines that have the wider units. Read once; any thread.

namespace velisto::vectorUnits {

bool avx2();
// AVX-512 F and BW.
bool avx512();

} // namespace velisto::vectorUnits
