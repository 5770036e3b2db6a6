#include "Views/GradingPanels/PrimariesWheels.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/PrimariesWheelsPanelModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using K = PrimariesWheelKind;
using P = payload::PrimariesWheels;
constexpr auto changed = ResolveWheelDragPhase::changed;
constexpr auto ended = ResolveWheelDragPhase::ended;

// The editor over a value held by the test, counting writes and reports.
struct Harness {
    P value;
    int writes = 0;
    std::vector<bool> edits;
    PrimariesWheelsEditor editor{Binding<P>{[this] { return value; },
                                            [this](const P& written) {
                                                value = written;
                                                ++writes;
                                            }},
                                 [this](bool editing) { edits.push_back(editing); }};
    std::array<double, 3> rgb(K kind) const {
        const auto channels = primariesChannels(kind);
        return {(value.*channels[0]).currentValue, (value.*channels[1]).currentValue,
                (value.*channels[2]).currentValue};
    }
};

TEST(PrimariesWheels, KindsRecordsAndTitles) {
    EXPECT_EQ(primariesWheelKind("gain"), K::gain);
    EXPECT_EQ(primariesWheelKind("Gain"), std::nullopt);
    EXPECT_EQ(rawValue(K::offset), "offset");
    EXPECT_EQ(primariesWheelTitle(K::lift), "Lift");
    EXPECT_EQ(channelKeyPaths(K::gamma),
              (std::vector<PrimariesRecord>{&P::gammaR, &P::gammaG, &P::gammaB, &P::masterGamma}));
    EXPECT_EQ(channelKeyPaths(K::offset),
              (std::vector<PrimariesRecord>{&P::offsetR, &P::offsetG, &P::offsetB}));
    P value;
    for (const K kind : kPrimariesWheelKinds) {
        EXPECT_FALSE(isModified(value, kind));
        EXPECT_EQ(knobPosition(value, kind), (KnobPosition{0, 0}));
        EXPECT_DOUBLE_EQ(dialPatternOffset(value, kind), 0);
    }
    value.masterGain.currentValue = 2;
    EXPECT_TRUE(isModified(value, K::gain));
    EXPECT_FALSE(isModified(value, K::lift));
}

// One table per wheel: the same gestures, the wheel's own sensitivities.
TEST(PrimariesWheels, DragsPerWheel) {
    struct Case {
        K kind;
        double blueAfterDx1;
        double ringUp100;
        double masterField100;
    };
    for (const Case& c : {Case{K::lift, 0.18556, 0.12, 0.06}, Case{K::gamma, 0.18556, 0.12, 0.06},
                          Case{K::gain, 0.60307, 0.4, 0.2}, Case{K::offset, 18.556, 12, 6}}) {
        SCOPED_TRACE(std::string(rawValue(c.kind)));
        Harness h;
        h.editor.selectWheel(c.kind);
        const auto rest = h.rgb(c.kind);
        // A wheel drag of one inner radius to the right: blue up, green down
        // by the luma balance, red unchanged; the knob at the right edge.
        h.editor.wheelDrag(0.5, 0, changed);
        h.editor.wheelDrag(1, 0, changed);
        h.editor.wheelDrag(0, 0, ended);
        EXPECT_NEAR(h.rgb(c.kind)[2] - rest[2], c.blueAfterDx1, 1e-9);
        EXPECT_NEAR(h.rgb(c.kind)[1] - rest[1], -double(kRec709Luma[2]) * c.blueAfterDx1 / kRec709Luma[1], 1e-9);
        EXPECT_DOUBLE_EQ(h.rgb(c.kind)[0], rest[0]);
        const KnobPosition knob = knobPosition(h.value, c.kind);
        EXPECT_NEAR(knob.x, 1, 1e-9);
        EXPECT_NEAR(knob.y, 0, 1e-9);
        EXPECT_EQ(h.writes, 2) << "one record write per event";
        EXPECT_EQ(h.edits, (std::vector<bool>{true, true, false}));

        // The ring 100 points up moves R, G, B and the master together.
        h.editor.fullReset();
        const PrimariesRecord master = primariesMaster(c.kind);
        const double masterRest = master ? (h.value.*master).currentValue : 0;
        h.edits.clear();
        h.editor.ringDrag(50, changed);
        h.editor.ringDrag(100, changed);
        h.editor.ringDrag(100, ended);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(h.rgb(c.kind)[i] - rest[i], c.ringUp100, 1e-9);
        if (master)
            EXPECT_NEAR((h.value.*master).currentValue - masterRest, c.ringUp100, 1e-9);
        EXPECT_NEAR(dialPatternOffset(h.value, c.kind), 100, 1e-6) << "the ribs move as far as dragged";
        EXPECT_EQ(h.edits, (std::vector<bool>{true, true, false}));

        // The master field: the master alone, or (offset) all three channels.
        h.editor.fullReset();
        h.editor.masterFieldDrag(0, changed);
        h.editor.masterFieldDrag(100, changed);
        h.editor.masterFieldDrag(100, ended);
        EXPECT_NEAR(masterDisplayValue(h.value, c.kind) - (master ? masterRest : rest[0]), c.masterField100,
                    1e-9);
        if (master)
            EXPECT_EQ(h.rgb(c.kind), rest);
    }
}

