/*
 * Tests an editor of a hue, saturation and luminance range through a record that the test itself
 * owns. The editor reads and writes that record through a getter and a setter, so a test can
 * change a field directly, act on the editor and then read the same fields back. The setter and
 * the editing callback append to one shared log, which is how the tests check that a reset writes
 * first and reports the end of editing afterwards. Windows on the hue circle may run past 0 or 1,
 * while the stored centre is wrapped.
 */
#include "Views/MaskEditing/HSLQualifierEditor.h"
#include "TuCommon/AppSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {

namespace {

using Tab = HSLQualifierEditor::Tab;

// A record held by the test, with every write and editing report logged in
// the order they happen.
struct Host {
    LuminanceRangeMaskData record;
    bool picking = false;
    std::vector<std::string> log;
    // The callbacks capture this, so a Host has to stay where it was built. The editor is declared
    // last because its callbacks use the members above, which are therefore built before it and
    // destroyed after it.
    HSLQualifierEditor editor{{[this] { return record; },
                               [this](const LuminanceRangeMaskData& d) {
                                   record = d;
                                   log.push_back("write");
                               }},
                              {[this] { return picking; }, [this](const bool& p) { picking = p; }}};

    Host() {
        editor.onEditingChanged = [this](bool e) { log.push_back(e ? "editing" : "done"); };
    }
    // The result of the lookup is dereferenced unchecked, so the key must name an existing slider.
    const HSLQualifierEditor::SliderSpec& spec(std::string_view key) {
        return *HSLQualifierEditor::slider(key);
    }
};

} // namespace

TEST(HSLQualifierEditor, DefaultTabForEveryFlagCombination) {
    // Bit 0 is hue, bit 1 saturation, bit 2 luminance. For example 6 (saturation and luminance)
    // expects the saturation tab, and 0, with nothing enabled, falls back to hue.
    for (int flags = 0; flags < 8; ++flags) {
        LuminanceRangeMaskData d;
        d.hueEnabled = flags & 1;
        d.satEnabled = flags & 2;
        d.lumEnabled = flags & 4;
        const Tab expected = d.hueEnabled   ? Tab::hue
                             : d.satEnabled ? Tab::saturation
                             : d.lumEnabled ? Tab::luminance
                                            : Tab::hue;
        EXPECT_EQ(HSLQualifierEditor::defaultTab(d), expected) << flags;
    }

    Host h;
    h.record.hueEnabled = false;
    h.editor.appear();
    EXPECT_EQ(h.editor.currentTab(), Tab::saturation);
    h.record.hueEnabled = true;
    EXPECT_EQ(h.editor.currentTab(), Tab::saturation) << "fixed at the first showing";
    h.editor.selectTab(Tab::refine);
    EXPECT_EQ(h.editor.currentTab(), Tab::refine);
}

TEST(HSLQualifierEditor, HueWindowWritesWidthThenWrappedCentre) {
    struct Case {
        double low, high, center, width;
    };
    // The third window is 1.6 wide and is cut to 1.0 around its midpoint 0.6. The fourth is 0.005
    // wide and is widened to 0.01 without moving its midpoint 0.5025.
    const std::vector<Case> cases{
        {0.85, 1.25, 0.05, 0.4},    // midpoint 1.05
        {-0.3, 0.1, 0.9, 0.4},      // midpoint −0.1
        {-0.2, 1.4, 0.6, 1.0},      // wider than the circle
        {0.5, 0.505, 0.5025, 0.01}, // narrower than 0.01
    };
    for (const Case& c : cases) {
        Host h;
        h.editor.setHueWindow(c.low, c.high);
        EXPECT_NEAR(h.record.hueCenter, c.center, 1e-9) << c.low;
        EXPECT_NEAR(h.record.hueWidth, c.width, 1e-9) << c.low;
    }

    Host h;
    // 0.1 minus half of 0.4 gives -0.1: the window is handed out unwrapped, so low stays below
    // high.
    h.record.hueCenter = 0.1;
    h.record.hueWidth = 0.4;
    EXPECT_NEAR(h.editor.hueWindow().low, -0.1, 1e-12);
    EXPECT_NEAR(h.editor.hueWindow().high, 0.3, 1e-12);
    h.editor.setValue(h.spec("hueWidth"), 0.001);
    EXPECT_DOUBLE_EQ(h.record.hueWidth, 0.01) << "the Width slider stops at 0.01";
}

