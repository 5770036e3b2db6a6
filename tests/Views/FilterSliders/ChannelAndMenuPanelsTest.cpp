/*
 * Drives two panel models through a fixture that holds the stored filter records and collects edit
 * reports: a slider panel with one chip per colour channel, and a menu that picks a display mode.
 * SetUp hands the model its context, the test acts on the model as a view would, and the result is
 * read back from the record rather than from the model. Changing what is shown must leave the
 * record alone, while changing a value must write that one field.
 */
#include "Views/FilterSliders/DesatchPanelModel.h"
#include "Views/FilterSliders/DisplayModeMenuModel.h"

#include "../FilterControls/PanelFixture.h"
#include "Views/FilterControls/ChannelChips.h"

namespace velisto {
namespace {

class DesatchPanelTest : public test::PanelFixture {
protected:
    void SetUp() override { panel.setContext(contextFor(EditorFilterTypes::desatch)); }
    // Fetches the record again on each call, so an assertion made after an edit sees what was
    // stored.
    payload::Desatch desatch() const { return record(EditorFilterTypes::desatch).value.desatchValue(); }
    QVariantMap chip(int channel) const { return panel.chips()[channel].toMap(); }

    DesatchPanelModel panel;
};

TEST_F(DesatchPanelTest, SwatchesPreviewTheValuesAndRingsFollowSelectionAndEdits) {
    struct SwatchCase {
        double value;
        double saturation;
    };
    // The saturation is the value plus 1, held within 0 to 2: 0.5 gives 1.5, 3 would give 4 and
    // stops at 2, and -4 would give -3 and stops at 0.
    for (const SwatchCase& c : std::vector<SwatchCase>{{-1, 0}, {0, 1}, {3, 2}, {-4, 0}, {0.5, 1.5}})
        EXPECT_DOUBLE_EQ(swatchSaturation(c.value), c.saturation) << c.value;
    EXPECT_EQ(saturated(QColor(255, 0, 0), 0).redF(), saturated(QColor(255, 0, 0), 0).blueF()); // grey

    EXPECT_EQ(panel.selectedChannel(), 0);
    EXPECT_EQ(chip(0).value("ringColor").value<QColor>(), desatchRing(true, false, {}).color);
    EXPECT_DOUBLE_EQ(chip(1).value("ringWidth").toDouble(), 1);
    ASSERT_EQ(panel.rowModels().size(), 2u);
    EXPECT_EQ(panel.rowModels()[0]->identity(), "desatchRed");
    EXPECT_EQ(panel.rowModels()[1]->identity(), "desatchGlobal");

    // Green moved away from its default while red stays selected.
    panel.selectChannel(1);
    // Row 0 edits whichever channel is selected, here green, while row 1 stays on the global
    // value. The row is fetched after the selection because selecting makes it anew.
    panel.rowModels()[0]->userChangedValue(0.5);
    panel.selectChannel(0);
    // An edited channel that is not selected gets a ring in its own colour and a width of 1.5,
    // against 1 for the untouched chip above.
    EXPECT_EQ(chip(1).value("ringColor").value<QColor>(), namedColor(NamedColor::green));
    EXPECT_DOUBLE_EQ(chip(1).value("ringWidth").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(chip(1).value("saturation").toDouble(), 1.5);
}

TEST_F(DesatchPanelTest, ASelectionWritesNothingAndMakesTheRowAnew) {
    AdjustControlItemModel* red = panel.rowModels()[0];
    // Leaves an edit open on the old row, so that the check below can tell whether the new row
    // wrongly inherits it.
    red->editingChanged(true);
    // Drops whatever the opened edit reported, so that the empty check covers the selection alone.
    reports.clear();
    const FilterSliderConfig before = record(EditorFilterTypes::desatch);
    panel.selectChannel(5);
    EXPECT_EQ(record(EditorFilterTypes::desatch), before);
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(panel.rowModels()[0], red);
    EXPECT_EQ(panel.rowModels()[0]->identity(), "desatchYellow");
    EXPECT_FALSE(panel.rowModels()[0]->isEditing());
    // The new row must write to yellow; red, whose row was open a moment ago, has to keep its
    // stored value.
    panel.rowModels()[0]->userChangedValue(-1);
    EXPECT_DOUBLE_EQ(desatch().yellow.currentValue, -1);
    EXPECT_DOUBLE_EQ(desatch().red.currentValue, before.value.desatchValue().red.currentValue);
}

class DisplayMaskMenuTest : public test::PanelFixture {
protected:
    void SetUp() override { menu.setContext(contextFor(EditorFilterTypes::colorSeparation)); }
    payload::ColorSeparation separation() const {
        return record(EditorFilterTypes::colorSeparation).value.colorSeparationValue();
    }
    DisplayModeMenuModel menu;
};

TEST_F(DisplayMaskMenuTest, TheBadgeShowsTheTargetColour) {
    // Full saturation is already reached at one sixth and holds at 0.5, whereas an amount of 0
    // gives a grey with no saturation.
    EXPECT_DOUBLE_EQ(targetBadgeColor(120, 1.0 / 6).hsvSaturationF(), 1);
    EXPECT_DOUBLE_EQ(targetBadgeColor(120, 0.5).hsvSaturationF(), 1);
    EXPECT_EQ(targetBadgeColor(120, 0).hsvSaturationF(), 0);
    EXPECT_NEAR(targetBadgeColor(120, 0).valueF(), 0.85, 0.005);
    EXPECT_EQ(targetBadgeColor(360, 0.1), targetBadgeColor(0, 0.1));
    EXPECT_FALSE(menu.showsMask());
    EXPECT_TRUE(menu.symbol().isEmpty());
}

TEST_F(DisplayMaskMenuTest, APickWritesOnlyTheDisplayModeAndReportsItFinished) {
    // A full copy with one field altered, so the comparison below also fails if the pick touches
    // some other field.
    payload::ColorSeparation expected = separation();
    expected.displayMode = ColorSeparationDisplayMode::luminanceMask;
    menu.choose(QString::number(rawValue(ColorSeparationDisplayMode::luminanceMask)));
    EXPECT_EQ(separation(), expected);
    // A menu pick has no drag, so it makes one report, already marked as finished.
    EXPECT_EQ(flags(), std::vector<bool>{false});
    EXPECT_TRUE(menu.showsMask());
    EXPECT_EQ(menu.symbol(), "sun.max");
    EXPECT_EQ(menu.modeTitle(), "Display Lum Mask");
}

} // namespace
} // namespace velisto
