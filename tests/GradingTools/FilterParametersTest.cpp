/*
 * Pins the numbers that default-constructed filter parameter structs start with. Several
 * expectations build a default payload next to the struct and compare a field with the payload's
 * filterValue(); others use enum indices, constants or plain literals. Nothing iterates over the
 * fields, so a new field is covered once it gets a line of its own here.
 */
#include "GradingTools/Values/FilterParameters.h"
#include "GradingTools/Values/EditorFilterTypes.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The filters start where the neutral filter values put them, so a default
// grade hands every filter the numbers it already holds.
TEST(FilterParameters, StartAtTheNeutralFilterValues) {
    const payload::BleachBypass bleach;
    const BleachBypassFilterParameters bleachFilter;
    // filterValue() is rounded to float first because EXPECT_EQ compares exactly: a double such as
    // 0.1 does not equal its own float value.
    EXPECT_EQ(bleachFilter.desaturation, static_cast<float>(bleach.desaturation.filterValue()));
    EXPECT_EQ(bleachFilter.contrast, static_cast<float>(bleach.contrast.filterValue()));

    const payload::CRTEmulation crt;
    const CRTEmulationFilterParameters crtFilter;
    EXPECT_EQ(crtFilter.chroma, static_cast<float>(crt.chromatic.filterValue()));
    EXPECT_EQ(crtFilter.scanlineFrequency, static_cast<float>(crt.scanlineFrequency.filterValue()));
    EXPECT_EQ(crtFilter.interlace, static_cast<float>(crt.interlace.filterValue()));

    const payload::ColorSeparation separation;
    const ColorSeparationFilterParameters separationFilter;
    EXPECT_EQ(separationFilter.targetHue, static_cast<float>(separation.targetHue.filterValue()));
    EXPECT_EQ(separationFilter.luminanceMask, static_cast<float>(separation.luminanceMask.filterValue()));

    const payload::ChromaticAberration aberration;
    const ChromaticAberrationFilterParameters aberrationFilter;
    EXPECT_EQ(aberrationFilter.falloff, static_cast<float>(aberration.falloff.filterValue()));
    EXPECT_EQ(aberrationFilter.blueShift, static_cast<float>(aberration.blueShift.filterValue()));

    const payload::Halation halation;
    const HalationFilterParameters halationFilter;
    EXPECT_EQ(halationFilter.colorTone, static_cast<float>(halation.colorTone.filterValue()));

    const ColorSpaceTransformFilterParameters transform;
    using CST = payload::ColorSpaceTransform;
    // The colour space and gamma fields are compared as shader indices, so the expected enum value
    // goes through shaderIndex() first.
    EXPECT_EQ(transform.inputColorSpace, shaderIndex(CST::ColorSpace::rec709));
    EXPECT_EQ(transform.outputGamma, shaderIndex(CST::Gamma::rec709));
    EXPECT_EQ(transform.maxInputNits, CST::maxInputNits);

    EXPECT_EQ(PrintSimulationFilterParameters{}.paperType, rawValue(PrintPaperType::none));
    // Neutral for this primaries offset is 25, not 0.
    EXPECT_EQ(PrimariesWheelsFilterParameters{}.offset[1], 25);
    // The f suffix matters: 1.85 has no exact binary form, so the double literal would not equal a
    // float field.
    EXPECT_EQ(BlankingFilterParameters{}.targetAspectRatio, 1.85f);
    EXPECT_EQ(DiffusionFilterParameters{}.family, DiffusionFamily::proMist);
    EXPECT_FALSE(ResolveCurvesFilterParameters{}.value.differsFromDefault());
}

} // namespace
} // namespace velisto
