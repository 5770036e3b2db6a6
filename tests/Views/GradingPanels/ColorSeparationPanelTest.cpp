#include "Views/GradingPanels/ColorSeparationPanel.h"
#include "../FilterControls/PanelFixture.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/ColorSeparationPanelModel.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Value = payload::ColorSeparation;
using Section = ColorSeparationFilterSection;

Value withHues(double target, double shift) {
    Value value;
    value.targetHue.currentValue = target;
    value.complementaryHue.currentValue = shift;
    return value;
}

double hueOf(const RGB& colour) {
    return colour.toHSV().h;
}

struct Harness {
    Value value;
    int writes = 0;
    std::vector<bool> edits;
    ColorSeparationEditor editor{Binding<Value>{[this] { return value; },
                                                [this](const Value& written) {
                                                    value = written;
                                                    ++writes;
                                                }},
                                 [this](bool editing) { edits.push_back(editing); }};
};

TEST(ColorSeparationPanel, ComplementaryAngles) {
    struct Row {
        double target, shift, angle;
    };
    const Row rows[] = {
        {0, 0, 180}, {0, 1, 150}, {0, -1, 210}, {300, -3, 210}, {0, 6, 0}, {350, 0, 170}, {10, -6, 10},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(complementaryAngle(row.target, row.shift), row.angle, 1e-9)
            << row.target << " " << row.shift;
        // Without a stored colour the swatch shows that hue.
        EXPECT_NEAR(hueOf(complementarySwatchColor(withHues(row.target, row.shift))), row.angle, 1e-9);
    }
}

TEST(ColorSeparationPanel, InversePick) {
    struct Row {
        double target, hue, saturation, shift;
    };
    const Row rows[] = {
        {0, 180, 1, 0},      {0, 150, 1, 1},   {0, 210, 1, -1},      {0, 180, 0.5, 0},  {0, 150, 0.5, 0.5},
        {0, 210, 0.5, -0.5}, {170, 20, 1, -1}, {170, 20, 0.5, -0.5}, {300, 210, 1, -3}, {0, 0, 1, 6},
    };
    for (const Row& row : rows) {
        const RGB colour = HSV{row.hue, row.saturation, 1}.toRGB();
        const Value picked = withPickedComplementary(withHues(row.target, 0), colour);
        EXPECT_NEAR(picked.complementaryHue.currentValue, row.shift, 1e-9) << row.target << " " << row.hue;
        EXPECT_EQ(picked.complementaryHue.colorValue, colour);
        // A full-saturation pick is the inverse of the angle.
        if (row.saturation == 1) {
            EXPECT_NEAR(complementaryAngle(row.target, picked.complementaryHue.currentValue), row.hue, 1e-9);
        }
    }
    // A nearly white pick is stored and puts the slider back to its default.
    const Value white = withPickedComplementary(withHues(0, 2), RGB{0.995, 1, 1});
    EXPECT_DOUBLE_EQ(white.complementaryHue.currentValue, 0);
    EXPECT_TRUE(white.complementaryHue.colorValue.has_value());
}

TEST(ColorSeparationPanel, SwatchRules) {
    const RGB orange{1, 0.5, 0};
    Value value = withHues(0, 1);
    value.complementaryHue.colorValue = orange;
    EXPECT_EQ(complementarySwatchColor(value), orange); // a real colour stored
    value.complementaryHue.colorValue = RGB{1, 1, 0.995};
    EXPECT_NEAR(hueOf(complementarySwatchColor(value)), 150, 1e-9); // white, slider moved: its hue
    value.complementaryHue.currentValue = 0;
    EXPECT_EQ(complementarySwatchColor(value), (RGB{1, 1, 0.995})); // white at the default: stored
}

TEST(ColorSeparationPanel, PickerOpenPickResetAndColorWash) {
    Harness h;
    h.value = withHues(0, 1);
    // Opening writes nothing and opens on the swatch's colour.
    h.editor.openPicker();
    EXPECT_TRUE(h.editor.isPickerPresented());
    EXPECT_NEAR(hueOf(h.editor.pickerColor()), 150, 1e-9);
    EXPECT_EQ(h.writes, 0);
    EXPECT_TRUE(h.edits.empty());

    // A drag of the picker stores the colour and moves the slider; the
    // picker reports the drag itself.
    h.editor.pick(HSV{210, 1, 1}.toRGB());
    EXPECT_EQ(h.writes, 1);
    EXPECT_NEAR(h.value.complementaryHue.currentValue, -1, 1e-9);
    EXPECT_TRUE(h.edits.empty());

    // Reset: one write, the popover closed, one finished report; nothing
    // stores white back afterwards.
    h.editor.resetComplementary();
    EXPECT_EQ(h.writes, 2);
    EXPECT_FALSE(h.editor.isPickerPresented());
    EXPECT_FALSE(h.value.complementaryHue.colorValue.has_value());
    EXPECT_DOUBLE_EQ(h.value.complementaryHue.currentValue, 0);
    EXPECT_EQ(h.editor.pickerColor(), (RGB{1, 1, 1}));
    EXPECT_EQ(h.edits, std::vector<bool>{false});

    h.edits.clear();
    h.editor.setColorWash(true);
    h.editor.setColorWash(true); // no change, no report
    EXPECT_TRUE(h.value.colorWash);
    EXPECT_EQ(h.edits, std::vector<bool>{false});
}

