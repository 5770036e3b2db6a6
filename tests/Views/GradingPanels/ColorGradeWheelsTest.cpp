#include "Views/GradingPanels/ColorGradeWheels.h"
#include "Views/CompactEditor/Controls/ColourWheel.h"
#include "Views/GradingPanels/ColorGradeSliderModel.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Filters = VSModels::ColorGradeFilters;
using Style = ColorGradeStyle;

struct Harness {
    explicit Harness(Filters start = Filters::neutral()) : value(start) {
        wheels.setBinding({[this] { return value; },
                           [this](const Filters& written) {
                               value = written;
                               ++writes;
                           }},
                          {[this] { calls += "C"; }, [this] { calls += "E"; }}, &scope);
    }
    int scope = 0;
    Filters value;
    int writes = 0;
    std::string calls;
    ColorGradeWheels wheels;
};

TEST(ColorGradeWheels, ReportsPerGesture) {
    Harness h;
    std::vector<ColourWheelDrag> drags;
    auto subscription =
        colorWheelDraggingSubject().subscribe([&](const ColourWheelDrag& d) { drags.push_back(d); });

    // A wheel's drag: a change per event, the end when any wheel's drag ends.
    h.wheels.setColour(Style::shadow, RGB{0.8, 0.9, 1});
    colorWheelDraggingSubject().send({nullptr, true});
    h.wheels.setColour(Style::shadow, RGB{0.7, 0.9, 1});
    colorWheelDraggingSubject().send({nullptr, false});
    EXPECT_EQ(h.calls, "CCE");
    EXPECT_EQ(h.value.shadows.color, (RGB{0.7, 0.9, 1}));
    EXPECT_EQ(h.value.highlights.color, (RGB{1, 1, 1}));

    // Blending: changes only.
    h.calls.clear();
    h.wheels.setOpacity(Style::midtones, 0.8);
    h.wheels.setOpacity(Style::midtones, 0.9);
    EXPECT_EQ(h.calls, "CC");
    EXPECT_DOUBLE_EQ(h.value.midtones.opacity, 0.9);

    // A reset (even of a white wheel): a change, then the end, sent with
    // the panel's scope so its editor records the step; blending kept.
    h.calls.clear();
    drags.clear();
    h.wheels.reset(Style::shadow);
    h.wheels.reset(Style::global);
    EXPECT_EQ(h.calls, "CECE");
    EXPECT_EQ(h.value.shadows.color, (RGB{1, 1, 1}));
    EXPECT_DOUBLE_EQ(h.value.midtones.opacity, 0.9);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], (ColourWheelDrag{&h.scope, false}));

    // Folding flips the stored flag and reports nothing.
    h.calls.clear();
    const int writes = h.writes;
    h.wheels.toggleFold(Style::highlights);
    EXPECT_EQ(h.calls, "");
    EXPECT_EQ(h.writes, writes + 1);
    EXPECT_EQ(h.value.highlights.isShowing, true);
}

TEST(ColorGradeWheels, FoldsAndTheShowingFlag) {
    Filters start = Filters::neutral();
    start.highlights.isShowing = std::nullopt;
    start.shadows.isShowing = false;
    start.midtones.isShowing = true;
    start.global.isShowing = std::nullopt;
    Harness h(start);
    for (const Style style : kColorGradeSectionStyles)
        EXPECT_TRUE(h.wheels.isFolded(style)) << "created folded";
    h.wheels.appear();
    EXPECT_FALSE(h.wheels.isFolded(Style::highlights)) << "a missing flag opens";
    EXPECT_TRUE(h.wheels.isFolded(Style::shadow));
    EXPECT_FALSE(h.wheels.isFolded(Style::midtones));

    // A missing flag stays missing; a stored one flips with the fold.
    h.wheels.toggleFold(Style::highlights);
    EXPECT_TRUE(h.wheels.isFolded(Style::highlights));
    EXPECT_EQ(h.value.highlights.isShowing, std::nullopt);
    h.wheels.toggleFold(Style::shadow);
    EXPECT_FALSE(h.wheels.isFolded(Style::shadow));
    EXPECT_EQ(h.value.shadows.isShowing, true);

    // Later outside changes of the flag neither fold nor unfold.
    Filters outside = h.value;
    outside.midtones.isShowing = false;
    h.value = outside;
    h.wheels.appear();
    EXPECT_FALSE(h.wheels.isFolded(Style::midtones));
}

TEST(ColorGradeWheels, TitlesAndSwatches) {
    EXPECT_EQ(colorGradeSectionTitle(Style::shadow), "Shadows");
    EXPECT_EQ(colorGradeSectionTitle(Style::midtones), "Midtones");
    // The title follows the record's type, not the section's place.
    Filters swapped = Filters::neutral();
    swapped.global.type = Style::highlights;
    ColorGradeSliderModel model(nullptr);
    model.configure({[&] { return swapped; }, [](const Filters&) {}}, {});
    EXPECT_EQ(model.sections()[3].toMap()["title"].toString(), "Highlights");

    using Fill = ColorGradeSectionSwatch::Fill;
    EXPECT_EQ(colorGradeSectionSwatch(RGB{1, 1, 1}, true),
              (ColorGradeSectionSwatch{Fill::accent, 1.3, false}));
    EXPECT_EQ(colorGradeSectionSwatch(RGB{1, 0.9, 0.9}, true),
              (ColorGradeSectionSwatch{Fill::colour, 2, false}));
    EXPECT_EQ(colorGradeSectionSwatch(RGB{1, 1, 1}, false),
              (ColorGradeSectionSwatch{Fill::dimBlack, 10, true}));
    // Only exact white counts as white.
    EXPECT_EQ(colorGradeSectionSwatch(RGB{1, 1, 0.999}, false).fill, Fill::colour);
}

} // namespace
} // namespace velisto
