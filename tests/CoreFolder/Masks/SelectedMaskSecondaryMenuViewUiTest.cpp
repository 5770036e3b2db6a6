/*
 * Takes one menu view model through four kinds of mask inside a loaded QML scene and checks which
 * popover or signal each one produces. Masks enter through setMask and input goes through the
 * scene's items, while results are read back from the brush, the signal spies and the layer stack.
 * All steps share the same view model and scene, so each one starts from the state the step before
 * left behind.
 */
#include "CoreFolder/Masks/MaskLayersRender.h"
#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"
#include "MaskViewsUiSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {

namespace {

ImageLayers::Value maskOf(std::string id, MaskType type) {
    ImageLayers::Value mask;
    mask.id = std::move(id);
    mask.value = std::move(type);
    return mask;
}

} // namespace

// The secondary menu of the selected mask: the brush panel for a drawn
// mask (closed by selecting another), the feathering slider for a radial
// mask (live updates while it moves, one finished update when let go), the
// qualifier settings for a luminance-range mask, nothing for a linear mask.
TEST_F(MaskViewsUi, SecondaryMenuOpensTheSelectedMasksSettings) {
    BrushProperties brush;
    SelectedMaskSecondaryMenuViewModel vm(brush);
    QSignalSpy featherUpdates(&vm, &SelectedMaskSecondaryMenuViewModel::featherUpdate);
    QSignalSpy qualifier(&vm, &SelectedMaskSecondaryMenuViewModel::openQualifierSettings);
    vm.setMask(maskOf("a", DrawMaskData{"da"}), std::nullopt);
    ASSERT_TRUE(
        load("import QtQuick\nimport Velisto.Masks\n"
             "Item { required property SelectedMaskSecondaryMenuViewModel viewModel\n"
             "  Rectangle { anchors.fill: parent; color: '#1c1c1e' }\n"
             "  SelectedMaskSecondaryMenuView { objectName: 'secondaryMenu'; viewModel: parent.viewModel\n"
             "    x: 300; y: 120; width: 30; height: 30 } }",
             {{"viewModel", QVariant::fromValue(&vm)}}));
    // Looked up as plain objects because a Qt Quick Controls popup is a QObject and not a
    // QQuickItem; its state is then read through properties.
    QObject* brushPopover = findObject("brushSettingsPopover");
    QObject* radialPopover = findObject("radialSettingsPopover");
    ASSERT_TRUE(brushPopover && radialPopover);
    screenshot("menu-button");

    click("secondaryMenuButton");
    // A popup's opened turns true only when its enter transition is over, so the next click meets
    // a panel that has stopped moving.
    ASSERT_TRUE(waitFor([&] { return brushPopover->property("opened").toBool(); }));
    click("eraseButton");
    EXPECT_TRUE(brush.isEraseMode()) << "the panel edits the editor's brush";
    screenshot("menu-brush-panel");
    vm.setMask(maskOf("b", DrawMaskData{"db"}), std::nullopt);
    EXPECT_TRUE(waitFor([&] { return !brushPopover->property("visible").toBool(); }))
        << "another mask closes the panel";

    MaskRendererRegistry registry;
    MaskLayersRender layers(registry);
    layers.addNewMaskLayer(MaskType(NormalizedRadialGradientData{}));
    // The slider passed here is bound to the layer stack, which is how the drag below ends up in
    // the mask itself.
    vm.setMask(*layers.selectedMask(), layers.selectedMaskFeatherSlider());
    click("secondaryMenuButton");
    ASSERT_TRUE(waitFor([&] { return radialPopover->property("opened").toBool(); }));
    QQuickItem* slider = findItem("featheringSlider");
    ASSERT_TRUE(slider && slider->isVisible());
    drag(slider, {4, slider->height() / 2}, {slider->width() * 0.6, slider->height() / 2});
    // Two is the least a drag can give: one live update and the finished one.
    ASSERT_GE(featherUpdates.count(), 2);
    // Stops one short of the end: with five updates, 0 to 3 must be live, and the check after the
    // loop wants 4 to be the finished one.
    for (int i = 0; i + 1 < featherUpdates.count(); ++i)
        EXPECT_TRUE(featherUpdates.at(i).at(0).toBool()) << "live while moving";
    EXPECT_FALSE(featherUpdates.last().at(0).toBool()) << "exactly one finished update, last";
    EXPECT_NEAR(layers.selectedMask()->value.radial()->feathering, vm.featheringValue(), 1e-9);
    EXPECT_GT(vm.featheringValue(), 0.3);
    screenshot("menu-radial-settings");
    vm.dismissPopover();
    ASSERT_TRUE(waitFor([&] { return !radialPopover->property("visible").toBool(); }));

    vm.setMask(maskOf("q", LuminanceRangeMaskData{}), std::nullopt);
    click("secondaryMenuButton");
    // The count covers the whole test, so it also shows that the button clicks for the drawn and
    // radial masks did not ask for the qualifier settings.
    EXPECT_EQ(qualifier.count(), 1);

    vm.setSmallState(true);
    waitForStill();
    screenshot("menu-compact-button");
    vm.setMask(maskOf("l", NormalizedGradientPoints{}), std::nullopt);
    waitFor([&] { return !findItem("secondaryMenu")->isVisible(); });
    EXPECT_FALSE(findItem("secondaryMenu")->isVisible()) << "a linear mask has no secondary control";
    // Has to run before the function returns, since the view's bindings read the view model on
    // this stack.
    unload();
}

} // namespace velisto
