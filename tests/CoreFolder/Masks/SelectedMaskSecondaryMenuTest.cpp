#include "CoreFolder/Masks/SelectedMaskSecondaryMenu.h"
#include "CoreFolder/Masks/MaskLayersRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {

using Action = SelectedMaskSecondaryMenuAction;
using Content = SelectedMaskSecondaryMenu::Content;

namespace {

ImageLayers::Value maskOf(std::string id, MaskType type) {
    ImageLayers::Value mask;
    mask.id = std::move(id);
    mask.value = std::move(type);
    return mask;
}

struct Menu {
    BrushProperties brush;
    std::vector<Action> actions;
    SelectedMaskSecondaryMenu menu{brush, [this](const Action& a) { actions.push_back(a); }};
};

} // namespace

// What the button does for each kind of mask: toggle the radial settings,
// toggle the brush panel, ask for the qualifier settings, or not exist.
TEST(SelectedMaskSecondaryMenu, ButtonByMaskKind) {
    struct Case {
        MaskType type;
        Content content;
        bool brushShown;
        bool featheringShown;
        std::vector<Action> actions;
    };
    const std::vector<Case> cases{
        {NormalizedRadialGradientData{}, Content::radialSettings, false, true, {}},
        {DrawMaskData{"d"}, Content::brushSettings, true, false, {}},
        {LuminanceRangeMaskData{},
         Content::qualifierSettings,
         false,
         false,
         {Action::openQualifierSettings()}},
        {NormalizedGradientPoints{}, Content::none, false, false, {}},
        {ImageMask{}, Content::none, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.content));
        Menu m;
        m.menu.setMask(maskOf("m", c.type), std::nullopt);
        EXPECT_EQ(m.menu.content(), c.content);
        EXPECT_EQ(m.menu.hasButton(), c.content != Content::none);
        m.menu.tapButton();
        EXPECT_EQ(m.menu.showingBrushSettings(), c.brushShown);
        EXPECT_EQ(m.menu.showBrushFeathering(), c.featheringShown);
        EXPECT_EQ(m.actions, c.actions);
        m.menu.tapButton();
        EXPECT_FALSE(m.menu.showingBrushSettings() || m.menu.showBrushFeathering()) << "a second tap closes";
    }
}

// The mask id is the control's identity: another drawn mask closes the open
// brush panel, the same mask again keeps it; the brush settings are the
// editor's one object whichever mask is selected.
TEST(SelectedMaskSecondaryMenu, AnotherMaskClosesThePopovers) {
    Menu m;
    m.menu.setMask(maskOf("a", DrawMaskData{"da"}), std::nullopt);
    m.menu.tapButton();
    ASSERT_TRUE(m.menu.showingBrushSettings());
    m.menu.setMask(maskOf("a", DrawMaskData{"da"}), std::nullopt);
    EXPECT_TRUE(m.menu.showingBrushSettings());
    m.menu.brush().setBrushSize(120);
    m.menu.setMask(maskOf("b", DrawMaskData{"db"}), std::nullopt);
    EXPECT_FALSE(m.menu.showingBrushSettings());
    EXPECT_DOUBLE_EQ(m.brush.brushSize(), 120);

    m.menu.tapButton();
    m.menu.dismissPopover();
    EXPECT_FALSE(m.menu.showingBrushSettings());
}

// Against the layer stack's own feathering binding: every slider write
// reaches the mask and reports a live change; letting go reports exactly one
// finished change. A radial mask without a binding has no slider.
TEST(SelectedMaskSecondaryMenu, FeatheringWritesTheMaskAndReportsLiveThenDone) {
    MaskRendererRegistry registry;
    MaskLayersRender layers(registry);
    layers.addNewMaskLayer(MaskType(NormalizedRadialGradientData{}));
    ASSERT_TRUE(layers.selectedMask());
    Menu m;
    m.menu.setMask(*layers.selectedMask(), layers.selectedMaskFeatherSlider());
    ASSERT_TRUE(m.menu.feathering());

    m.menu.featherEditingChanged(true);
    for (double value : {0.2, 0.35, 0.5}) {
        SliderConfig slider = *m.menu.feathering();
        slider.currentValue = value;
        m.menu.setFeathering(slider);
        EXPECT_DOUBLE_EQ(m.menu.feathering()->currentValue, value) << "reads back what it wrote";
    }
    m.menu.featherEditingChanged(false);
    EXPECT_EQ(m.actions, (std::vector<Action>{Action::featherUpdate(true), Action::featherUpdate(true),
                                              Action::featherUpdate(true), Action::featherUpdate(false)}));
    EXPECT_DOUBLE_EQ(layers.selectedMask()->value.radial()->feathering, 0.5);

    // The slider shows the mask as it is now, not what it last wrote: an
    // undo of the change appears without selecting the mask again.
    auto undone = layers.maskLayers();
    undone[0].masks[0].value.radial()->feathering = 0.35;
    layers.setMaskLayers(undone);
    EXPECT_DOUBLE_EQ(m.menu.feathering()->currentValue, 0.35);

    m.menu.setMask(*layers.selectedMask(), std::nullopt);
    EXPECT_FALSE(m.menu.feathering());
    m.menu.setFeathering(SliderConfig(AdjustmentType::feathering));
    EXPECT_EQ(m.actions.size(), 4u) << "nothing to write without a binding";
}

TEST(SelectedMaskSecondaryMenu, ShownWhileTheSelectedMasksLayerIsEnabled) {
    MaskRendererRegistry registry;
    MaskLayersRender layers(registry);
    EXPECT_FALSE(showsSelectedMaskSecondaryMenu(layers)) << "nothing selected";
    layers.addNewMaskLayer(MaskType(DrawMaskData{}));
    EXPECT_TRUE(showsSelectedMaskSecondaryMenu(layers));
    layers.toggleLayerEdits(layers.maskLayers().front().id);
    EXPECT_FALSE(showsSelectedMaskSecondaryMenu(layers));
    layers.setSelectedMaskID("held by no layer");
    EXPECT_TRUE(showsSelectedMaskSecondaryMenu(layers));
}

} // namespace velisto
