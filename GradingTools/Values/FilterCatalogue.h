#pragma once

// The filter catalogue: every filter of the grade with its stored raw value,
// store property and value case; the cases of a filter value; the editor
// panels and their tabs; the slider parameters; and the keys of the panel
// controls. Each is listed once, here. EditorFilterTypes, FilterProperty,
// EditorFilterValue::Case, SliderGroup, AdjustmentType and AutoEditSliderType
// and their tables are expanded from these lists, so a filter is added or
// renamed in this file alone among them.
//
// Raw values are stored (saved edits, settings, scroll targets) and never
// change. Each list's order is its enumeration's case order unless it says
// otherwise; new rows go at the end of a list whose order is stored.
//
// The lists are X-macros: a user defines one macro per row form, expands the
// list and undefines the macros. Nothing but macros lives here.

// A row form that counts rows: `0 VELISTO_FILTERS(VELISTO_COUNT_ROW, VELISTO_COUNT_ROW)`.
#define VELISTO_COUNT_ROW(...) +1

// The filters, in EditorFilterTypes order.
//   SLIDER(type, raw, property, reach): one slider; the value is the `slider`
//     case holding the adjustment of the filter's own name.
//   RECORD(type, raw, property, valueCase, reach): a record of its own case.
// `property` is the filter store's property that holds the filter's record;
// `reach` is `point` when the result at a pixel depends on that pixel's
// colour alone (a colour fold or a LUT cube can hold the filter), `area`
// when it reads other pixels, depends on where the pixel is, or changes
// alpha.
#define VELISTO_FILTERS(SLIDER, RECORD)                                                                      \
    SLIDER(exposure, "exposure", exposure, point)                                                            \
    SLIDER(contrast, "contrast", contrast, point)                                                            \
    SLIDER(brightness, "brightness", brightness, point)                                                      \
    SLIDER(highlights, "highlights", highlights, point)                                                      \
    SLIDER(shadows, "shadows", shadows, point)                                                               \
    SLIDER(whites, "whites", whites, point)                                                                  \
    SLIDER(blacks, "blacks", blacks, point)                                                                  \
    RECORD(filmDensity, "filmDensity", filmDensity, filmDensity, point)                                      \
    RECORD(filmSaturation, "filmSaturation", filmSaturation, filmSaturation, point)                          \
    RECORD(foliage, "foliage", foliage, foliage, point)                                                      \
    SLIDER(hue, "hue", hue, point)                                                                           \
    SLIDER(temperature, "temperature", temperature, point)                                                   \
    SLIDER(tint, "tint", tint, point)                                                                        \
    SLIDER(saturation, "saturation", saturation, point)                                                      \
    SLIDER(vibrance, "vibrance", vibrance, point)                                                            \
    RECORD(desatch, "saturate", desatch, desatch, point)                                                     \
    RECORD(sixColorValue, "sixColorValue", sixColorValue, sixColorValue, point)                              \
    RECORD(tetra, "tetra", tetra, tetra, point)                                                              \
    SLIDER(sharpness, "sharpness", sharpness, area)                                                          \
    SLIDER(clarity, "clarity", clarity, area)                                                                \
    SLIDER(noiseReducation, "noiseReducation", noiseReduction, area)                                         \
    SLIDER(vignette, "vignette", vignette, area)                                                             \
    RECORD(grain, "grain", grain, grain, area)                                                               \
    RECORD(chromaticAberration, "chromaticAberration", chromaticAberration, chromaticAberration, area)       \
    SLIDER(fade, "fade", fade, area)                                                                         \
    SLIDER(dehaze, "dehaze", dehaze, point)                                                                  \
    SLIDER(structure, "structure", structure, area)                                                          \
    SLIDER(centre, "centre", centre, area)                                                                   \
    SLIDER(filmContrast, "filmContrast", filmContrast, point)                                                \
    SLIDER(shadowToe, "shadowToe", shadowToe, point)                                                         \
    SLIDER(highlightShoulder, "highlightShoulder", highlightShoulder, point)                                 \
    RECORD(colorGrade, "splitToneShadowIntensity", colorGrade, colorGrade, point)                            \
    RECORD(bloom, "bloomIntensity", bloom, bloom, area)                                                      \
    RECORD(luts, "luts", luts, luts, point)                                                                  \
    RECORD(colorSpaceTransform, "colorSpaceTransform", colorSpaceTransform, colorSpaceTransform, point)      \
    RECORD(hsv, "hsv", hsl, hsv, point)                                                                      \
    RECORD(colorSeparation, "colorSeparation", colorSeparation, colorSeparation, point)                      \
    RECORD(colorSlice, "colorSlice", colorSlice, colorSlice, point)                                          \
    RECORD(primariesWheels, "primariesWheels", primariesWheels, primariesWheels, point)                      \
    RECORD(rgbMixer, "rgbMixer", rgbMixer, rgbMixer, point)                                                  \
    RECORD(diffusion, "diffusion", diffusion, diffusion, area)                                               \
    RECORD(halation, "halation", halation, halation, area)                                                   \
    RECORD(printSimulation, "printSimulation", printSimulation, printSimulation, point)                      \
    RECORD(textures, "textures", textures, textures, area)                                                   \
    RECORD(toneCurves, "toneCurves", toneCurves, toneCurves, point)                                          \
    RECORD(resolveCurves, "resolveCurves", resolveCurves, resolveCurves, point)                              \
    RECORD(technicolor3Strip, "technicolor3Strip", technicolor3Strip, technicolor3Strip, point)              \
    RECORD(splitTone2499Log, "splitTone2499Log", splitTone2499Log, splitTone2499Log, point)                  \
    RECORD(bleachBypass, "bleachBypass", bleachBypass, bleachBypass, point)                                  \
    RECORD(lensDistortion, "lensDistortion", lensDistortion, lensDistortion, area)                           \
    RECORD(crtEmulation, "crtEmulation", crtEmulation, crtEmulation, area)                                   \
    RECORD(blanking, "blanking", blanking, blanking, area)                                                   \
    RECORD(crop, "crop", crop, crop, area)

