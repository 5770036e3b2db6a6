#include "Views/GradingPanels/ColorSlicePanel.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/ColorSlicePanelModel.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Value = payload::ColorSlice;
using Slice = ColorSliceSliceKind;

Value withCentre(Slice slice, double shift) {
    Value value;
    value[slice].centre.currentValue = shift;
    return value;
}

TEST(ColorSlicePanel, CentresAsTheFilterResolvesThem) {
    const auto base = resolvedSliceCentres(Value{});
    const float hues[] = {0, 20.141f, 60, 120, 180, 240, 300};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(base[i], hues[i]);
    // +1 on red goes half-way to skin; -1 half-way back across the seam.
    EXPECT_NEAR(resolvedSliceCentres(withCentre(Slice::red, 1))[0], 10.0705, 1e-4);
    EXPECT_NEAR(resolvedSliceCentres(withCentre(Slice::red, -1))[0], -30, 1e-4);
    // Each centre moves against the fixed base hues of its neighbours.
    Value both = withCentre(Slice::red, 1);
    both[Slice::skin].centre.currentValue = -1;
    EXPECT_NEAR(resolvedSliceCentres(both)[1], 10.0705, 1e-4);
}

TEST(ColorSlicePanel, TracksSpokesAndHighlight) {
    const double ramp[] = {100, 70, 40, 10, 340, 310, 280};
    const auto hues = sliceHueRamp(10);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(hues[i].hue * 360, ramp[i], 1e-9);
        EXPECT_DOUBLE_EQ(hues[i].saturation, 0.85);
    }
    EXPECT_NEAR(sliceDensityTrack(Slice::green)[1].brightness, 0.62, 1e-12);
    EXPECT_NEAR(sliceSaturationTrack(Slice::blue)[1].opacity, 0.75, 1e-12);

    // Red up-left, yellow left, green down-left, cyan down-right, blue right,
    // magenta up-right; skin at 219.859.
    const auto centres = resolvedSliceCentres(Value{});
    const double spokes[] = {240, 219.859, 180, 120, 60, 0, 300};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(sliceSpokeAngle(centres[i]), spokes[i], 1e-3);

    // The highlight of cyan (location 1/6 is hue 180): 0.9 at its centre,
    // 0 at the neighbours' centres (green at hue 120, blue at 240), nothing
    // far away; none without a selection or with a wrong count.
    const auto alphas = sliceHighlightOpacities(centres, 4);
    ASSERT_EQ(alphas.size(), 121u);
    EXPECT_NEAR(alphas[20], 0.9, 1e-9);
    EXPECT_NEAR(alphas[40], 0, 1e-9);
    EXPECT_NEAR(alphas[0], 0, 1e-9);
    EXPECT_NEAR(alphas[30], 0.45, 1e-9); // half-way to green: cos²(π/4)
    EXPECT_NEAR(alphas[80], 0, 1e-9);
    EXPECT_TRUE(sliceHighlightOpacities(centres, std::nullopt).empty());
    const float six[] = {0, 60, 120, 180, 240, 300};
    EXPECT_TRUE(sliceHighlightOpacities(six, 0).empty());
}

TEST(ColorSlicePanel, EditedSliceSelection) {
    struct Row {
        std::vector<Slice> edited;
        Slice selected;
        std::optional<Slice> next;
    };
    const Row rows[] = {
        {{}, Slice::red, std::nullopt},                          // all neutral: stays
        {{Slice::green, Slice::blue}, Slice::red, Slice::green}, // first edited one
        {{Slice::red, Slice::cyan}, Slice::cyan, std::nullopt},  // the selected is edited: stays
        {{Slice::magenta}, Slice::yellow, Slice::magenta},
    };
    for (const Row& row : rows) {
        Value value;
        for (const Slice slice : row.edited)
            value[slice].saturation.currentValue = 1.5;
        EXPECT_EQ(editedSliceSelection(value, row.selected), row.next);
    }
    Value density;
    density[Slice::skin].density.currentValue = -0.2;
    EXPECT_TRUE(isSliceEdited(density[Slice::skin]));
    EXPECT_FALSE(isSliceEdited(density[Slice::red]));
}

