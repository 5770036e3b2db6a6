/*
 * Drives the tone-curve panel model, the presets menu and the preset table without QML. The filter
 * record lives in a plain variable behind a binding: the getter hands it out, and the setter
 * replaces it and counts the write, so a test can tell the panel's own writes from changes it
 * makes to the record directly. After such a direct change the panel has to be refreshed. No test
 * here runs the manual dispatcher, so the checks cover what happens inside the calls themselves.
 */
#include "GradingTools/Store/EditorFilters.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/ToneCurvePanelModel.h"
#include "Views/GradingPanels/ToneCurvePresets.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using CurveType = payload::ToneCurves::CurveType;
const std::vector<double> kIdentity{0, 0.25, 0.5, 0.75, 1};

// A tone-curve record held by the test, written through the panel's binding.
class ToneCurvePanel : public ::testing::Test {
protected:
    void SetUp() override {
        setMainDispatcher(dispatcher);
        context.filter = {[this] { return record; },
                          [this](const FilterSliderConfig& value) {
                              record = value;
                              ++writes;
                          }};
        context.onEdit = [this](bool editing) { edits.push_back(editing); };
        context.type = EditorFilterTypes::toneCurves;
        context.group = SliderGroup::toneCurves;
        panel.setContext(context);
    }
    void TearDown() override { setMainDispatcher(nullptr); }
    payload::ToneCurves curves() const { return payloadOrFallback<payload::ToneCurves>(record); }
    // Bypasses the binding, so `writes` stays as it is, and refresh() is what makes the panel read
    // the record again.
    void store(const payload::ToneCurves& value) {
        record = withPayload<payload::ToneCurves>(record, value);
        panel.refresh();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const QString& text : panel.pointTexts())
            out.push_back(text.toStdString());
        return out;
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::toneCurves);
    int writes = 0;
    std::vector<bool> edits;
    FilterPanelContext context;
    // Declared last so that it is destroyed first: its context's callbacks capture the fixture and
    // touch `record`, `writes` and `edits`.
    ToneCurvePanelModel panel;
};

TEST(CurvePresets, TableTitlesAndApplying) {
    ASSERT_EQ(curvePresets().size(), 10u);
    EXPECT_EQ(curvePresets().front().title, "Linear (Reset)");
    EXPECT_EQ(curvePreset("Fade/Matte")->points, (std::array<double, 5>{0.1, 0.3, 0.5, 0.7, 0.95}));
    EXPECT_EQ(curvePreset("S-Curve (Contrast)")->symbolName, "waveform.path");
    // The lookup compares the title with its case and gives a null pointer when nothing matches,
    // so the result may be dereferenced only for a title known to be in the table.
    EXPECT_EQ(curvePreset("s-curve (contrast)"), nullptr);
    EXPECT_EQ(curvePreset(""), nullptr);

    // Per channel: only the selected slot's points change.
    for (const CurveType channel : {CurveType::rgb, CurveType::red, CurveType::green, CurveType::blue}) {
        payload::ToneCurves value;
        value.selectedChannel = channel;
        const payload::ToneCurves applied = withPreset(value, *curvePreset("S-Curve (Contrast)"));
        // Built from the untouched input with one slot's points replaced, so the comparison covers
        // the other channels too.
        payload::ToneCurves expected = value;
        expected[channel].points = {0, 0.15, 0.5, 0.85, 1};
        EXPECT_EQ(applied, expected) << int(channel);
        EXPECT_EQ(applied[channel].type, channel);
        EXPECT_EQ(applied[channel].defaultPoints, kIdentity);
    }
}

TEST(CurvePresets, PercentTexts) {
    struct Case {
        double level;
        const char* text;
    };
    // The level is cut towards zero, not rounded: 0.999 gives 99%. Cutting the bare product would
    // fail for 0.29 and 0.57, since 0.29 * 100 is 28.999999999999996 in binary floating point and
    // would show 28%. NaN and infinity show 0%, and huge values stop at 1000000000% in either
    // direction.
    for (const Case& c : {Case{0.25, "25%"}, Case{0.29, "29%"}, Case{0.57, "57%"}, Case{0.999, "99%"},
                          Case{1, "100%"}, Case{0, "0%"}, Case{-0.29, "-29%"}, Case{std::nan(""), "0%"},
                          Case{std::numeric_limits<double>::infinity(), "0%"}, Case{1e300, "1000000000%"},
                          Case{-1e300, "-1000000000%"}})
        EXPECT_EQ(curvePointPercentText(c.level), c.text) << c.level;
}

TEST_F(ToneCurvePanel, ANewValueShowsTheIdentityAndNoBackgroundCurves) {
    EXPECT_EQ(texts(), (std::vector<std::string>{"0%", "25%", "50%", "75%", "100%"}));
    EXPECT_TRUE(panel.backgroundCurves().isEmpty());
    EXPECT_EQ(panel.selectedChannel(), 0);
    EXPECT_EQ(panel.editor()->curveData(), curves().rgb);
    EXPECT_DOUBLE_EQ(panel.channelPickerOpacity(), 1);
    // Both focus flags are set and the context is handed over again; the picker then drops to
    // 0.01, almost invisible but not zero.
    context.environment.sliderFocusModeEnabled = true;
    context.environment.sliderFocusModeActive = true;
    panel.setContext(context);
    EXPECT_DOUBLE_EQ(panel.channelPickerOpacity(), 0.01);
    // Showing a value, even a default one, must not write it back.
    EXPECT_EQ(writes, 0);
}