// The filter store's properties in its declaration order, which is the
// FilterProperty case order and the order the store, snapshots and renders
// walk its records in.
#define VELISTO_FILTER_STORE_ORDER(X)                                                                        \
    X(exposure)                                                                                              \
    X(contrast)                                                                                              \
    X(brightness)                                                                                            \
    X(highlights)                                                                                            \
    X(shadows)                                                                                               \
    X(whites)                                                                                                \
    X(blacks)                                                                                                \
    X(filmDensity)                                                                                           \
    X(filmSaturation)                                                                                        \
    X(foliage)                                                                                               \
    X(hue)                                                                                                   \
    X(temperature)                                                                                           \
    X(tint)                                                                                                  \
    X(saturation)                                                                                            \
    X(vibrance)                                                                                              \
    X(desatch)                                                                                               \
    X(sixColorValue)                                                                                         \
    X(tetra)                                                                                                 \
    X(grain)                                                                                                 \
    X(chromaticAberration)                                                                                   \
    X(fade)                                                                                                  \
    X(sharpness)                                                                                             \
    X(clarity)                                                                                               \
    X(noiseReduction)                                                                                        \
    X(vignette)                                                                                              \
    X(dehaze)                                                                                                \
    X(structure)                                                                                             \
    X(centre)                                                                                                \
    X(filmContrast)                                                                                          \
    X(shadowToe)                                                                                             \
    X(highlightShoulder)                                                                                     \
    X(bloom)                                                                                                 \
    X(diffusion)                                                                                             \
    X(hsl)                                                                                                   \
    X(colorSeparation)                                                                                       \
    X(colorSlice)                                                                                            \
    X(primariesWheels)                                                                                       \
    X(rgbMixer)                                                                                              \
    X(colorSpaceTransform)                                                                                   \
    X(halation)                                                                                              \
    X(printSimulation)                                                                                       \
    X(colorGrade)                                                                                            \
    X(luts)                                                                                                  \
    X(textures)                                                                                              \
    X(toneCurves)                                                                                            \
    X(resolveCurves)                                                                                         \
    X(technicolor3Strip)                                                                                     \
    X(splitTone2499Log)                                                                                      \
    X(bleachBypass)                                                                                          \
    X(lensDistortion)                                                                                        \
    X(crtEmulation)                                                                                          \
    X(blanking)                                                                                              \
    X(crop)

// The cases of a filter value after `slider` (SliderConfig), in variant
// order: X(case, name, payload type). The case index is the variant index.
#define VELISTO_FILTER_VALUE_CASES(X)                                                                        \
    X(colorSpaceTransform, ColorSpaceTransform, payload::ColorSpaceTransform)                                \
    X(colorGrade, ColorGrading, payload::ColorGrading)                                                       \
    X(grain, Grain, payload::Grain)                                                                          \
    X(chromaticAberration, ChromaticAberration, payload::ChromaticAberration)                                \
    X(bloom, BloomV2, payload::BloomV2)                                                                      \
    X(diffusion, Diffusion, payload::Diffusion)                                                              \
    X(hsv, HSLFilterCore, ::velisto::HSLFilterCore)                                                          \
    X(colorSeparation, ColorSeparation, payload::ColorSeparation)                                            \
    X(colorSlice, ColorSlice, payload::ColorSlice)                                                           \
    X(primariesWheels, PrimariesWheels, payload::PrimariesWheels)                                            \
    X(rgbMixer, RGBMixer, payload::RGBMixer)                                                                 \
    X(filmDensity, FilmDensity, payload::FilmDensity)                                                        \
    X(filmSaturation, FilmSaturation, payload::FilmSaturation)                                               \
    X(foliage, Foliage, payload::Foliage)                                                                    \
    X(desatch, Desatch, payload::Desatch)                                                                    \
    X(sixColorValue, SixColorValue, payload::SixColorValue)                                                  \
    X(tetra, Tetra, payload::Tetra)                                                                          \
    X(halation, Halation, payload::Halation)                                                                 \
    X(printSimulation, PrintSimulation, payload::PrintSimulation)                                            \
    X(luts, Luts, payload::Luts)                                                                             \
    X(textures, Textures, payload::Textures)                                                                 \
    X(toneCurves, ToneCurves, payload::ToneCurves)                                                           \
    X(resolveCurves, ResolveCurves, payload::ResolveCurves)                                                  \
    X(technicolor3Strip, Technicolor3Strip, payload::Technicolor3Strip)                                      \
    X(splitTone2499Log, SplitTone2499Log, payload::SplitTone2499Log)                                         \
    X(bleachBypass, BleachBypass, payload::BleachBypass)                                                     \
    X(lensDistortion, LensDistortion, payload::LensDistortion)                                               \
    X(crtEmulation, CRTEmulation, payload::CRTEmulation)                                                     \
    X(blanking, Blanking, payload::Blanking)                                                                 \
    X(crop, Crop, payload::Crop)

// The editor panels, in SliderGroup order: X(group, raw, title key, can be
// switched off as a whole, (filters in the panel's order)).
#define VELISTO_SLIDER_GROUPS(X)                                                                             \
    X(colorSpaceTransform, "Color Space Transform", "Color Space Transform", true, (colorSpaceTransform))    \
    X(balance, "Balance", "Balance", true, (temperature, tint))                                              \
    X(primaries, "Light", "Light", true,                                                                     \
      (exposure, contrast, filmContrast, shadowToe, highlightShoulder, highlights, shadows, brightness,      \
       blacks, whites, saturation, vibrance))                                                                \
    X(filmDensity, "Film Density", "Film Density", true, (filmDensity))                                      \
    X(filmSaturation, "Film Saturation", "Film Saturation", true, (filmSaturation))                          \
    X(foliage, "Foliage", "Foliage", true, (foliage))                                                        \
    X(colorGrade, "Color Grade", "Color Grade", true, (colorGrade))                                          \
    X(grain, "Grain", "Grain", true, (grain))                                                                \
    X(details, "Details", "Details", true, (clarity, structure, sharpness, dehaze, centre, fade))            \
    X(chromaticAberration, "Chromatic Aberration", "Chromatic Aberration", true, (chromaticAberration))      \
    X(bloom, "Bloom", "Bloom", true, (bloom))                                                                \
    X(diffusion, "Diffusion", "Diffusion", true, (diffusion))                                                \
    X(hsv, "Color Shift", "Color Shift", true, (hsv))                                                        \
    X(colorSeparation, "Color Separation", "Color Separation", true, (colorSeparation))                      \
    X(colorSlice, "Color Slice", "Color Slice", true, (colorSlice))                                          \
    X(primariesWheels, "Primaries Wheels", "Color Wheels", true, (primariesWheels))                          \
    X(rgbMixer, "RGB Mixer", "Channel Mixer", true, (rgbMixer))                                              \
    X(halation, "Halation", "Halation", true, (halation))                                                    \
    X(printSimulation, "Print Simulation", "Print Simulation", true, (printSimulation))                      \
    X(luts, "LUTs", "LUTs", true, (luts))                                                                    \
    X(textures, "Textures", "Textures", false, (textures))                                                   \
    X(toneCurves, "Tone Curves", "RGB Curves", false, (toneCurves))                                          \
    X(resolveCurves, "Resolve Curves", "Curves", false, (resolveCurves))                                     \
    X(technicolor3Strip, "Technicolor 3-Strip", "Technicolor 3-Strip", true, (technicolor3Strip))            \
    X(splitTone2499Log, "Split Tone 2499LOG", "Filmic Split", true, (splitTone2499Log))                      \
    X(bleachBypass, "Bleach Bypass", "Bleach Bypass", true, (bleachBypass))                                  \
    X(lensDistortion, "Lens Distortion", "Lens Distortion", true, (lensDistortion))                          \
    X(crtEmulation, "CRT Emulation", "CRT Emulation", true, (crtEmulation))                                  \
    X(blanking, "Blanking", "Cinematic Frame", true, (blanking))                                             \
    X(desatch, "saturate", "Saturate", true, (desatch))                                                      \
    X(sixColorValue, "Color Luminance", "Color Luminance", true, (sixColorValue))                            \
    X(tetra, "Tetra", "Tetra Color Mix", true, (tetra))

