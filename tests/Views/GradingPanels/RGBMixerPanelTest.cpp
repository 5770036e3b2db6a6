#include "Views/GradingPanels/RGBMixerPanel.h"
#include "GradingTools/Store/EditorFilters.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/RGBMixerPanelModel.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Mixer = payload::RGBMixer;
using O = MixerOutput;
using S = MixerSource;
using Control = RGBMixerEditor::Control;
constexpr auto changed = ResolveWheelDragPhase::changed;
constexpr auto ended = ResolveWheelDragPhase::ended;

struct Harness {
    Mixer value;
    int writes = 0;
    std::vector<bool> edits;
    RGBMixerEditor editor{Binding<Mixer>{[this] { return value; },
                                         [this](const Mixer& written) {
                                             value = written;
                                             ++writes;
                                         }},
                          [this](bool editing) { edits.push_back(editing); }};
};

TEST(RGBMixerPanel, FaderAndFieldDrags) {
    Harness h;
    // 51 points up from 0 is 2, the upper bound; further stays there; back
    // down from the same baseline.
    h.editor.drag(O::red, S::green, Control::fader, mixerFaderDelta(-51), changed);
    EXPECT_NEAR(h.value.value(O::red, S::green), 2, 1e-12);
    h.editor.drag(O::red, S::green, Control::fader, mixerFaderDelta(-90), changed);
    EXPECT_NEAR(h.value.value(O::red, S::green), 2, 1e-12);
    h.editor.drag(O::red, S::green, Control::fader, mixerFaderDelta(-25.5), changed);
    EXPECT_NEAR(h.value.value(O::red, S::green), 1, 1e-12);
    h.editor.drag(O::red, S::green, Control::fader, 0, ended);
    EXPECT_EQ(h.edits, (std::vector<bool>{true, true, true, false}));
    // A field 250 points right adds 1.
    h.editor.drag(O::blue, S::blue, Control::field, mixerFieldDelta(250), changed);
    h.editor.drag(O::blue, S::blue, Control::field, 0, ended);
    EXPECT_NEAR(h.value.value(O::blue, S::blue), 2, 1e-12);
}

TEST(RGBMixerPanel, TwoDragsAtOnceKeepTheirOwnBaselines) {
    Harness h;
    h.editor.drag(O::red, S::red, Control::fader, 0, changed);
    h.editor.drag(O::green, S::red, Control::field, 0, changed);
    h.editor.drag(O::red, S::red, Control::fader, -0.5, changed);
    h.editor.drag(O::green, S::red, Control::field, 0.25, changed);
    EXPECT_NEAR(h.value.value(O::red, S::red), 0.5, 1e-12);
    EXPECT_NEAR(h.value.value(O::green, S::red), 0.25, 1e-12);
}

TEST(RGBMixerPanel, AutoNormaliseCases) {
    struct Case {
        Mixer::Row start;
        S dragged;
        double to;
        Mixer::Row expected;
    };
    for (const Case& c :
         {Case{{1, 0, 0}, S::green, 0.5, {0.5, 0.5, 0}}, Case{{0.2, 0, 0}, S::red, 0.2, {0.2, 0.4, 0.4}},
          Case{{1, 0, 0}, S::red, 1.6, {1.6, -0.3, -0.3}}}) {
        Harness h;
        h.value.setSliders(c.start, O::red);
        h.value.setAutoNormalize(true, O::red);
        const double baseline = c.start[static_cast<std::size_t>(c.dragged)];
        h.editor.drag(O::red, c.dragged, Control::field, c.to - baseline, changed);
        const Mixer::Row row = h.value.sliders(O::red);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(row[i], c.expected[i], 1e-12) << i;
    }
    // A tap on a fader rewrites the group, normalised: true then false.
    Harness h;
    h.value.setSliders(Mixer::Row{1, 0.5, 0}, O::green);
    h.value.setAutoNormalize(true, O::green);
    h.editor.drag(O::green, S::green, Control::fader, 0, changed);
    h.editor.drag(O::green, S::green, Control::fader, 0, ended);
    EXPECT_NEAR(h.value.value(O::green, S::red), 0.5, 1e-12);
    EXPECT_EQ(h.edits, (std::vector<bool>{true, false}));
}

