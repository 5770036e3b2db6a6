#pragma once

// The filter shader library: the CPU kernels of the grading filters,
// registered in the engine's KernelRegistry under their function names
// ("contrastShader", "multiBandHSVShader", "splitScreenFragment", ...).
// Registration happens once per process, on first use; the filters call it
// before they build an output, and other code may call it to apply a
// kernel by name.

namespace velisto {

void registerFilterShaderLibrary();

} // namespace velisto