TEST(ColorSeparationPanel, SectionsAndTheSubject) {
    EXPECT_EQ(colorSeparationSection("masks"), Section::masks);
    EXPECT_EQ(colorSeparationSection("Masks"), std::nullopt);
    EXPECT_EQ(rawValue(Section::output), "output");
    EXPECT_EQ(colorSeparationSectionTitle(Section::target), "Target");

    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    {
        FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::colorSeparation);
        const FilterSliderConfig initial = record;
        std::vector<bool> edits;
        FilterPanelContext context;
        context.filter = {[&] { return record; }, [&](const FilterSliderConfig& value) { record = value; }};
        context.onEdit = [&](bool editing) { edits.push_back(editing); };
        ColorSeparationPanelModel panel;
        panel.setContext(context);
        int changes = 0;
        QObject::connect(&panel, &ColorSeparationPanelModel::changed, [&] { ++changes; });

        colorSeparationSectionSubject().send(Section::masks);
        EXPECT_EQ(panel.selectedSection(), 1);
        EXPECT_EQ(changes, 1);
        colorSeparationSectionSubject().send(Section::masks);  // already shown
        colorSeparationSectionSubject().send(Section::output); // ignored
        EXPECT_EQ(panel.selectedSection(), 1);
        EXPECT_EQ(changes, 1);
        panel.selectSection(2); // a tap does reach Output
        EXPECT_EQ(panel.selectedSection(), 2);

        // Opening the picker writes nothing.
        panel.openPicker();
        EXPECT_TRUE(panel.pickerPresented());
        EXPECT_EQ(record, initial);

        // An outside change of the colour wash (an undo) reports nothing.
        auto value = payloadOrFallback<Value>(record);
        value.colorWash = true;
        record = withPayload<Value>(record, value);
        panel.refresh();
        EXPECT_TRUE(panel.colorWash());
        EXPECT_TRUE(edits.empty());

        // The picker's drag stores through the panel; the reset reports once.
        panel.picker()->dragChanged(QPointF(0, 60));
        panel.picker()->dragEnded();
        EXPECT_TRUE(panel.hasComplementaryColor());
        EXPECT_EQ(edits.back(), false);
        edits.clear();
        panel.resetComplementary();
        EXPECT_FALSE(panel.hasComplementaryColor());
        EXPECT_FALSE(panel.pickerPresented());
        EXPECT_EQ(edits, std::vector<bool>{false});
        EXPECT_FALSE(payloadOrFallback<Value>(record).complementaryHue.colorValue.has_value());
    }
    setMainDispatcher(nullptr);
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

class ColorWashHistory : public test::PanelFixture {};

// A colour wash changed from outside the panel (a preset here; an undo or
// a redo alike) sends no finished report: the change brought its own undo
// step, and a report would record a second one with the same values but
// without the preset's id, so the next undo would change nothing visible.
TEST_F(ColorWashHistory, AnOutsideChangeOfTheColourWashRecordsNoSecondStep) {
    const auto type = EditorFilterTypes::colorSeparation;
    ColorSeparationPanelModel panel;
    panel.setContext(contextFor(type));
    const std::size_t start = history();

    auto value = payloadOrFallback<Value>(record(type));
    value.colorWash = true;
    binding(type).set(withPayload<Value>(record(type), value));
    controller.recordHistory(false, "preset-a");
    ASSERT_EQ(history(), start + 1);

    panel.refresh();
    EXPECT_TRUE(panel.colorWash());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(history(), start + 1);
    // What a finished report would have recorded: a step that changes nothing.
    controller.recordHistory();
    EXPECT_EQ(history(), start + 2);
    controller.undo();
    EXPECT_TRUE(payloadOrFallback<Value>(record(type)).colorWash) << "an undo that changes nothing";

    // The user's own switch reports its end once and records one step.
    controller.undo();
    ASSERT_FALSE(payloadOrFallback<Value>(record(type)).colorWash);
    panel.setContext(contextFor(type)); // as the group binds the restored store
    reports.clear();
    const std::size_t before = history();
    panel.setColorWash(true);
    EXPECT_EQ(flags(), std::vector<bool>{false});
    EXPECT_EQ(history(), before + 1);
}

} // namespace
} // namespace velisto