// The Filters tab's panels, in order.
#define VELISTO_FILTERS_TAB(X)                                                                               \
    X(colorSpaceTransform)                                                                                   \
    X(luts)                                                                                                  \
    X(balance)                                                                                               \
    X(primaries)                                                                                             \
    X(primariesWheels)                                                                                       \
    X(rgbMixer)                                                                                              \
    X(details)                                                                                               \
    X(sixColorValue)                                                                                         \
    X(colorGrade)                                                                                            \
    X(resolveCurves)                                                                                         \
    X(toneCurves)                                                                                            \
    X(hsv)                                                                                                   \
    X(colorSeparation)                                                                                       \
    X(colorSlice)                                                                                            \
    X(grain)                                                                                                 \
    X(textures)

// The Film tab's panels, in order.
#define VELISTO_FILM_TAB(X)                                                                                  \
    X(splitTone2499Log)                                                                                      \
    X(filmDensity)                                                                                           \
    X(filmSaturation)                                                                                        \
    X(desatch)                                                                                               \
    X(technicolor3Strip)                                                                                     \
    X(tetra)                                                                                                 \
    X(foliage)                                                                                               \
    X(diffusion)                                                                                             \
    X(bloom)                                                                                                 \
    X(halation)                                                                                              \
    X(printSimulation)                                                                                       \
    X(bleachBypass)                                                                                          \
    X(chromaticAberration)                                                                                   \
    X(lensDistortion)                                                                                        \
    X(crtEmulation)                                                                                          \
    X(blanking)

// The order of the long filter list.
#define VELISTO_LONG_LIST_ORDER(X)                                                                           \
    X(colorSpaceTransform)                                                                                   \
    X(luts)                                                                                                  \
    X(balance)                                                                                               \
    X(primaries)                                                                                             \
    X(primariesWheels)                                                                                       \
    X(rgbMixer)                                                                                              \
    X(details)                                                                                               \
    X(colorGrade)                                                                                            \
    X(splitTone2499Log)                                                                                      \
    X(resolveCurves)                                                                                         \
    X(toneCurves)                                                                                            \
    X(sixColorValue)                                                                                         \
    X(filmDensity)                                                                                           \
    X(filmSaturation)                                                                                        \
    X(desatch)                                                                                               \
    X(tetra)                                                                                                 \
    X(foliage)                                                                                               \
    X(technicolor3Strip)                                                                                     \
    X(bleachBypass)                                                                                          \
    X(chromaticAberration)                                                                                   \
    X(lensDistortion)                                                                                        \
    X(crtEmulation)                                                                                          \
    X(blanking)                                                                                              \
    X(hsv)                                                                                                   \
    X(colorSeparation)                                                                                       \
    X(colorSlice)                                                                                            \
    X(grain)                                                                                                 \
    X(diffusion)                                                                                             \
    X(bloom)                                                                                                 \
    X(halation)                                                                                              \
    X(printSimulation)                                                                                       \
    X(textures)