TEST_F(ToneCurvePanel, ChannelSwitchPresetAndBackgroundCurves) {
    QSignalSpy editorChanged(&panel, &ToneCurvePanelModel::editorChanged);
    panel.selectChannel(1);
    EXPECT_EQ(curves().selectedChannel, CurveType::red);
    EXPECT_TRUE(edits.empty()) << "a channel switch reports nothing";
    EXPECT_EQ(editorChanged.count(), 1);
    EXPECT_EQ(panel.editor()->curveData().type, CurveType::red);

    store(withPreset(curves(), *curvePreset("S-Curve (Contrast)")));
    EXPECT_EQ(texts(), (std::vector<std::string>{"0%", "15%", "50%", "85%", "100%"}));
    EXPECT_EQ(panel.editor()->curveData().points, (std::vector<double>{0, 0.15, 0.5, 0.85, 1}));

    // With rgb in front, red is the one other channel that differs from its defaults; green and
    // blue are still the identity and stay out of the list.
    panel.selectChannel(0);
    const QVariantList behind = panel.backgroundCurves();
    ASSERT_EQ(behind.size(), 1);
    const QVariantMap red = behind[0].toMap();
    EXPECT_EQ(red["channel"].toInt(), 1);
    EXPECT_EQ(red["color"].value<QColor>(), ToneCurvePanelModel::channelColor(CurveType::red));
    EXPECT_EQ(red["values"].value<QList<double>>(), (QList<double>{0, 0.15, 0.5, 0.85, 1}));

    // Back at its defaults, the red curve is hidden again.
    store(withPreset(
        [&] {
            // withPreset changes the selected channel, and the panel is on rgb by now, so the copy
            // selects red first. The stored record then has red selected too.
            auto value = curves();
            value.selectedChannel = CurveType::red;
            return value;
        }(),
        *curvePreset("Linear (Reset)")));
    EXPECT_TRUE(panel.backgroundCurves().isEmpty());
}

TEST_F(ToneCurvePanel, EditsWriteByTheirOwnChannelAndReportTheEditingState) {
    ToneCurvePanelModel::ToneCurves::Data rgb = curves().rgb;
    rgb.points = {0, 0.3, 0.5, 0.75, 1};
    panel.editingChanged(true);
    panel.curveChanged(rgb);
    panel.editingChanged(false);
    EXPECT_EQ(curves().rgb.points, rgb.points);
    // The middle true comes from curveChanged itself; the outer two are the editingChanged calls.
    EXPECT_EQ(edits, (std::vector<bool>{true, true, false}));

    // A late report of the rgb editor after a switch to green lands in rgb.
    panel.selectChannel(2);
    rgb.points = {0, 0.4, 0.5, 0.75, 1};
    // Taken after the switch, because selectChannel writes the record as well.
    const int before = writes;
    panel.curveChanged(rgb);
    EXPECT_EQ(writes, before + 1) << "one record write per report";
    EXPECT_EQ(curves().rgb.points, rgb.points);
    EXPECT_EQ(curves().green.points, kIdentity);
    EXPECT_EQ(curves().selectedChannel, CurveType::green);
    EXPECT_EQ(panel.editor()->curveData().type, CurveType::green);
}

TEST_F(ToneCurvePanel, AnOutsideChangeOfChannelRebuildsTheEditor) {
    // Kept for comparing addresses only, as the panel replaces its editor when the stored channel
    // changes.
    ToneCurveEditorViewModel* first = panel.editor();
    auto value = curves();
    value.selectedChannel = CurveType::blue;
    store(value);
    EXPECT_NE(panel.editor(), first);
    EXPECT_EQ(panel.selectedChannel(), 3);
    EXPECT_EQ(panel.editor()->curveData().type, CurveType::blue);
    store(value); // no change: the same editor
    EXPECT_EQ(panel.editor()->curveData().type, CurveType::blue);
}

TEST(ToneCurvePresetsMenu, WritesTheGroupsRecordOnceAndReportsNothing) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::toneCurves);
    {
        auto value = payloadOrFallback<payload::ToneCurves>(record);
        // Red is selected so that a preset written to the default rgb slot would show up below.
        value.selectedChannel = CurveType::red;
        record = withPayload<payload::ToneCurves>(record, value);
    }
    int writes = 0;
    std::vector<bool> edits;
    std::vector<HeaderGroupAction> actions;
    FilterPanelContext context;
    context.toggles = {FilterBinding{[&] { return record; },
                                     [&](const FilterSliderConfig& value) {
                                         record = value;
                                         ++writes;
                                     }}};
    context.onAction = [&](const HeaderGroupAction& action) { actions.push_back(action); };
    context.onEdit = [&](bool editing) { edits.push_back(editing); };
    ToneCurvePresetsModel menu;
    menu.setContext(context);
    ASSERT_EQ(menu.presets().size(), 10);
    EXPECT_EQ(menu.presets()[3].toMap()["title"].toString(), "Fade/Matte");
    menu.apply(3);
    // The table has ten entries, so 0 to 9 are valid and 10 is the first index past it; `writes`
    // stays at 1.
    menu.apply(10); // beyond the table: nothing
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(edits.empty());
    const auto value = payloadOrFallback<payload::ToneCurves>(record);
    EXPECT_EQ(value.red.points, (std::vector<double>{0.1, 0.3, 0.5, 0.7, 0.95}));
    EXPECT_EQ(value.rgb.points, kIdentity);
    setMainDispatcher(nullptr);
}

} // namespace
} // namespace velisto
