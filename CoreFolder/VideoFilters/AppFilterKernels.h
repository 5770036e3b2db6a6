#pragma once

// Per-pixel kernels of the app's filters, registered once with the kernel
// registry on first use:
//   "unsharpCombine"(image, blurred, float amount, float threshold)
//   "dehazeKernel"(image, Vec4 color, float distance, float slope)
//   "blackPointAdjustment"(image, float blackPoint)
//   "noiseReduction"(image, smoothed, float level)
//   "overlayTexture"(image, texture, float add (0: overlay), float intensity)

namespace velisto {

void registerAppFilterKernels();

// The largest haze fraction the dehaze divides by (1 - d); stronger haze
// is treated as this strong, so the kernel never divides by zero.
inline constexpr float kMaxHazeFraction = 0.999f;

} // namespace velisto