TEST(ColorSlicePanel, ShowMaskPress) {
    std::vector<bool> changes;
    ShowMaskPress press([&](bool pressing) { changes.push_back(pressing); });
    press.touchDown({10, 10});
    press.touchMoved({60, 40}); // 58 points away: still held
    press.touchUp();
    press.touchDown({0, 0});
    press.touchMoved({61, 0}); // beyond 60: ends as a release
    press.touchMoved({0, 0});
    press.touchUp();
    press.touchDown({0, 0});
    press.touchCancelled();
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true, false}));
}

struct ColorSliceModel : ::testing::Test {
    void SetUp() override {
        setMainDispatcher(dispatcher);
        context.filter = {[this] { return record; },
                          [this](const FilterSliderConfig& value) { record = value; }};
        context.onEdit = [this](bool editing) { edits.push_back(editing); };
    }
    void TearDown() override {
        panel.reset();
        setMainDispatcher(nullptr);
    }
    Value value() const { return payloadOrFallback<Value>(record); }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::colorSlice);
    std::vector<bool> edits;
    FilterPanelContext context;
    std::unique_ptr<ColorSlicePanelModel> panel = std::make_unique<ColorSlicePanelModel>();
};

TEST_F(ColorSliceModel, ShowMaskOnPressReleaseRepeatCancelAndLeaving) {
    panel->setContext(context);
    panel->selectSlice(static_cast<int>(Slice::cyan));
    panel->maskTouchDown(5, 5);
    EXPECT_EQ(value().previewedSlice, Slice::cyan);
    EXPECT_TRUE(panel->maskShown());
    panel->maskTouchUp();
    EXPECT_EQ(value().previewedSlice, std::nullopt);
    EXPECT_EQ(edits, (std::vector<bool>{true, false}));

    // A press while that mask is already shown changes and reports nothing.
    Value shown = value();
    shown.previewedSlice = Slice::cyan;
    record = withPayload<Value>(record, shown);
    panel->refresh();
    edits.clear();
    const FilterSliderConfig before = record;
    panel->maskTouchDown(5, 5);
    EXPECT_EQ(record, before);
    EXPECT_TRUE(edits.empty());
    // A cancel ends it as a release does.
    panel->maskTouchCancelled();
    EXPECT_EQ(value().previewedSlice, std::nullopt);
    EXPECT_EQ(edits, std::vector<bool>{false});

    // Held while the panel leaves the screen (a collapsed group): cleared.
    edits.clear();
    panel->maskTouchDown(5, 5);
    panel->disappear();
    EXPECT_EQ(value().previewedSlice, std::nullopt);
    EXPECT_EQ(edits, (std::vector<bool>{true, false}));
    panel->maskTouchUp(); // the late lift reports nothing more
    EXPECT_EQ(edits.size(), 2u);
}

TEST_F(ColorSliceModel, RowsFollowTheSelectedSliceAndItsCentre) {
    Value edited;
    edited[Slice::green].hue.currentValue = 0.3;
    record = withPayload<Value>(record, edited);
    panel->setContext(context);
    panel->appear();
    EXPECT_EQ(panel->selectedSlice(), static_cast<int>(Slice::green));
    EXPECT_DOUBLE_EQ(panel->hue()->value(), 0.3);
    EXPECT_TRUE(panel->slices()[static_cast<int>(Slice::green)].toMap()["edited"].toBool());
    EXPECT_FALSE(panel->slices()[0].toMap()["edited"].toBool());

    // The rows write into the selected slice only.
    panel->selectSlice(static_cast<int>(Slice::blue));
    panel->centre()->userChangedValue(1);
    panel->refresh(); // as the group does after a write
    EXPECT_DOUBLE_EQ(value()[Slice::blue].centre.currentValue, 1);
    EXPECT_DOUBLE_EQ(value()[Slice::green].centre.currentValue, 0);
    // The hue track follows blue's moved centre (half-way to magenta: 270).
    EXPECT_NEAR(panel->centres()[5], 270, 1e-4);
    EXPECT_NEAR(panel->hue()->sliderColors()[3].hueF() * 360, 270, 0.5);
    EXPECT_EQ(panel->globalHue()->sliderColors().size(), 5);
    EXPECT_EQ(panel->globalHue()->identity(), "colorSliceGlobalHue");
}

} // namespace
} // namespace velisto
