#pragma once

#include "GradingTools/Values/RawValueTable.h"
#include "GradingTools/Values/TableTests.h"

#include <array>
#include <cstdint>
#include <span>

namespace velisto::payload {

// A 3 x 3 channel mixer: each output channel is a weighted sum of the three
// source channels, one slider per weight; three more sliders weight the
// sources in monochrome mode. The defaults are the identity and the Rec. 709
// luma weights.
struct RGBMixer {
    enum class OutputGroup : std::uint8_t { red, green, blue };
    enum class Source : std::uint8_t { red, green, blue };
    using Row = std::array<double, 3>;

    SliderConfig redFromRed{AdjustmentType::rgbMixerSelf};
    SliderConfig redFromGreen{AdjustmentType::rgbMixerCross};
    SliderConfig redFromBlue{AdjustmentType::rgbMixerCross};
    SliderConfig greenFromRed{AdjustmentType::rgbMixerCross};
    SliderConfig greenFromGreen{AdjustmentType::rgbMixerSelf};
    SliderConfig greenFromBlue{AdjustmentType::rgbMixerCross};
    SliderConfig blueFromRed{AdjustmentType::rgbMixerCross};
    SliderConfig blueFromGreen{AdjustmentType::rgbMixerCross};
    SliderConfig blueFromBlue{AdjustmentType::rgbMixerSelf};
    SliderConfig monoRed{AdjustmentType::rgbMixerMonoRed};
    SliderConfig monoGreen{AdjustmentType::rgbMixerMonoGreen};
    SliderConfig monoBlue{AdjustmentType::rgbMixerMonoBlue};
    bool preservesLuminance = true;
    bool isMonochrome = false;
    bool autoNormalizeRed = false;
    bool autoNormalizeGreen = false;
    bool autoNormalizeBlue = false;

    bool operator==(const RGBMixer&) const = default;
    // The nine mix sliders by output (red, green, blue), each by source, then
    // the three mono weights; then the five flags.
    static const FieldTable<RGBMixer>& fields();

    // The nine mix sliders, rows red, green, blue.
    static std::span<const SliderField<RGBMixer>> mixKeyPaths();
    // monoRed, monoGreen, monoBlue; index = the output channel's raw value.
    static std::span<const SliderField<RGBMixer>> monoKeyPaths();
    // The output's row: its sliders fed from red, green and blue.
    static std::span<const SliderField<RGBMixer>> keyPaths(OutputGroup output);
    static const SliderField<RGBMixer>& keyPath(OutputGroup output, Source source);

    // The current value of one weight; writing stores it unclamped.
    double value(OutputGroup output, Source source) const;
    void setValue(OutputGroup output, Source source, double newValue);

    Row sliders(OutputGroup output) const;
    // Writes up to three values into the row in source order, each clamped to
    // its slider's bounds; missing values leave their sliders unchanged.
    void setSliders(std::span<const double> values, OutputGroup output);
    std::array<Row, 3> matrix() const;
    Row monoWeights() const;
    bool hasDefaultMix() const;

    bool autoNormalize(OutputGroup output) const;
    void setAutoNormalize(bool enabled, OutputGroup output);

    // The row changed so that it sums to 1, `keeping` unchanged and the two
    // others sharing the deficit by their absolute values (halves when both are 0).
    static Row normalized(Row row, Source keeping);
    void normalizeIfNeeded(OutputGroup output, Source editedSource);
    // Exchanges two output rows (clamped into the receiving sliders), their
    // mono weights and their auto-normalise flags.
    void swapOutputs(OutputGroup a, OutputGroup b);

    bool isModified() const;
    bool needsRender() const { return isMonochrome || !hasDefaultMix(); }
};

} // namespace velisto::payload

namespace velisto {

template <>
struct EnumTraits<payload::RGBMixer::OutputGroup> {
    using Raw = int;
    static std::span<const EnumEntry<payload::RGBMixer::OutputGroup, Raw>> entries();
};

template <>
struct EnumTraits<payload::RGBMixer::Source> {
    using Raw = int;
    static std::span<const EnumEntry<payload::RGBMixer::Source, Raw>> entries();
};

} // namespace velisto
