/*
 * Tests the compact colour grading panel, which shows one tonal range per tab with a colour wheel
 * and a blend slider. Tab lookup and tab look are checked as free functions; the remaining tests
 * drive a panel and compare the stored grading with an expected copy. Selecting a tab edits
 * nothing, while hiding, resetting, blending and dragging the wheel write the record and report
 * the edit, with true for one still under way and false for a finished one. A test that changes
 * the context must pass it to setContext again.
 */
#include "../FilterControls/PanelFixture.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "Views/FilterSliders/ColorGradeFilterSliderSmallModel.h"

namespace velisto {
namespace {

using S = CompactColorGradeStyle;

TEST(CompactColorGradeTabs, ScrollIdsSelectExactlyTheirTab) {
    const auto styles = defaultCompactColorGradeStyles();
    ASSERT_EQ(styles.size(), 4u);
    // The result is an optional position in the given list. Shadow sits at 0, so a caller must ask
    // whether there is a result, not whether the number is nonzero.
    EXPECT_EQ(compactStyleIndex(styles, "Shadow"), 0u);
    EXPECT_EQ(compactStyleIndex(styles, "Midtone"), 1u);
    EXPECT_EQ(compactStyleIndex(styles, "Highlights"), 2u);
    EXPECT_EQ(compactStyleIndex(styles, "Global"), 3u);
    // Ids match exactly, including case. The plural forms are not ids and must find nothing.
    for (const char* other : {"Midtones", "Shadows", "midtone", ""})
        EXPECT_FALSE(compactStyleIndex(styles, other)) << other;
    const S onlyGlobal[] = {S::global};
    EXPECT_FALSE(compactStyleIndex(onlyGlobal, "Shadow")) << "a style not shown selects nothing";
}

TEST(CompactColorGradeTabs, TheDotFollowsTheColourAndTheSelection) {
    const Color white{1, 1, 1, 1};
    const Color red{1, 0, 0, 1};
    struct Case {
        std::string name;
        std::optional<RGB> colour;
        bool selected;
        CompactColorGradeTabLook expected;
    };
    // A missing colour and a nearly white one both fall back to the accent colour; a green of
    // 0.996 still counts as white. The number is 8 for a selected tab whatever its colour, and for
    // an unselected one it is 3 with a real colour and 0 without.
    const std::vector<Case> cases{
        {"none, selected",
         std::nullopt,
         true,
         {editorAccentColor, Color{0, 0, 0, 0.7f}, editorAccentColor, 8, editorAccentColor}},
        {"nearly white, not selected",
         RGB{1, 0.996, 1},
         false,
         {editorAccentColor, Color{0, 0, 0, 0.2f}, editorAccentColor, 0, editorAccentColor}},
        {"red, not selected", RGB{1, 0, 0}, false, {white, red, red, 3, red}},
        {"red, selected", RGB{1, 0, 0}, true, {white, red, red, 8, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compactTabLook(c.colour, c.selected), c.expected);
    }
}

class CompactWheelsTest : public test::PanelFixture {
protected:
    void SetUp() override {
        // The filter type is looked up by the kind of value it holds, which is what lets value()
        // dereference the payload without a check.
        type = test::filterTypeHolding(EditorFilterValue::Case::colorGrade);
        context = contextFor(type);
        panel = std::make_unique<ColorGradeFilterSliderSmallModel>();
        panel->setContext(context);
    }
    payload::ColorGrading value() const { return *record(type).value.get<payload::ColorGrading>(); }
    // Changes the record without going through the panel's own edits. It starts from the stored
    // config so that everything but the value is kept, and the refresh makes the panel read the
    // new state.
    void store(const payload::ColorGrading& grading) {
        FilterSliderConfig stored = record(type);
        stored.value = grading;
        binding(type).set(stored);
        panel->refresh();
    }

    EditorFilterTypes type{};
    FilterPanelContext context;
    // Declared last so that it is destroyed first, while the context it was given still exists.
    std::unique_ptr<ColorGradeFilterSliderSmallModel> panel;
};

TEST_F(CompactWheelsTest, TheScrollSubjectSelectsATabWithoutEditing) {
    // The panel listens to a shared subject and reacts to ids. The plural strings sent next are
    // not ids, so the selection stays at 1.
    scrollToFilterSubject().send("Midtone");
    EXPECT_EQ(panel->selectedIndex(), 1);
    scrollToFilterSubject().send("Midtones");
    scrollToFilterSubject().send("Shadows");
    EXPECT_EQ(panel->selectedIndex(), 1);
    panel->selectTab(3);
    EXPECT_EQ(panel->selectedStyle(), S::global);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CompactWheelsTest, ShowAndHideAreReportedAndRestoreTheSet) {
    panel->selectTab(2);
    const std::size_t historyBefore = history();
    const payload::ColorGrading before = value();
    panel->toggleVisibility();
    // Tab 2 is Highlights, so hiding it adds that range's style to the disabled set. The second
    // toggle must take it out again and leave a value equal to the first.
    EXPECT_TRUE(value().disabledStyles.contains(AdjustmentType::colorGradeHighlightsColor));
    EXPECT_TRUE(panel->isHidden());
    panel->toggleVisibility();
    EXPECT_EQ(value(), before);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(flags(), (std::vector<bool>{false, false})) << "each switch is one finished edit";
    EXPECT_EQ(history(), historyBefore + 2);

    // In focus mode the buttons take no taps.
    context.environment.sliderFocusModeEnabled = true;
    context.environment.sliderFocusModeActive = true;
    panel->setContext(context);
    // Called directly on the model, past any button, so the model itself has to refuse. Otherwise
    // this toggle would put the Highlights style back into the disabled set.
    panel->toggleVisibility();
    panel->reset();
    EXPECT_EQ(value(), before);
}

TEST_F(CompactWheelsTest, ResetRestoresWhiteAndTheBlendDefaultInOneReport) {
    payload::ColorGrading graded = value();
    // Shadows get both a new colour and a new blend, and Global a new blend. No tab is selected
    // here, so the reset acts on the first one, Shadows, and Global must keep its 0.1.
    graded.shadowColor.colorValue = RGB{0.2, 0.4, 1};
    graded.shadowColor.colorGradeBlend = 0.9;
    graded.globalColor.colorGradeBlend = 0.1;
    store(graded);
    // Counted after the setup write, so that exactly one more report can be put down to the reset.
    // Two separate writes, one for colour and one for blend, would fail here.
    const std::size_t writes = reports.size();
    panel->reset();
    ASSERT_EQ(reports.size(), writes + 1);
    EXPECT_FALSE(reports.back().isEditing);
    payload::ColorGrading expected = graded;
    expected.shadowColor.colorValue = RGB{1, 1, 1};
    expected.shadowColor.colorGradeBlend = 0.5;
    EXPECT_EQ(value(), expected) << "only the selected tab is reset";
}

TEST_F(CompactWheelsTest, TheBlendRowWritesOnlyTheTabsBlendWithAStableId) {
    panel->selectTab(1);
    AdjustControlItemModel* blend = panel->blend();
    // Without an index, blend() gives the selected tab's slider, the same object as asking for
    // that tab by number.
    EXPECT_EQ(blend, panel->blend(1));
    const std::string id = panel->blendSliderId(1);
    const payload::ColorGrading before = value();
    blend->editingChanged(true);
    blend->userChangedValue(0.75);
    blend->editingChanged(false);
    payload::ColorGrading expected = before;
    expected.midtoneColor.colorGradeBlend = 0.75;
    EXPECT_EQ(value(), expected);
    // The start and the end are reported; the value change between them is written but adds no
    // report.
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    panel->setContext(context);
    EXPECT_EQ(panel->blendSliderId(1), id);
    EXPECT_NE(panel->blendSliderId(0), id) << "one slider per tab";

    context.environment.sliderFocusModeEnabled = true;
    context.environment.sliderFocusModeActive = true;
    // Focus is matched by slider id, so an id that changed when the context was set again would
    // leave the dragged slider faded.
    context.environment.focusedSliderConfigId = QString::fromStdString(id);
    panel->setContext(context);
    EXPECT_EQ(panel->blend(1)->focusOpacity(), 1.0) << "focus finds the row being dragged";
}

TEST_F(CompactWheelsTest, TheWheelWritesEveryChangeAndReportsItsDrag) {
    const payload::ColorGrading before = value();
    panel->selectTab(3);
    ColourWheelModel* wheel = panel->wheel(3);
    wheel->appear();
    const double side = wheel->radius();
    // The value from radius() serves as the full width here, with the rim at half of it. A quarter
    // of it is therefore half way out, saturation 0.5, which at hue 0 gives red 1 and green 0.5.
    wheel->dragMoved(QPointF(side * 0.25, 0)); // half way out, hue 0
    ASSERT_TRUE(value().globalColor.colorValue);
    // Taken as a copy, because the next move overwrites the stored colour.
    const RGB first = *value().globalColor.colorValue;
    EXPECT_NEAR(first.r, 1, 1e-9);
    EXPECT_NEAR(first.g, 0.5, 1e-9);
    // The vertical axis grows downwards, so a negative offset points up.
    wheel->dragMoved(QPointF(0, -side * 0.5)); // straight up: hue 90, full
    EXPECT_NE(*value().globalColor.colorValue, first);
    wheel->dragEnded();
    // Two moves and one release. Unlike the blend slider's value change, a second move adds a
    // report of its own.
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(panel->wheel(0)->isDragging());

    // The knob's double tap restores the first colour, as one edit.
    reports.clear();
    // A double tap has no drag around it, so the wheel must supply both the start and the end of
    // the edit.
    wheel->doubleTapKnob();
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(value().globalColor.colorValue->isNearlyWhite());
    EXPECT_EQ(value().shadowColor, before.shadowColor);
}

} // namespace
} // namespace velisto
