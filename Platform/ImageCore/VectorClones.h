#pragma once

// Hot row loops (the engine's and the grading kernels') are built for
// x86-64-v4 (AVX-512) and x86-64-v3 (AVX2, FMA) as well as the baseline, and
// the loader picks one: build machines and users' machines differ, so the
// libraries are never built with -march.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define VELISTO_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VELISTO_VECTOR_CLONES
#endif