TEST(PrimariesWheels, AClampedChannelWhileTheOthersFollowTheUnclampedDeltas) {
    Harness h;
    h.value.liftB.currentValue = 0.9;
    h.editor.wheelDrag(1, 0, changed); // blue would reach 1.08556
    EXPECT_DOUBLE_EQ(h.value.liftB.currentValue, 1);
    EXPECT_NEAR(h.value.liftG.currentValue, -double(kRec709Luma[2]) * 0.18556 / kRec709Luma[1], 1e-12);
    // Gain's lower bound 0.01: a big drag down-left never goes below it.
    h.editor.wheelDrag(0, 0, ended);
    h.editor.selectWheel(K::gain);
    h.editor.wheelDrag(-10, 0, changed);
    EXPECT_DOUBLE_EQ(h.value.gainB.currentValue, 0.01);
    EXPECT_GT(h.value.gainG.currentValue, 1);
}

TEST(PrimariesWheels, ReadoutsAndRingProgress) {
    P value;
    value.offsetR.currentValue = 30;
    value.offsetG.currentValue = 31;
    value.offsetB.currentValue = 32;
    EXPECT_EQ(fieldTexts(value, K::offset), (std::array<std::string, 4>{"31.0", "30.0", "31.0", "32.0"}));
    EXPECT_NEAR(ringProgress(value, K::offset), (31.0 + 175) / 400, 1e-12);
    EXPECT_NEAR(dialPatternOffset(value, K::offset), 6 / 0.12, 1e-9);
    value.masterGain.currentValue = 8.005;
    EXPECT_EQ(fieldTexts(value, K::gain)[1], "1.00");
    EXPECT_NEAR(ringProgress(value, K::gain), (8.005 - 0.01) / 15.99, 1e-12);
    EXPECT_NEAR(ringProgress(P{}, K::lift), 0.5, 1e-12);
    // All three channels up by the same amount: the knob stays centred.
    value.gammaR.currentValue = value.gammaG.currentValue = value.gammaB.currentValue = 0.3;
    EXPECT_NEAR(knobPosition(value, K::gamma).x, 0, 1e-12);
    EXPECT_NEAR(knobPosition(value, K::gamma).y, 0, 1e-12);
}

