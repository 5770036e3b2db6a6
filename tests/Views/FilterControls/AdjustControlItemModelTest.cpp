/*
 * Exercises one slider row whose value lives outside it: the row reads and writes a SliderConfig
 * through a getter and setter pair, and the test holds the config. Drags, resets and outside
 * changes are checked by the number of writes and by the editing reports the row sends. Further
 * tests cover the shared announcements of focus mode, the dimming of rows, colour rows and the
 * text and track rules.
 */
#include "Views/FilterControls/AdjustControlItemModel.h"

#include "Views/FilterControls/SliderRowRules.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// A row over a slider held by the test, recording its edit reports.
struct RowFixture {
    SliderConfig stored{AdjustmentType::exposure};
    int writes = 0;
    std::vector<bool> reports;
    // The callbacks given to the row capture the fixture's address, so a fixture must stay where
    // it was built and not be copied or moved. As the last member, the row is destroyed before the
    // state they use.
    AdjustControlItemModel row;

    explicit RowFixture(FilterSliderEnvironment::Values environment = {}) {
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) { reports.push_back(isEditing); };
        options.autoEditSliderType = AutoEditSliderType::exposure;
        options.environment = environment;
        row.configure({[this] { return stored; },
                       [this](const SliderConfig& value) {
                           ++writes;
                           stored = value;
                       }},
                      std::move(options));
    }
};

TEST(AdjustControlItemModel, ADragWritesEveryChangeAndReportsItsCourse) {
    RowFixture f;
    EXPECT_EQ(f.row.identity(), "exposure");
    EXPECT_EQ(f.row.title(), "Exposure");
    EXPECT_FALSE(f.row.isBold());
    f.row.editingChanged(true);
    f.row.userChangedValue(0.3);
    f.row.userChangedValue(0.6);
    f.row.editingChanged(false);
    // Each value is written as it comes, without waiting for the drag to end; the start and end
    // calls write nothing themselves.
    EXPECT_EQ(f.writes, 2);
    EXPECT_DOUBLE_EQ(f.stored.currentValue, 0.6);
    EXPECT_EQ(f.reports, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.row.isBold());
    // A change without a drag (a key, an accessibility action) is written too.
    f.row.userChangedValue(0.2);
    EXPECT_DOUBLE_EQ(f.stored.currentValue, 0.2);
    // Values beyond the bounds are clamped.
    f.row.userChangedValue(1e9);
    EXPECT_DOUBLE_EQ(f.stored.currentValue, f.stored.bounds.upper);
}

TEST(AdjustControlItemModel, AChangeFromOutsideMovesTheRowAndWritesNothing) {
    RowFixture f;
    f.stored.currentValue = 0.5; // undo, a preset
    // Changing the stored config does not notify the row, so it has to be told to read again.
    f.row.refresh();
    EXPECT_DOUBLE_EQ(f.row.value(), 0.5);
    EXPECT_EQ(f.writes, 0);
    EXPECT_TRUE(f.reports.empty());
}

TEST(AdjustControlItemModel, AResetWritesTheDefaultAndReportsFinishedAlone) {
    RowFixture f;
    f.row.resetToDefault(); // also at the default
    // A reset sends the finishing false with no true before it, even when the value was already
    // the default. Owners therefore cannot count on the reports coming in pairs.
    EXPECT_EQ(f.reports, (std::vector<bool>{false}));
    f.stored.currentValue = 0.8;
    f.row.refresh();
    f.row.resetToDefault();
    EXPECT_DOUBLE_EQ(f.stored.currentValue, f.stored.defaultValue);
    EXPECT_EQ(f.reports, (std::vector<bool>{false, false}));
}

TEST(AdjustControlItemModel, FocusReportsAndDimmingFollowTheEnvironment) {
    std::vector<SliderEditing> announced;
    // The subject is shared by all rows, so this one subscription hears both the plain row and the
    // focus row below.
    const Subscription subscription =
        sliderEditingSubject().subscribe([&](const SliderEditing& editing) { announced.push_back(editing); });
    {
        RowFixture plain;
        plain.row.editingChanged(true);
        plain.row.resetToDefault();
        // Without focus mode a row announces nothing, though its own onEditingChanged still works.
        EXPECT_TRUE(announced.empty());
    }
    FilterSliderEnvironment::Values focus;
    focus.sliderFocusModeEnabled = true;
    RowFixture f(focus);
    f.row.editingChanged(true);
    f.row.resetToDefault();
    // The true comes from the start of the drag and the false from the reset, each with the id of
    // the config.
    EXPECT_EQ(announced, (std::vector<SliderEditing>{{f.stored.id, true}, {f.stored.id, false}}));

    EXPECT_EQ(f.row.focusOpacity(), 1.0);
    focus.sliderFocusModeActive = true;
    f.row.setEnvironment(focus);
    EXPECT_EQ(f.row.focusOpacity(), 1.0); // no focused id
    focus.focusedSliderConfigId = "another";
    f.row.setEnvironment(focus);
    // Dimming needs three things together: focus mode active, a focused id, and that id belonging
    // to another row.
    EXPECT_EQ(f.row.focusOpacity(), 0.01);
    // The environment holds the id as a QString and the config as a std::string, hence the
    // conversion.
    focus.focusedSliderConfigId = QString::fromStdString(f.stored.id);
    f.row.setEnvironment(focus);
    EXPECT_EQ(f.row.focusOpacity(), 1.0);
}

TEST(AdjustControlItemModel, ColourRowsShowWhiteWithoutWriting) {
    SliderConfig stored{AdjustmentType::colorGradeShadowColor};
    // With no stored colour the row falls back to white for display only. Writing that white back
    // would turn merely showing the row into an edit.
    stored.colorValue.reset();
    int writes = 0;
    AdjustControlItemModel row;
    row.configure({[&] { return stored; },
                   [&](const SliderConfig& value) {
                       ++writes;
                       stored = value;
                   }},
                  {});
    EXPECT_TRUE(row.isColorVariant());
    EXPECT_EQ(row.color(), QColor(Qt::white));
    EXPECT_EQ(writes, 0);
    row.userChangedColor(QColor::fromRgbF(1, 0.5f, 0.5f));
    ASSERT_TRUE(stored.colorValue);
    // QColor keeps its channels as 16-bit integers, so 0.5 comes back slightly off and needs the
    // tolerance.
    EXPECT_NEAR(stored.colorValue->g, 0.5, 1e-3);
}

TEST(SliderRowRules, WordsAreCapitalisedAtSpacesAndHyphens) {
    EXPECT_EQ(capitalizedWords("Highlight Roll-off"), "Highlight Roll-Off");
    EXPECT_EQ(capitalizedWords("Red-Green"), "Red-Green");
    // Letters after the first in a word are lowered, so PULL becomes Pull, and a sign such as &
    // passes unchanged.
    EXPECT_EQ(capitalizedWords("push & PULL"), "Push & Pull");
    EXPECT_EQ(sliderTrackType(AdjustmentType::hue, false), EditSliderType::hue);
    // The flag is set only here, and the temperature slider gets the hsl track; the rows around it
    // leave it off.
    EXPECT_EQ(sliderTrackType(AdjustmentType::temperature, true), EditSliderType::hsl);
    EXPECT_EQ(sliderTrackType(AdjustmentType::exposure, false), EditSliderType::progress);
}

} // namespace
} // namespace velisto