TEST(RGBMixerPanel, CellRulesResetsSwapAndSwitches) {
    Harness h;
    EXPECT_TRUE(isMixerCellActive(h.value, O::red, S::green));
    EXPECT_FALSE(isMixerOutputModified(h.value, O::red));
    h.value.setValue(O::red, S::green, 0.3);
    h.value.monoRed.currentValue = 0.5;
    EXPECT_TRUE(isMixerOutputModified(h.value, O::red));

    // Colour mode: the reset restores the gains, not the weight.
    h.editor.reset(O::red);
    EXPECT_EQ(h.value.sliders(O::red), (Mixer::Row{1, 0, 0}));
    EXPECT_DOUBLE_EQ(h.value.monoRed.currentValue, 0.5);
    EXPECT_EQ(h.edits, (std::vector<bool>{false}));
    h.editor.reset(O::red); // unmodified: still written and reported
    EXPECT_EQ(h.writes, 2);

    // Monochrome: the diagonal edits the weight; cross cells are inert.
    h.edits.clear();
    h.editor.setMonochrome(true);
    h.editor.setMonochrome(true); // no change: nothing
    EXPECT_EQ(h.edits, (std::vector<bool>{false}));
    EXPECT_FALSE(isMixerCellActive(h.value, O::red, S::green));
    EXPECT_EQ(&mixerCellSlider(h.value, O::red, S::red), &h.value.monoRed);
    h.value.setValue(O::red, S::green, 0.3);
    h.editor.drag(O::red, S::red, Control::field, 0.1, changed);
    EXPECT_NEAR(h.value.monoRed.currentValue, 0.6, 1e-12);
    h.editor.drag(O::red, S::green, Control::field, 0.1, changed);
    EXPECT_NEAR(h.value.value(O::red, S::green), 0.3, 1e-12);
    h.editor.reset(O::red);
    EXPECT_NEAR(h.value.monoRed.currentValue, 0.2126, 1e-12);
    EXPECT_NEAR(h.value.value(O::red, S::green), 0.3, 1e-12);

    // Swap exchanges two outputs' rows.
    h.editor.setMonochrome(false);
    h.editor.swap(O::red, O::green);
    EXPECT_EQ(h.value.sliders(O::green), (Mixer::Row{1, 0.3, 0}));
    EXPECT_EQ(h.value.sliders(O::red), (Mixer::Row{0, 1, 0}));
    h.edits.clear();
    h.editor.setPreservesLuminance(false);
    EXPECT_FALSE(h.value.preservesLuminance);
    EXPECT_EQ(h.edits, (std::vector<bool>{false}));
}

TEST(RGBMixerPanel, FaderGeometry) {
    const ClosedRange bounds{-2, 2};
    EXPECT_DOUBLE_EQ(mixerKnobTop(2, bounds, 102), 2);
    EXPECT_DOUBLE_EQ(mixerKnobTop(-2, bounds, 102), 92);
    EXPECT_DOUBLE_EQ(mixerKnobTop(0, bounds, 102), 47);
    EXPECT_DOUBLE_EQ(mixerKnobTop(9, bounds, 102), 2);
    EXPECT_DOUBLE_EQ(mixerKnobTop(1, ClosedRange{1, 1}, 102), 47); // no extent: the middle
}

TEST(RGBMixerPanel, OutsideSwitchChangesReportNothing) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::rgbMixer);
    std::vector<bool> edits;
    FilterPanelContext context;
    context.filter = {[&] { return record; }, [&](const FilterSliderConfig& value) { record = value; }};
    context.onEdit = [&](bool editing) { edits.push_back(editing); };
    {
        RGBMixerPanelModel panel;
        panel.setContext(context);
        ASSERT_EQ(panel.cells().size(), 9);
        EXPECT_EQ(panel.cells()[0].toMap()["text"].toString(), "1.00");
        auto value = payloadOrFallback<Mixer>(record);
        value.isMonochrome = true;
        value.preservesLuminance = false;
        record = withPayload<Mixer>(record, value); // an undo
        panel.refresh();
        EXPECT_TRUE(panel.isMonochrome());
        EXPECT_EQ(panel.cells()[0].toMap()["text"].toString(), "0.21");
        EXPECT_FALSE(panel.cells()[1].toMap()["active"].toBool());
        EXPECT_TRUE(edits.empty());
        panel.swap(0, 1); // disabled in monochrome mode
        EXPECT_EQ(payloadOrFallback<Mixer>(record), value);
    }
    setMainDispatcher(nullptr);
}

} // namespace
} // namespace velisto
