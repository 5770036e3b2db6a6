#pragma once

// The app's own image filters, made by name through the filter registry
// once registerCustomFilters() has run (once, at start-up; the render paths
// call it too, which costs nothing after the first time):
//   "UnsharpMaskFilter"  inputImage inputAmount (0.25) inputRadius (4) inputThreshold (0.25)
//   "OpacityFilter"      inputImage inputBackgroundImage inputOpacity (1)
//   "FilmGrainFilter"    inputImage inputAmount (0.5) inputSize (0.5)
//   "DehazeFilter"       inputImage inputColor (white) inputDistance (0.2) inputSlope (0)
//   "ClarityFilter"      inputImage inputClarity (0.2)
//   "ColorGradeFilter"   inputImage inputStyle inputBackgroundImage inputOpacity inputGreen inputBlue
//                        inputIntensity
//   "MaskingAlphaFilter" inputImage inputFilter inputAttribute
//   "BrightnessFilter", "ScatterFilter" (AppImageFilters.h), "MultiBandHSV"
//                        (MultiBandHSVFilter.h)
// and, unregistered, the black point, noise reduction and pass-through
// filters below. Every
// filter's output is a pure function of its inputs: filters build fresh
// stages on each call and share no mutable objects, so concurrent renders
// (the preview and the video compositor) never disturb each other.

#include "Platform/ImageCore/Filter.h"

#include <array>
#include <string_view>

namespace velisto {

inline constexpr std::string_view kCustomFiltersCategory = "CustomFilters";

// The ten names the app registers, in registration order.
inline constexpr std::array<std::string_view, 10> kCustomFilterNames{
    "OpacityFilter",     "ClarityFilter", "MaskingAlphaFilter", "MultiBandHSV",    "DehazeFilter",
    "UnsharpMaskFilter", "ScatterFilter", "BrightnessFilter",   "FilmGrainFilter", "ColorGradeFilter"};

FilterPtr makeUnsharpMaskFilter();
FilterPtr makeOpacityFilter();
FilterPtr makeFilmGrainFilter();
FilterPtr makeDehazeFilter();
FilterPtr makeClarityFilter();
// inputImage, inputBlackPoint (0): each colour channel lowered by
// blackPoint x 0.03 and clamped to 0..1; 0 returns the input itself.
FilterPtr makeBlackPointFilter();
// inputImage, inputNoiseLevel (0.02): edge-preserving smoothing of noise
// of about that amplitude (colour values 0..1); 0 returns the input itself.
FilterPtr makeNoiseReductionFilter();
// inputImage, inputOpacity (1): returns the input unchanged.
FilterPtr makePassThroughFilter();
FilterPtr makeColorGradeNamedFilter();
FilterPtr makeMaskingAlphaNamedFilter();

// A new filter for one of the app's names that this module provides; null
// for any other name.
FilterPtr makeCustomFilter(std::string_view name);

// Registers the ten names of kCustomFilterNames with the shared registry,
// in that order, once per process; later calls do nothing. This is the one
// place that registers them, so no name is registered twice.
void registerCustomFilters();

} // namespace velisto
