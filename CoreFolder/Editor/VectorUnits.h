#pragma once

// The wide vector units the measurement kernels (FrameReduction.cpp,
// ScopeRender.cpp) may use: those the CPU has, up to a cap the environment
// may set. VELISTO_PLAIN_VECTORS (any value) keeps every kernel on its plain
// SSE2 path; VELISTO_VECTOR_CAP=avx2 keeps them off AVX-512 (and =sse2 is
// the same as VELISTO_PLAIN_VECTORS; other values set no cap). The tests run
// the kernels at each cap (tests/CoreFolder/Editor/CMakeLists.txt), so the
// narrower paths stay checked on machines that have the wider units. Read
// once; any thread.

namespace velisto::vectorUnits {

bool avx2();
// AVX-512 F and BW.
bool avx512();

} // namespace velisto::vectorUnits
