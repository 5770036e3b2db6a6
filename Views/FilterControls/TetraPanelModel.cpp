/*
 * Feeds the channel panel base class from one static table that describes each channel's record
 * fields, slider keys, texts and colours. rowsFor turns a table row into two slider rows bound to
 * the record, and chip turns the same row plus the current record into the map a chip is drawn
 * from. Both take the channel index, so the table order is also the chip order.
 */
#include "Views/FilterControls/TetraPanelModel.h"

#include "TuCommon/Localization.h"
#include "Views/FilterControls/ChannelChips.h"
#include "Views/FilterControls/FilterValueAdapters.h"

namespace velisto {
namespace {

using Tetra = payload::Tetra;
using K = AutoEditSliderType;
using N = NamedColor;

// Components run from 0 to 1. The casts match the float parameters of QColor::fromRgbF.
QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

// Everything that differs between channels. The member pointers name which two Tetra fields a
// channel edits, so rowsFor and chip need no switch over channels.
struct TetraChannel {
    const char* name;
    SliderConfig Tetra::*first;
    SliderConfig Tetra::*second;
    K firstKey;
    K secondKey;
    const char* chipText;
    const char* hintPair;
    N own;
    N firstTarget;
    N secondTarget;
    // The middle colour of each row's three-colour track.
    QColor firstMiddle;
    QColor secondMiddle;
};

// Magenta is drawn in the platform's pink.
const TetraChannel& channelRow(int channel) {
    // Built on the first call. The index must be 0 to 5, red first. A middle colour lies between
    // the ends of its track: cyan to green passes through (0, 1, 0.5), halfway between (0, 1, 1)
    // and (0, 1, 0).
    static const TetraChannel rows[] = {
        {"Red", &Tetra::rG, &Tetra::rB, K::tetraRedGreen, K::tetraRedBlue, "R->G/B", "Green and Blue", N::red,
         N::green, N::blue, namedColor(N::yellow), rgb(1, 0, 1)},
        {"Green", &Tetra::gR, &Tetra::gB, K::tetraGreenRed, K::tetraGreenBlue, "G->R/B", "Red and Blue",
         N::green, N::red, N::blue, namedColor(N::yellow), namedColor(N::cyan)},
        {"Blue", &Tetra::bR, &Tetra::bG, K::tetraBlueRed, K::tetraBlueGreen, "B->R/G", "Red and Green",
         N::blue, N::red, N::green, rgb(1, 0, 1), namedColor(N::cyan)},
        {"Cyan", &Tetra::cG, &Tetra::cB, K::tetraCyanGreen, K::tetraCyanBlue, "C->G/B", "Green and Blue",
         N::cyan, N::green, N::blue, rgb(0, 1, 0.5), rgb(0, 0.5, 1)},
        {"Magenta", &Tetra::mR, &Tetra::mB, K::tetraMagentaRed, K::tetraMagentaBlue, "M->R/B", "Red and Blue",
         N::pink, N::red, N::blue, rgb(1, 0, 0.5), rgb(0.5, 0, 1)},
        {"Yellow", &Tetra::yR, &Tetra::yG, K::tetraYellowRed, K::tetraYellowGreen, "Y->R/G", "Red and Green",
         N::yellow, N::red, N::green, rgb(1, 0.5, 0), rgb(0.5, 1, 0)},
    };
    return rows[channel];
}

// Narrows the record's binding twice, first to its Tetra payload and then to one slider of it.
Binding<SliderConfig> fieldBinding(const FilterBinding& filter, SliderConfig Tetra::*field) {
    return lens(caseAdapter<Tetra>(filter), field);
}

} // namespace

// Built from the untranslated name, so it does not depend on the language: channel 3, row 1 gives
// "Cyan-second".
QString TetraPanelModel::rowIdentity(int channel, int row) {
    return QString::fromUtf8(channelRow(channel).name) + (row == 0 ? "-first" : "-second");
}

// Has to equal the number of rows in channelRow's table, which is indexed without a check.
int TetraPanelModel::channelCount() const {
    return 6;
}

// The lambdas capture the member pointer by value and receive the binding when called. For channel
// 0 the first row edits rG on a track from red through yellow to green.
std::vector<ChannelPanelModel::RowSpec> TetraPanelModel::rowsFor(int channel) const {
    const TetraChannel& c = channelRow(channel);
    return {
        {[field = c.first](const FilterBinding& f) { return fieldBinding(f, field); },
         c.firstKey,
         {namedColor(c.own), c.firstMiddle, namedColor(c.firstTarget)}},
        {[field = c.second](const FilterBinding& f) { return fieldBinding(f, field); },
         c.secondKey,
         {namedColor(c.own), c.secondMiddle, namedColor(c.secondTarget)}},
    };
}

QVariantMap TetraPanelModel::chip(int channel, const FilterSliderConfig& record) const {
    const TetraChannel& c = channelRow(channel);
    const Tetra tetra = payloadOrFallback<Tetra>(record);
    const bool selected = channel == selectedChannel();
    // One moved slider is enough: the chip counts as edited unless both fields are at their
    // defaults.
    const bool edited = !((tetra.*c.first).isDefault() && (tetra.*c.second).isDefault());
    const ChipRing ring = tetraRing(selected, edited, namedColor(c.own));
    const QColor own = namedColor(c.own);
    return {
        {"name", QString::fromUtf8(c.name)},
        {"text", QString::fromStdString(localized(c.chipText))},
        {"accessibleName",
         QString::fromStdString(fillPlaceholders(localized("%@ channel"), {localized(c.name)}))},
        {"accessibleHint",
         QString::fromStdString(fillPlaceholders(localized("Adjusts %@"), {localized(c.hintPair)}))},
        {"gradient", QVariantList{own, own, namedColor(c.firstTarget), namedColor(c.secondTarget)}},
        {"ringColor", ring.color},
        {"ringWidth", ring.width},
        {"selected", selected},
        {"edited", edited},
    };
}

} // namespace velisto