TEST(PrimariesWheels, AWheelSwitchMidDragWritesNothingIntoTheOtherWheel) {
    Harness h;
    h.editor.wheelDrag(0, -1, changed); // red up on lift
    h.editor.channelFieldDrag(1, 50, changed);
    const P afterLift = h.value;
    h.edits.clear();
    EXPECT_TRUE(h.editor.selectWheel(K::gain));
    EXPECT_FALSE(h.editor.selectWheel(K::gain));
    EXPECT_EQ(h.edits, (std::vector<bool>{false})) << "the drags end once";
    h.editor.wheelDrag(0, -2, changed);
    h.editor.channelFieldDrag(1, 80, changed);
    h.editor.wheelDrag(0, 0, ended);
    h.editor.channelFieldDrag(1, 80, ended);
    EXPECT_EQ(h.value, afterLift);
    EXPECT_EQ(h.edits, (std::vector<bool>{false}));
    // The next drag on gain starts afresh from gain's values.
    h.editor.masterFieldDrag(0, changed);
    h.editor.masterFieldDrag(50, changed);
    h.editor.masterFieldDrag(50, ended);
    EXPECT_NEAR(h.value.masterGain.currentValue, 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(h.value.gainR.currentValue, 1);
}

TEST(PrimariesWheels, KeyedDragsAndResets) {
    Harness h;
    // Master and channel fields at once keep their own start values.
    h.editor.masterFieldDrag(0, changed);
    h.editor.channelFieldDrag(0, 0, changed);
    h.editor.masterFieldDrag(100, changed);
    h.editor.channelFieldDrag(0, 100, changed);
    EXPECT_NEAR(h.value.masterLift.currentValue, 0.06, 1e-12);
    EXPECT_NEAR(h.value.liftR.currentValue, 0.06, 1e-12);
    h.editor.masterFieldDrag(100, ended);
    h.editor.channelFieldDrag(0, 100, ended);
    // A second drag starts from where the first left off.
    h.editor.channelFieldDrag(0, 100, changed);
    h.editor.channelFieldDrag(0, 100, ended);
    EXPECT_NEAR(h.value.liftR.currentValue, 0.12, 1e-12);

    for (const K kind : kPrimariesWheelKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        h.editor.selectWheel(kind);
        h.editor.ringDrag(40, changed);
        h.editor.ringDrag(40, ended);
        h.editor.wheelDrag(0.3, 0.2, changed);
        h.editor.wheelDrag(0, 0, ended);
        const PrimariesRecord master = primariesMaster(kind);
        const double masterBefore = master ? (h.value.*master).currentValue : 0;
        // The wheel's double tap: R, G, B only.
        h.writes = 0;
        h.edits.clear();
        h.editor.wheelReset();
        for (const PrimariesRecord channel : primariesChannels(kind))
            EXPECT_TRUE((h.value.*channel).isDefault());
        if (master)
            EXPECT_DOUBLE_EQ((h.value.*master).currentValue, masterBefore);
        // The full reset: one write, one report.
        h.editor.ringDrag(40, changed);
        h.editor.ringDrag(40, ended);
        h.writes = 0;
        h.edits.clear();
        h.editor.fullReset();
        EXPECT_FALSE(isModified(h.value, kind));
        EXPECT_EQ(h.writes, 1);
        EXPECT_EQ(h.edits, (std::vector<bool>{false}));
    }
    EXPECT_FALSE(h.value.lumMix.currentValue != h.value.lumMix.defaultValue);
}

TEST(PrimariesWheelsPanel, ReadsTheRecordAndFollowsTheSubject) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::primariesWheels);
    std::vector<bool> edits;
    FilterPanelContext context;
    context.filter = {[&] { return record; }, [&](const FilterSliderConfig& value) { record = value; }};
    context.onEdit = [&](bool editing) { edits.push_back(editing); };
    {
        PrimariesWheelsPanelModel panel;
        panel.setContext(context);
        EXPECT_EQ(panel.selectedWheel(), 0);
        EXPECT_EQ(panel.wheelTitles(), (QStringList{"Lift", "Gamma", "Gain", "Offset"}));
        EXPECT_EQ(panel.fieldTexts(), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
        EXPECT_FALSE(panel.isSelectedModified());

        QSignalSpy changedSpy(&panel, &PrimariesWheelsPanelModel::changed);
        primariesWheelSubject().send(K::gain);
        EXPECT_EQ(panel.selectedWheel(), 2);
        EXPECT_EQ(changedSpy.count(), 1);
        primariesWheelSubject().send(K::gain);
        EXPECT_EQ(changedSpy.count(), 1) << "the shown wheel again: nothing";
        EXPECT_EQ(panel.fieldTexts(), (QStringList{"1.00", "1.00", "1.00", "1.00"}));
        EXPECT_TRUE(edits.empty()) << "a selection writes and reports nothing";

        panel.ringDrag(100, false);
        panel.ringDrag(100, true);
        EXPECT_EQ(panel.fieldTexts(), (QStringList{"1.40", "1.40", "1.40", "1.40"}));
        EXPECT_TRUE(panel.isSelectedModified());
        EXPECT_EQ(panel.modifiedWheels(), (QVariantList{false, false, true, false}));
        EXPECT_EQ(edits, (std::vector<bool>{true, false}));
        EXPECT_NEAR(payloadOrFallback<P>(record).masterGain.currentValue, 1.4, 1e-12);

        // An outside change (undo) shows at the next refresh.
        record = withPayload<P>(record, P{});
        panel.refresh();
        EXPECT_EQ(panel.fieldTexts(), (QStringList{"1.00", "1.00", "1.00", "1.00"}));
    }
    setMainDispatcher(nullptr);
}

} // namespace
} // namespace velisto
