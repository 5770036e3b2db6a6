/*
 * Drives the saturation-by-channel panel from one constant table, in which a channel's index
 * selects the record field, the slider key and the swatch colour together. The rows and the chips
 * both look up that table, so its order fixes what each channel index means. Nothing is written to
 * the record here: rows hand out bindings that do so, and chips are computed from the record
 * passed in.
 */
#include "Views/FilterSliders/DesatchPanelModel.h"

#include "Views/FilterControls/ChannelChips.h"
#include "Views/FilterControls/FilterValueAdapters.h"

namespace velisto {
namespace {

using Desatch = payload::Desatch;
using K = AutoEditSliderType;

struct DesatchChannel {
    SliderConfig Desatch::*field;
    K key;
    NamedColor swatch;
};

// Magenta is drawn in the platform's pink.
constexpr DesatchChannel channels[] = {
    {&Desatch::red, K::desatchRed, NamedColor::red},
    {&Desatch::green, K::desatchGreen, NamedColor::green},
    {&Desatch::blue, K::desatchBlue, NamedColor::blue},
    {&Desatch::cyan, K::desatchCyan, NamedColor::cyan},
    {&Desatch::magenta, K::desatchMagenta, NamedColor::pink},
    {&Desatch::yellow, K::desatchYellow, NamedColor::yellow},
};

} // namespace

int DesatchPanelModel::channelCount() const {
    return static_cast<int>(std::size(channels));
}

std::vector<ChannelPanelModel::RowSpec> DesatchPanelModel::rowsFor(int channel) const {
    // The index is not checked, so it must lie between 0 and channelCount() - 1, here 0 to 5.
    const DesatchChannel& c = channels[channel];
    // The first row captures the member pointer by value, so its binding function does not depend
    // on the local reference.
    return {
        {[field = c.field](const FilterBinding& f) { return lens(caseAdapter<Desatch>(f), field); },
         c.key,
         {}},
        {[](const FilterBinding& f) { return lens(caseAdapter<Desatch>(f), &Desatch::global); },
         K::desatchGlobal,
         {}},
    };
}

QVariantMap DesatchPanelModel::chip(int channel, const FilterSliderConfig& record) const {
    const DesatchChannel& c = channels[channel];
    const SliderConfig slider = payloadOrFallback<Desatch>(record).*c.field;
    const bool selected = channel == selectedChannel();
    const bool modified = !slider.isDefault();
    const QColor swatch = namedColor(c.swatch);
    // The same amount tints the swatch and is reported as the chip's saturation, so the two cannot
    // disagree.
    const double amount = swatchSaturation(slider.currentValue);
    const ChipRing ring = desatchRing(selected, modified, swatch);
    return {
        {"name", QString::fromStdString(title(slider.type))},
        {"swatch", saturated(swatch, amount)},
        {"saturation", amount},
        {"ringColor", ring.color},
        {"ringWidth", ring.width},
        {"selected", selected},
        {"modified", modified},
    };
}

} // namespace velisto