TEST(HSLQualifierEditor, HueDragAcrossTheTrackEndWraps) {
    Host h;
    h.record.hueCenter = 0.9;
    h.record.hueWidth = 0.2;
    QualifierRangeSlider* slider = h.editor.rangeSlider(Tab::hue);
    ASSERT_TRUE(slider);
    // The distances are totals since the drag began, not steps. The last one moves the centre by
    // 15/100, from 0.9 to 1.05, which is stored as 0.05; adding up the three would give 0.2.
    for (double dx : {5.0, 10.0, 15.0})
        slider->windowDragChanged(dx, 100);
    slider->dragEnded();
    EXPECT_NEAR(h.record.hueCenter, 0.05, 1e-9);
    EXPECT_NEAR(h.record.hueWidth, 0.2, 1e-9);
    EXPECT_EQ(h.log.back(), "done");
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "done"), 1);
    const auto segments = h.editor.rangeSlider(Tab::hue)->segments();
    EXPECT_EQ(segments.size(), 2u) << "the window runs over the end";
}

TEST(HSLQualifierEditor, ResetsTouchOnlyTheirFields) {
    Host h;
    h.record.isInverted = true;
    const std::string id = h.record.id;
    h.record.preFilter = 0.4;
    h.record.inOutRatio = -0.5;
    h.record.hueWidth = 0.3;
    h.record.satLow = 0.2;
    h.editor.selectTab(Tab::refine);
    h.editor.resetCurrentTab();
    EXPECT_EQ(h.record.preFilter, 0);
    EXPECT_EQ(h.record.inOutRatio, 0);
    EXPECT_EQ(h.record.hueWidth, 0.3);
    EXPECT_EQ(h.record.satLow, 0.2);
    EXPECT_EQ(h.record.id, id);
    EXPECT_TRUE(h.record.isInverted);
    // The assignments above bypass the setter, so the log holds just what the reset did: both
    // refine fields went out in a single write.
    EXPECT_EQ(h.log, (std::vector<std::string>{"write", "done"})) << "one done, after the write";

    h.record.hueEnabled = false;
    h.record.hueSoft = 0.1;
    h.editor.selectTab(Tab::hue);
    h.editor.resetCurrentTab();
    EXPECT_TRUE(h.record.hueEnabled) << "the hue reset switches hue on";
    EXPECT_EQ(h.record.hueWidth, 1.0);
    EXPECT_EQ(h.record.hueSoft, 0.02);

    h.record.hueCenter = 0.2;
    h.record.hueWidth = 0.3;
    h.record.hueSoft = 0.1;
    h.log.clear();
    h.editor.rangeSlider(Tab::hue)->doubleTapped();
    EXPECT_EQ(h.record.hueCenter, 0.5);
    EXPECT_EQ(h.record.hueWidth, 1.0);
    EXPECT_EQ(h.record.hueSoft, 0.1) << "the range reset keeps the softness";
    EXPECT_EQ(h.log, (std::vector<std::string>{"write", "done"}));

    h.log.clear();
    // Switching a tab off counts as a finished edit too, so with the two slider resets below the
    // log ends up with three write and done pairs.
    h.editor.setEnabled(Tab::luminance, false);
    EXPECT_FALSE(h.record.lumEnabled);
    h.record.blur = 0.7;
    h.record.feather = 0.3;
    h.editor.resetSlider(h.spec("blur"));
    h.editor.resetSlider(h.spec("feather"));
    EXPECT_EQ(h.record.blur, 0);
    EXPECT_EQ(h.record.feather, 0.05);
    EXPECT_EQ(h.log, (std::vector<std::string>{"write", "done", "write", "done", "write", "done"}));
    EXPECT_FALSE(h.picking) << "the panel never touches the picking flag";
}

TEST(HSLQualifierEditor, ValueTextsAndMatteSwitch) {
    using E = HSLQualifierEditor;
    // Hue softness is shown in whole degrees: 0.02 of 360 is 7.2, shown as 7. The other two are
    // shown in hundredths.
    EXPECT_EQ(E::valueText(*E::slider("hueSoft"), 0.02), "7\u00b0");
    EXPECT_EQ(E::valueText(*E::slider("hueCenter"), 0.5), "50");
    EXPECT_EQ(E::valueText(*E::slider("inOutRatio"), -0.25), "-25");

    {
        Host h;
        EXPECT_TRUE(h.editor.showsMatteWhileEditing());
        std::vector<bool> reports;
        h.editor.onShowMatteWhileEditingChanged = [&](bool s) { reports.push_back(s); };
        h.editor.setShowsMatteWhileEditing(false);
        EXPECT_EQ(reports, std::vector<bool>{false});
    }
    EXPECT_FALSE(AppSettings::qualifierShowsMatteWhileEditing().value());
    Host next;
    EXPECT_FALSE(next.editor.showsMatteWhileEditing()) << "the next editor starts off";
    // The setting outlives the editors, so it is put back to the value that the first check of
    // this test expects.
    AppSettings::qualifierShowsMatteWhileEditing().setValue(true);
}

} // namespace velisto