// The slider parameters, in AdjustmentType order: X(type, raw, title key,
// lower, upper, step, default, filter range), the filter range being
// RANGE(lower, upper, neutral) or NO_RANGE.
#define VELISTO_ADJUSTMENTS(X, RANGE, NO_RANGE)                                                              \
    X(exposure, "exposure", "Exposure", -1, 1, 0.01, 0, RANGE(-2, 2, 0))                                     \
    X(contrast, "contrast", "Contrast", -1, 1, 0.01, 0, RANGE(-3, 3, 0))                                     \
    X(brightness, "brightness", "Brightness", -1, 1, 0.01, 0, RANGE(-0.3, 0.3, 0))                           \
    X(highlights, "highlights", "Highlights", -1, 1, 0.01, 0, RANGE(-1, 1, 0))                               \
    X(shadows, "shadows", "Shadows", -1, 1, 0.01, 0, RANGE(-1, 1, 0))                                        \
    X(whites, "whites", "Whites", -1, 1, 0.01, 0, RANGE(-2, 2, 0))                                           \
    X(blacks, "blacks", "Blacks", -1, 1, 0.01, 0, RANGE(-2, 2, 0))                                           \
    X(hue, "hue", "Hue", -1, 1, 0.01, 0, NO_RANGE)                                                           \
    X(temperature, "temperature", "Temperature", -1, 1, 0.01, 0, RANGE(-3000, 3000, 0))                      \
    X(tint, "tint", "Tint", -1, 1, 0.01, 0, RANGE(-80, 80, 0))                                               \
    X(saturation, "saturation", "Saturation", -1, 1, 0.01, 0, RANGE(0, 2, 1))                                \
    X(vibrance, "vibrance", "Vibrance", -1, 1, 0.01, 0, NO_RANGE)                                            \
    X(desatchGlobal, "desatchGlobal", "Global", -1, 1, 0.0001, 0, NO_RANGE)                                  \
    X(desatchRed, "desatchRed", "Red", -1, 1, 0.0001, 0, NO_RANGE)                                           \
    X(desatchGreen, "desatchGreen", "Green", -1, 1, 0.0001, 0, NO_RANGE)                                     \
    X(desatchBlue, "desatchBlue", "Blue", -1, 1, 0.0001, 0, NO_RANGE)                                        \
    X(desatchCyan, "desatchCyan", "Cyan", -1, 1, 0.0001, 0, NO_RANGE)                                        \
    X(desatchMagenta, "desatchMagenta", "Magenta", -1, 1, 0.0001, 0, NO_RANGE)                               \
    X(desatchYellow, "desatchYellow", "Yellow", -1, 1, 0.0001, 0, NO_RANGE)                                  \
    X(sixColorValueRed, "sixColorValueRed", "Red", -1, 1, 0.0001, 0, NO_RANGE)                               \
    X(sixColorValueGreen, "sixColorValueGreen", "Green", -1, 1, 0.0001, 0, NO_RANGE)                         \
    X(sixColorValueBlue, "sixColorValueBlue", "Blue", -1, 1, 0.0001, 0, NO_RANGE)                            \
    X(sixColorValueCyan, "sixColorValueCyan", "Cyan", -1, 1, 0.0001, 0, NO_RANGE)                            \
    X(sixColorValueMagenta, "sixColorValueMagenta", "Magenta", -1, 1, 0.0001, 0, NO_RANGE)                   \
    X(sixColorValueYellow, "sixColorValueYellow", "Yellow", -1, 1, 0.0001, 0, NO_RANGE)                      \
    X(sixColorValueStrength, "sixColorValueStrength", "Strength", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))         \
    X(tetraRedGreen, "tetraRedGreen", "Red-Green", -1, 1, 0.001, 0, NO_RANGE)                                \
    X(tetraRedBlue, "tetraRedBlue", "Red-Blue", -1, 1, 0.001, 0, NO_RANGE)                                   \
    X(tetraGreenRed, "tetraGreenRed", "Green-Red", -1, 1, 0.001, 0, NO_RANGE)                                \
    X(tetraGreenBlue, "tetraGreenBlue", "Green-Blue", -1, 1, 0.001, 0, NO_RANGE)                             \
    X(tetraBlueRed, "tetraBlueRed", "Blue-Red", -1, 1, 0.001, 0, NO_RANGE)                                   \
    X(tetraBlueGreen, "tetraBlueGreen", "Blue-Green", -1, 1, 0.001, 0, NO_RANGE)                             \
    X(tetraCyanGreen, "tetraCyanGreen", "Cyan-Green", -1, 1, 0.001, 0, NO_RANGE)                             \
    X(tetraCyanBlue, "tetraCyanBlue", "Cyan-Blue", -1, 1, 0.001, 0, NO_RANGE)                                \
    X(tetraMagentaRed, "tetraMagentaRed", "Magenta-Red", -1, 1, 0.001, 0, NO_RANGE)                          \
    X(tetraMagentaBlue, "tetraMagentaBlue", "Magenta-Blue", -1, 1, 0.001, 0, NO_RANGE)                       \
    X(tetraYellowRed, "tetraYellowRed", "Yellow-Red", -1, 1, 0.001, 0, NO_RANGE)                             \
    X(tetraYellowGreen, "tetraYellowGreen", "Yellow-Green", -1, 1, 0.001, 0, NO_RANGE)                       \
    X(sharpness, "sharpness", "Sharpness", 0, 2, 0.01, 0, NO_RANGE)                                          \
    X(clarity, "clarity", "Clarity", -1, 1, 0.01, 0, RANGE(-1, 1, 0))                                        \
    X(noiseReducation, "noiseReducation", "Noise Reduction", 0, 1, 0.01, 0, NO_RANGE)                        \
    X(vignette, "vignette", "Vignette", -1, 1, 0.01, 0, NO_RANGE)                                            \
    X(grain, "grain", "Intensity", 0, 1, 0.01, 0, RANGE(0, 0.5, 0))                                          \
    X(grainSize, "grainSize", "Size", 0.1, 3, 0.01, 1, NO_RANGE)                                             \
    X(grainRoughness, "grainRoughness", "Roughness", 0.1, 2, 0.01, 1, NO_RANGE)                              \
    X(chromaticAberrationIntensity, "chromaticAberrationIntensity", "Intensity", 0, 1, 0.01, 0, NO_RANGE)    \
    X(chromaticAberrationFalloff, "chromaticAberrationFalloff", "Falloff", 0, 5, 0.01, 2, NO_RANGE)          \
    X(chromaticAberrationStart, "chromaticAberrationStart", "Start", 0, 1, 0.01, 0, NO_RANGE)                \
    X(chromaticAberrationRedShift, "chromaticAberrationRedShift", "Red Shift", -2, 2, 0.01, 1, NO_RANGE)     \
    X(chromaticAberrationBlueShift, "chromaticAberrationBlueShift", "Blue Shift", -2, 2, 0.01, -1, NO_RANGE) \
    X(fade, "fade", "Fade", 0, 1, 0.01, 0, RANGE(0, 0.05, 0))                                                \
    X(dehaze, "dehaze", "Dehaze", -1, 1, 0.01, 0, NO_RANGE)                                                  \
    X(structure, "structure", "Structure", -1, 1, 0.01, 0, NO_RANGE)                                         \
    X(centre, "centre", "Centre", -1, 1, 0.01, 0, NO_RANGE)                                                  \
    X(filmContrast, "filmContrast", "Film Contrast", -1, 1, 0.01, 0, NO_RANGE)                               \
    X(shadowToe, "shadowToe", "Shadow Toe", -1, 1, 0.01, 0, NO_RANGE)                                        \
    X(highlightShoulder, "highlightShoulder", "Highlight Shoulder", -1, 1, 0.01, 0, NO_RANGE)                \
    X(colorGradeShadowColor, "Shadow", "Shadows", 0, 1, 0.01, 0, NO_RANGE)                                   \
    X(colorGradeHighlightsColor, "Highlights", "Highlights", 0, 1, 0.01, 0, NO_RANGE)                        \
    X(colorGradeMidtoneColor, "Midtone", "Midtones", 0, 1, 0.01, 0, NO_RANGE)                                \
    X(colorGradeGlobalColor, "Global", "Global", 0, 1, 0.01, 0, NO_RANGE)                                    \
    X(bloomIntensity, "bloomIntensity", "Intensity", 0, 1, 0.01, 0, RANGE(0, 1, 0))                          \
    X(bloomThreshold, "bloomThreshold", "Threshold", 0, 1, 0.01, 0.5, RANGE(0, 10, 5))                       \
    X(bloomV2Intensity, "bloomV2Intensity", "Intensity", 0, 1, 0.01, 0, RANGE(0, 1, 0))                      \
    X(bloomV2Threshold, "bloomV2Threshold", "Threshold", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))                  \
    X(bloomV2Radius, "bloomV2Radius", "Radius", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))                           \
    X(bloomV2Softness, "bloomV2Softness", "Softness", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))                     \
    X(bloomV2Warmth, "bloomV2Warmth", "Warmth", 0, 1, 0.01, 0, RANGE(0, 1, 0))                               \
    X(diffusionStrength, "diffusionStrength", "Strength", 0, 1, 0.01, 0, RANGE(0, 1, 0))                     \
    X(diffusionWarmth, "diffusionWarmth", "Warmth", -1, 1, 0.01, 0, RANGE(-0.75, 0.75, 0))                   \
    X(colorSeparationStrength, "colorSeparationStrength", "Strength", 0, 1, 0.01, 0, NO_RANGE)               \
    X(colorSeparationTargetHue, "colorSeparationTargetHue", "Hue", 0, 360, 0.5, 18, NO_RANGE)                \
    X(colorSeparationTargetSaturation, "colorSeparationTargetSaturation", "Saturation", 0, 0.15, 0.001,      \
      0.05, NO_RANGE)                                                                                        \
    X(colorSeparationComplementaryHue, "colorSeparationComplementaryHue", "Color Shift", -6, 6, 0.01, 0,     \
      NO_RANGE)                                                                                              \
    X(colorSeparationHighSaturationMask, "colorSeparationHighSaturationMask", "Saturation Limiter", 0, 1,    \
      0.01, 0.75, NO_RANGE)                                                                                  \
    X(colorSeparationLuminanceMask, "colorSeparationLuminanceMask", "Highlights", 0, 1, 0.01, 0.6, NO_RANGE) \
    X(colorSeparationPreserveNeutrals, "colorSeparationPreserveNeutrals", "Neutral Protection", 0, 1, 0.01,  \
      0, NO_RANGE)                                                                                           \
    X(colorSeparationMethod, "colorSeparationMethod", "Style", 0, 1, 0.01, 0, NO_RANGE)                      \
    X(colorSliceCentre, "colorSliceCentre", "Center", -1, 1, 0.01, 0, NO_RANGE)                              \
    X(colorSliceHue, "colorSliceHue", "Hue", -1, 1, 0.01, 0, NO_RANGE)                                       \
    X(colorSliceDensity, "colorSliceDensity", "Density", -1, 1, 0.01, 0, NO_RANGE)                           \
    X(colorSliceSaturation, "colorSliceSaturation", "Saturation", 0, 2, 0.01, 1, NO_RANGE)                   \
    X(colorSliceGlobalDensity, "colorSliceGlobalDensity", "Density", -1, 1, 0.01, 0, NO_RANGE)               \
    X(colorSliceGlobalSaturation, "colorSliceGlobalSaturation", "Saturation", 0, 2, 0.01, 1, NO_RANGE)       \
    X(colorSliceGlobalHue, "colorSliceGlobalHue", "Hue", -1, 1, 0.01, 0, NO_RANGE)                           \
    X(colorSliceDenDepth, "colorSliceDenDepth", "Den. Depth", -1, 1, 0.01, 0, NO_RANGE)                      \
    X(colorSliceSatDepth, "colorSliceSatDepth", "Sat. Depth", -1, 1, 0.01, 0, NO_RANGE)                      \
    X(colorSliceSatBalance, "colorSliceSatBalance", "Sat. Balance", -1, 1, 0.01, 0, NO_RANGE)                \
    X(primariesLift, "primariesLift", "Lift", -1, 1, 0.001, 0, NO_RANGE)                                     \
    X(primariesGamma, "primariesGamma", "Gamma", -1, 1, 0.001, 0, NO_RANGE)                                  \
    X(primariesGain, "primariesGain", "Gain", 0.01, 16, 0.001, 1, NO_RANGE)                                  \
    X(primariesOffset, "primariesOffset", "Offset", -175, 225, 0.1, 25, NO_RANGE)                            \
    X(primariesLumMix, "primariesLumMix", "Lum Mix", 0, 100, 1, 100, NO_RANGE)                               \
    X(rgbMixerSelf, "rgbMixerSelf", "Mix", -2, 2, 0.01, 1, NO_RANGE)                                         \
    X(rgbMixerCross, "rgbMixerCross", "Mix", -2, 2, 0.01, 0, NO_RANGE)                                       \
    X(rgbMixerMonoRed, "rgbMixerMonoRed", "Red", -2, 2, 0.01, 0.2126, NO_RANGE)                              \
    X(rgbMixerMonoGreen, "rgbMixerMonoGreen", "Green", -2, 2, 0.01, 0.7152, NO_RANGE)                        \
    X(rgbMixerMonoBlue, "rgbMixerMonoBlue", "Blue", -2, 2, 0.01, 0.0722, NO_RANGE)                           \
    X(technicolor3StripR, "technicolor3StripR", "Red", 0, 1, 0.0001, 0, NO_RANGE)                            \
    X(technicolor3StripG, "technicolor3StripG", "Green", 0, 1, 0.0001, 0, NO_RANGE)                          \
    X(technicolor3StripB, "technicolor3StripB", "Blue", 0, 1, 0.0001, 0, NO_RANGE)                           \
    X(splitTone2499LogFilmSaturation, "splitTone2499LogFilmSaturation", "Film Saturation", 0, 2, 0.01, 1,    \
      RANGE(0, 2, 1))                                                                                        \
    X(splitTone2499LogProcess, "splitTone2499LogProcess", "Push & Pull", -4, 4, 0.01, 0, RANGE(-4, 4, 0))    \
    X(splitTone2499LogStrength, "splitTone2499LogStrength", "Strength", 0, 1, 0.01, 1, RANGE(0, 1, 1))       \
    X(bleachBypassStrength, "bleachBypassStrength", "Strength", 0, 1, 0.01, 0, RANGE(0, 1, 0))               \
    X(bleachBypassDesaturation, "bleachBypassDesaturation", "Desaturation", 0, 1, 0.01, 0.5,                 \
      RANGE(0, 1, 0.5))                                                                                      \
    X(bleachBypassContrast, "bleachBypassContrast", "Contrast", 0, 2, 0.01, 1, RANGE(0, 2, 1))               \
    X(bleachBypassFill, "bleachBypassFill", "Fill", 0, 1, 0.01, 0, RANGE(0, 1, 0))                           \
    X(bleachBypassShadowProtection, "bleachBypassShadowProtection", "Shadow Protection", 0, 1, 0.01, 0,      \
      RANGE(0, 1, 0))                                                                                        \
    X(bleachBypassHighlightRecovery, "bleachBypassHighlightRecovery", "Highlights Recovery", 0, 1, 0.01, 0,  \
      RANGE(0, 1, 0))                                                                                        \
    X(blending, "Blending", "Blending", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))                                   \
    X(hsv, "HSV", "Color Shift", -1, 1, 0.01, 0, RANGE(-0.2, 0.2, 0))                                        \
    X(hslHue, "hslHue", "Hue", -1, 1, 0.01, 0, RANGE(-0.2, 0.2, 0))                                          \
    /* The HSL panel maps the slider linearly onto 0..2, so its neutral is the */                            \
    /* multiplier 1 at the slider centre (a band shift of (0, 1, 1) changes nothing). */                     \
    X(hslSaturation, "hslSaturation", "Saturation", -1, 1, 0.01, 0, RANGE(0, 2, 1))                          \
    X(hslLuminance, "hslLuminance", "Luminance", -1, 1, 0.01, 0, RANGE(0, 2, 1))                             \
    X(intensity0To1, "intensity0To1", "Intensity", 0, 1, 0.01, 0, NO_RANGE)                                  \
    X(intensity1To0, "intensity1To0", "Intensity", 0, 1, 0.01, 1, NO_RANGE)                                  \
    X(halationRadius, "halationRadius", "Radius", 0, 1, 0.01, 0.5, NO_RANGE)                                 \
    X(halationColorIntensity, "halationColorIntensity", "Color Intensity", 0, 1, 0.01, 0.5, NO_RANGE)        \
    X(halationColorTone, "halationColorTone", "Color Tone", 0, 1, 0.01, 1, NO_RANGE)                         \
    X(printPaperIntensity, "printPaperIntensity", "Paper Intensity", 0, 1, 0.01, 0.5, NO_RANGE)              \
    X(printHighlightRolloff, "printHighlightRolloff", "Highlight Roll-off", 0, 1, 0.01, 0, NO_RANGE)         \
    X(printPaperTone, "printPaperTone", "Paper Tone", -1, 1, 0.01, 0, NO_RANGE)                              \
    X(feathering, "feathering", "Feathering", 0, 1, 0.01, 0, NO_RANGE)                                       \
    X(filmDensityDen, "filmDensityDen", "Film Density", 0, 2, 0.001, 0, NO_RANGE)                            \
    X(filmDensityWR, "filmDensityWR", "Red Weight", 0, 2, 0.001, 1, NO_RANGE)                                \
    X(filmDensityWG, "filmDensityWG", "Green Weight", 0, 2, 0.001, 1, NO_RANGE)                              \
    X(filmDensityWB, "filmDensityWB", "Blue Weight", 0, 2, 0.001, 1, NO_RANGE)                               \
    X(filmDensityLimitS, "filmDensityLimitS", "Saturation Limiter", 0, 1, 0.001, 0, NO_RANGE)                \
    X(filmDensityLimitL, "filmDensityLimitL", "Luma Limiter", 0, 1, 0.001, 0, NO_RANGE)                      \
    X(filmSaturationAdjustment, "filmSaturationAdjustment", "Intensity", 0, 5, 0.01, 1, NO_RANGE)            \
    X(filmSaturationLogOffset, "filmSaturationLogOffset", "Blend", 0, 1, 0.01, 1, NO_RANGE)                  \
    X(filmSaturationSoftness, "filmSaturationSoftness", "Softness", 0, 1, 0.01, 0.5, NO_RANGE)               \
    X(filmSaturationMidpoint, "filmSaturationMidpoint", "Midpoint", 0, 1, 0.01, 0.5, NO_RANGE)               \
    X(lensDistortionK1, "lensDistortionK1", "Distortion", -1, 1, 0.01, 0, RANGE(-0.5, 0.5, 0))               \
    X(lensDistortionK2, "lensDistortionK2", "Cubic Distortion", -1, 1, 0.01, 0, RANGE(-0.5, 0.5, 0))         \
    X(lensDistortionCA, "lensDistortionCA", "Fringing", 0, 1, 0.01, 0, RANGE(0, 0.15, 0))                    \
    X(lensDistortionScale, "lensDistortionScale", "Scale", 0.5, 1.5, 0.01, 1, NO_RANGE)                      \
    X(blankingCustomRatio, "blankingCustomRatio", "Custom Ratio", 0.25, 4, 0.01, 1.85, NO_RANGE)             \
    X(blankingScale, "blankingScale", "Scale", 1, 3, 0.01, 1, NO_RANGE)                                      \
    X(blankingPanX, "blankingPanX", "Pan X", -1, 1, 0.01, 0, NO_RANGE)                                       \
    X(blankingPanY, "blankingPanY", "Pan Y", -1, 1, 0.01, 0, NO_RANGE)                                       \
    X(foliageSat, "foliageSat", "Saturation", -1, 1, 0.001, 0, NO_RANGE)                                     \
    X(foliageTone, "foliageTone", "Tone", -1, 1, 0.001, 0, NO_RANGE)                                         \
    X(foliageRange, "foliageRange", "Range", -1, 1, 0.001, 0, NO_RANGE)                                      \
    X(crtDistortion, "crtDistortion", "Distortion Curve", 0, 1, 0.01, 0, RANGE(0, 0.5, 0))                   \
    X(crtChromatic, "crtChromatic", "Chromatic Aberration", 0, 1, 0.01, 0.1, RANGE(0, 0.05, 0.005))          \
    X(crtScanlineIntensity, "crtScanlineIntensity", "Scanline Intensity", 0, 1, 0.01, 0.3, RANGE(0, 1, 0.3)) \
    X(crtScanlineFrequency, "crtScanlineFrequency", "Scanline Frequency", 0, 1, 0.01, 0.5,                   \
      RANGE(100, 2000, 800))                                                                                 \
    X(crtBlend, "crtBlend", "Blend", 0, 1, 0.01, 0, RANGE(0, 1, 0))                                          \
    X(crtInterlace, "crtInterlace", "Interlace", 0, 1, 0.01, 0.5, RANGE(0, 1, 0.5))                          \
    X(crtRollBar, "crtRollBar", "Roll Bar", 0, 1, 0.01, 0, RANGE(0, 0.15, 0))

