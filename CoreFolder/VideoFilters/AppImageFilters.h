#pragma once

// The app's brightness, texture and scatter filters. "BrightnessFilter" and
// "ScatterFilter" (and "MultiBandHSV") are made by name once
// registerCustomFilters() (AppFilters.h) has run; TextureFilter and
// ScatterWarp are used as classes only:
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

} // namespace velisto::imagefilters
