#pragma once

// The app's own image filters, created by name once registered:
//   BrightnessFilter  "inputBrightness" (0): a brightness shift through
//                     "CIColorControls"; at 0 the input image itself.
//   TextureFilter     "inputIntensity" (0): local contrast against a
//                     Gaussian blur (sigma 3) of the input clamped to its
//                     extent, so edges keep their colour:
//                     rgb = s * (1 + k) - blur * k, alpha = s.alpha.
//   ScatterWarp       "inputScatterRadius" (25): every pixel displaced by a
//                     pseudo-random offset computed from its own position.
//   ScatterFilter     "inputScatterRadius" (25), "inputScatterSmoothness" (1):
//                     every pixel displaced by an offset read from random
//                     noise blurred by the smoothness.
//   MultiBandHSV      eight band shifts, see MultiBandHSVFilter.h.
//
// Ranges in the descriptions are advertised only; inputs are not clamped.
// Filters read their inputs when output() is called; output() is const, so
// one configured filter may be rendered from many threads.

#include "Platform/ImageCore/Filter.h"

namespace velisto::imagefilters {

class BrightnessFilter final : public Filter {
public:
    BrightnessFilter();
    Expected<ImagePtr> output() const override;
};

class TextureFilter final : public Filter {
public:
    TextureFilter();
    Expected<ImagePtr> output() const override;
};

class ScatterWarp final : public Filter {
public:
    ScatterWarp();
    Expected<ImagePtr> output() const override;
};

class ScatterFilter final : public Filter {
public:
    ScatterFilter();
    Expected<ImagePtr> output() const override;
};

// Registers "BrightnessFilter", "TextureFilter", "ScatterFilter" and
// "MultiBandHSV" with the shared FilterRegistry, once per process (later
// calls return the first result). A name another module registered first is
// left to it and reported in the error.
Expected<void> registerEditorImageFilters();

} // namespace velisto::imagefilters