// The keys of the panels' controls, in AutoEditSliderType order (a key's raw
// value is its name):
//   SAME(key, title key, group): drives the adjustment of its own name.
//   OTHER(key, title key, group, adjustment): drives another adjustment.
//   NONE(key, title key, group): drives no adjustment (pickers, curves).
#define VELISTO_AUTO_EDIT_KEYS(SAME, OTHER, NONE)                                                            \
    NONE(colorSpaceTransformTimelineColorSpace, "Timeline Color Space", colorSpaceTransform)                 \
    NONE(colorSpaceTransformTimelineGamma, "Timeline Gamma", colorSpaceTransform)                            \
    NONE(colorSpaceTransformInputColorSpace, "Input Color Space", colorSpaceTransform)                       \
    NONE(colorSpaceTransformInputGamma, "Input Gamma", colorSpaceTransform)                                  \
    NONE(colorSpaceTransformOutputColorSpace, "Output Color Space", colorSpaceTransform)                     \
    NONE(colorSpaceTransformOutputGamma, "Output Gamma", colorSpaceTransform)                                \
    SAME(temperature, "Temperature", balance)                                                                \
    SAME(tint, "Tint", balance)                                                                              \
    SAME(exposure, "Exposure", primaries)                                                                    \
    SAME(contrast, "Contrast", primaries)                                                                    \
    SAME(highlights, "Highlights", primaries)                                                                \
    SAME(shadows, "Shadows", primaries)                                                                      \
    SAME(brightness, "Brightness", primaries)                                                                \
    SAME(blacks, "Blacks", primaries)                                                                        \
    SAME(whites, "Whites", primaries)                                                                        \
    SAME(saturation, "Saturation", primaries)                                                                \
    SAME(vibrance, "Vibrance", primaries)                                                                    \
    SAME(desatchGlobal, "Global", desatch)                                                                   \
    SAME(desatchRed, "Red", desatch)                                                                         \
    SAME(desatchGreen, "Green", desatch)                                                                     \
    SAME(desatchBlue, "Blue", desatch)                                                                       \
    SAME(desatchCyan, "Cyan", desatch)                                                                       \
    SAME(desatchMagenta, "Magenta", desatch)                                                                 \
    SAME(desatchYellow, "Yellow", desatch)                                                                   \
    SAME(sixColorValueRed, "Red", sixColorValue)                                                             \
    SAME(sixColorValueGreen, "Green", sixColorValue)                                                         \
    SAME(sixColorValueBlue, "Blue", sixColorValue)                                                           \
    SAME(sixColorValueCyan, "Cyan", sixColorValue)                                                           \
    SAME(sixColorValueMagenta, "Magenta", sixColorValue)                                                     \
    SAME(sixColorValueYellow, "Yellow", sixColorValue)                                                       \
    SAME(sixColorValueStrength, "Strength", sixColorValue)                                                   \
    SAME(tetraRedGreen, "Red-Green", tetra)                                                                  \
    SAME(tetraRedBlue, "Red-Blue", tetra)                                                                    \
    SAME(tetraGreenRed, "Green-Red", tetra)                                                                  \
    SAME(tetraGreenBlue, "Green-Blue", tetra)                                                                \
    SAME(tetraBlueRed, "Blue-Red", tetra)                                                                    \
    SAME(tetraBlueGreen, "Blue-Green", tetra)                                                                \
    SAME(tetraCyanGreen, "Cyan-Green", tetra)                                                                \
    SAME(tetraCyanBlue, "Cyan-Blue", tetra)                                                                  \
    SAME(tetraMagentaRed, "Magenta-Red", tetra)                                                              \
    SAME(tetraMagentaBlue, "Magenta-Blue", tetra)                                                            \
    SAME(tetraYellowRed, "Yellow-Red", tetra)                                                                \
    SAME(tetraYellowGreen, "Yellow-Green", tetra)                                                            \
    OTHER(filmDensity, "Film Density", filmDensity, filmDensityDen)                                          \
    SAME(filmDensityWR, "Red Weight", filmDensity)                                                           \
    SAME(filmDensityWG, "Green Weight", filmDensity)                                                         \
    SAME(filmDensityWB, "Blue Weight", filmDensity)                                                          \
    SAME(filmDensityLimitS, "Saturation Limiter", filmDensity)                                               \
    SAME(filmDensityLimitL, "Luma Limiter", filmDensity)                                                     \
    OTHER(filmSaturation, "Intensity", filmSaturation, filmSaturationAdjustment)                             \
    SAME(filmSaturationLogOffset, "Blend", filmSaturation)                                                   \
    SAME(filmSaturationSoftness, "Softness", filmSaturation)                                                 \
    SAME(filmSaturationMidpoint, "Midpoint", filmSaturation)                                                 \
    SAME(foliageSat, "Saturation", foliage)                                                                  \
    SAME(foliageTone, "Tone", foliage)                                                                       \
    SAME(foliageRange, "Range", foliage)                                                                     \
    OTHER(colorGradeShadow, "Shadows", colorGrade, colorGradeShadowColor)                                    \
    OTHER(colorGradeMidtone, "Midtones", colorGrade, colorGradeMidtoneColor)                                 \
    OTHER(colorGradeHighlight, "Highlights", colorGrade, colorGradeHighlightsColor)                          \
    OTHER(colorGradeGlobal, "Global", colorGrade, colorGradeGlobalColor)                                     \
    SAME(clarity, "Clarity", details)                                                                        \
    SAME(structure, "Structure", details)                                                                    \
    SAME(sharpness, "Sharpness", details)                                                                    \
    SAME(dehaze, "Dehaze", details)                                                                          \
    SAME(centre, "Centre", details)                                                                          \
    SAME(filmContrast, "Film Contrast", primaries)                                                           \
    SAME(shadowToe, "Shadow Toe", primaries)                                                                 \
    SAME(highlightShoulder, "Highlight Shoulder", primaries)                                                 \
    SAME(chromaticAberrationIntensity, "Intensity", chromaticAberration)                                     \
    SAME(chromaticAberrationFalloff, "Falloff", chromaticAberration)                                         \
    SAME(chromaticAberrationStart, "Start", chromaticAberration)                                             \
    SAME(chromaticAberrationRedShift, "Red Shift", chromaticAberration)                                      \
    SAME(chromaticAberrationBlueShift, "Blue Shift", chromaticAberration)                                    \
    SAME(fade, "Fade", details)                                                                              \
    OTHER(grainIntensity, "Intensity", grain, grain)                                                         \
    SAME(grainSize, "Size", grain)                                                                           \
    SAME(grainRoughness, "Roughness", grain)                                                                 \
    OTHER(halationIntensity, "Intensity", halation, intensity0To1)                                           \
    SAME(halationRadius, "Radius", halation)                                                                 \
    SAME(halationColorIntensity, "Color Intensity", halation)                                                \
    SAME(halationColorTone, "Color Tone", halation)                                                          \
    SAME(printPaperIntensity, "Paper Intensity", printSimulation)                                            \
    SAME(printHighlightRolloff, "Highlight Roll-off", printSimulation)                                       \
    SAME(printPaperTone, "Paper Tone", printSimulation)                                                      \
    OTHER(bloomIntensity, "Intensity", bloom, bloomV2Intensity)                                              \
    OTHER(bloomThreshold, "Threshold", bloom, bloomV2Threshold)                                              \
    OTHER(bloomRadius, "Radius", bloom, bloomV2Radius)                                                       \
    OTHER(bloomWarmth, "Warmth", bloom, bloomV2Warmth)                                                       \
    SAME(diffusionStrength, "Strength", diffusion)                                                           \
    SAME(diffusionWarmth, "Warmth", diffusion)                                                               \
    SAME(colorSeparationStrength, "Strength", colorSeparation)                                               \
    SAME(colorSeparationTargetHue, "Hue", colorSeparation)                                                   \
    SAME(colorSeparationTargetSaturation, "Saturation", colorSeparation)                                     \
    SAME(colorSeparationComplementaryHue, "Color Shift", colorSeparation)                                    \
    SAME(colorSeparationHighSaturationMask, "Saturation Limiter", colorSeparation)                           \
    SAME(colorSeparationLuminanceMask, "Highlights", colorSeparation)                                        \
    SAME(colorSeparationPreserveNeutrals, "Neutral Protection", colorSeparation)                             \
    SAME(colorSeparationMethod, "Style", colorSeparation)                                                    \
    SAME(colorSliceCentre, "Center", colorSlice)                                                             \
    SAME(colorSliceHue, "Hue", colorSlice)                                                                   \
    SAME(colorSliceDensity, "Density", colorSlice)                                                           \
    SAME(colorSliceSaturation, "Saturation", colorSlice)                                                     \
    SAME(colorSliceGlobalDensity, "Density", colorSlice)                                                     \
    SAME(colorSliceGlobalSaturation, "Saturation", colorSlice)                                               \
    SAME(colorSliceGlobalHue, "Hue", colorSlice)                                                             \
    SAME(colorSliceDenDepth, "Den. Depth", colorSlice)                                                       \
    SAME(colorSliceSatDepth, "Sat. Depth", colorSlice)                                                       \
    SAME(colorSliceSatBalance, "Sat. Balance", colorSlice)                                                   \
    SAME(primariesLift, "Lift", primariesWheels)                                                             \
    SAME(primariesGamma, "Gamma", primariesWheels)                                                           \
    SAME(primariesGain, "Gain", primariesWheels)                                                             \
    SAME(primariesOffset, "Offset", primariesWheels)                                                         \
    SAME(primariesLumMix, "Lum Mix", primariesWheels)                                                        \
    NONE(hsvColorShift, "Color Shift", hsv)                                                                  \
    OTHER(textureBlending, "Texture Blending", textures, blending)                                           \
    OTHER(lutIntensity, "Intensity", luts, intensity1To0)                                                    \
    NONE(toneCurves, "RGB Curves", toneCurves)                                                               \
    NONE(resolveCurves, "Curves", resolveCurves)                                                             \
    SAME(technicolor3StripR, "Red", technicolor3Strip)                                                       \
    SAME(technicolor3StripG, "Green", technicolor3Strip)                                                     \
    SAME(technicolor3StripB, "Blue", technicolor3Strip)                                                      \
    SAME(splitTone2499LogFilmSaturation, "Film Saturation", splitTone2499Log)                                \
    SAME(splitTone2499LogProcess, "Push & Pull", splitTone2499Log)                                           \
    SAME(splitTone2499LogStrength, "Strength", splitTone2499Log)                                             \
    SAME(bleachBypassStrength, "Strength", bleachBypass)                                                     \
    SAME(bleachBypassDesaturation, "Desaturation", bleachBypass)                                             \
    SAME(bleachBypassContrast, "Contrast", bleachBypass)                                                     \
    SAME(bleachBypassFill, "Fill", bleachBypass)                                                             \
    SAME(bleachBypassShadowProtection, "Shadow Protection", bleachBypass)                                    \
    SAME(bleachBypassHighlightRecovery, "Highlights Recovery", bleachBypass)                                 \
    SAME(lensDistortionK1, "Distortion", lensDistortion)                                                     \
    SAME(lensDistortionK2, "Cubic Distortion", lensDistortion)                                               \
    SAME(lensDistortionCA, "Fringing", lensDistortion)                                                       \
    SAME(lensDistortionScale, "Scale", lensDistortion)                                                       \
    SAME(crtDistortion, "Distortion Curve", crtEmulation)                                                    \
    SAME(crtChromatic, "Chromatic Aberration", crtEmulation)                                                 \
    SAME(crtScanlineIntensity, "Scanline Intensity", crtEmulation)                                           \
    SAME(crtScanlineFrequency, "Scanline Frequency", crtEmulation)                                           \
    SAME(crtBlend, "Blend", crtEmulation)                                                                    \
    SAME(crtInterlace, "Interlace", crtEmulation)                                                            \
    SAME(crtRollBar, "Roll Bar", crtEmulation)                                                               \
    NONE(blankingAspectRatio, "Aspect Ratio", blanking)                                                      \
    SAME(blankingCustomRatio, "Custom Ratio", blanking)                                                      \
    SAME(blankingScale, "Scale", blanking)                                                                   \
    SAME(blankingPanX, "Pan X", blanking)                                                                    \
    SAME(blankingPanY, "Pan Y", blanking)
