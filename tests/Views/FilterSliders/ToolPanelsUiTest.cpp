#include "ToolPanelsUiFixture.h"

#include <QAccessible>

#include <utility>

namespace velisto {
namespace {

using test::ToolPanelsUi;

TEST_F(ToolPanelsUi, TheTablePanelsShowInTheirGroups) {
    for (const char* group :
         {"Bloom", "Grain", "Chromatic Aberration", "Halation", "Film Density", "Film Saturation", "Foliage",
          "Color Luminance", "Bleach Bypass", "CRT Emulation"}) {
        ASSERT_TRUE(reveal(group, 0)) << group;
        screenshot(std::string("group-") + group);
    }
    // A bloom slider dragged: only its field moves.
    QQuickItem* slider = reveal("bloomIntensity-slider", 120);
    ASSERT_TRUE(slider);
    const double before = record(EditorFilterTypes::bloom).value.bloomValue().intensity.currentValue;
    drag(slider, QPointF(slider->width() * 0.02, slider->height() / 2),
         QPointF(slider->width() * 0.6, slider->height() / 2), 16);
    ASSERT_TRUE(waitFor([&] { return !edits.empty() && !edits.back().isEditing; }, 20000));
    EXPECT_NE(record(EditorFilterTypes::bloom).value.bloomValue().intensity.currentValue, before);
    screenshot("bloom-dragged");
}

TEST_F(ToolPanelsUi, ChipsChooseTheirOptions) {
    click(reveal("family-chip-CineBloom"));
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::diffusion).value.diffusionValue().family ==
                   DiffusionFamily::cineBloom;
        },
        20000));
    reveal("Diffusion", 0);
    screenshot("diffusion-cinebloom");

    EXPECT_FALSE(findItem("blankingScale", false));
    click(reveal("preset-chip-2.39:1"));
    ASSERT_TRUE(
        waitFor([&] { return findItem("blankingScale", false) && findItem("blankingPanY", false); }, 20000));
    EXPECT_FALSE(findItem("blankingCustomRatio", false));
    reveal("Blanking", 0);
    screenshot("blanking-2.39");

    click(reveal("preset-chip-Slide Film"));
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::splitTone2499Log).value.splitTone2499LogValue().preset ==
                   SplitTonePreset::classicReversal;
        },
        20000));
    reveal("Split Tone 2499LOG", 0);
    screenshot("split-tone-slide-film");

    click(reveal("paperType-chip-Matte"));
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::printSimulation).value.printSimulationValue().paperType ==
                   PrintPaperType::matte;
        },
        20000));
    reveal("Print Simulation", 0);
    screenshot("print-matte");
}

// The chosen paper is the selected element of its strip for assistive
// technology, the others are not.
TEST_F(ToolPanelsUi, TheChosenPaperChipIsTheSelectedElement) {
    click(reveal("paperType-chip-Glossy"));
    ASSERT_TRUE(waitFor([&] {
        return record(EditorFilterTypes::printSimulation).value.printSimulationValue().paperType ==
               PrintPaperType::glossy;
    }));
    const struct {
        const char* chip;
        bool selected;
    } cases[] = {
        {"paperType-chip-Glossy", true}, {"paperType-chip-Matte", false}, {"paperType-chip-Off", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(findItem(c.chip));
        ASSERT_TRUE(a11y);
        EXPECT_EQ(a11y->state().selected, c.selected);
    }
}

TEST_F(ToolPanelsUi, SwitchesAndTheThreeStripPresets) {
    click(reveal("edgeTransparent-switch"));
    ASSERT_TRUE(waitFor(
        [&] { return record(EditorFilterTypes::lensDistortion).value.lensDistortionValue().edgeTransparent; },
        20000));
    reveal("Lens Distortion", 0);
    screenshot("lens-transparent-edges");

    click(reveal("linksChannels-switch"));
    ASSERT_TRUE(waitFor([&] { return AppSettings::technicolorLinksChannels().value(); }, 20000));
    reveal("Technicolor 3-Strip", 0);
    screenshot("three-strip-linked");

    const std::size_t reports = edits.size();
    click(reveal("technicolorPresetsLabel"));
    QQuickItem* warm = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (warm = findItem("menuItem_Warm Shift", false)) && warm->isVisible(); }, 20000));
    waitForStill();
    screenshot("three-strip-presets-menu");
    click(warm);
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::technicolor3Strip)
                       .value.technicolor3StripValue()
                       .adjLevelB.currentValue == 0.15;
        },
        20000));
    EXPECT_EQ(edits.size(), reports + 1);
    waitForStill();
    screenshot("three-strip-warm-shift");
}

TEST_F(ToolPanelsUi, ChannelPickersSelectWithoutWriting) {
    const FilterSliderConfig tetra = record(EditorFilterTypes::tetra);
    click(reveal("tetra-channel-Green"));
    ASSERT_TRUE(waitFor([&] { return findItem("tetraGreenRed", false) != nullptr; }, 20000));
    EXPECT_EQ(record(EditorFilterTypes::tetra), tetra);
    reveal("Tetra", 0);
    screenshot("tetra-green");

    click(reveal("desatch-channel-Blue"));
    ASSERT_TRUE(waitFor([&] { return findItem("desatchBlue", false) != nullptr; }, 20000));
    reveal("saturate", 0);
    screenshot("desatch-blue");
}

TEST_F(ToolPanelsUi, TheHslStripPicksABandAndItsRowsEditIt) {
    QQuickItem* strip = reveal("colorShiftStrip");
    ASSERT_TRUE(strip);
    drag(strip, QPointF(strip->width() * 0.05, 30), QPointF(strip->width() * 0.62, 30), 16);
    ASSERT_TRUE(waitFor(
        [&] {
            return findItem("hslBand-5", false) && findItem("hslBand-5")->property("isSelected").toBool();
        },
        20000));
    QQuickItem* hue = reveal("hslHue-slider", 200);
    ASSERT_TRUE(hue);
    reveal("Color Shift", 0);
    screenshot("hsl-blue-band");
}

TEST_F(ToolPanelsUi, TheHslStripShowsWhenTheHistogramIsCountedAfterThePanel) {
    // The photo's histogram is counted after the list has made its panels.
    const std::vector<float> counted = std::exchange(histogram.colorShiftSourceBins, {});
    histogramCounted.send();
    QQuickItem* buttons = reveal("hslBandButtons", 200);
    ASSERT_TRUE(buttons);
    QQuickItem* strip = findItem("colorShiftStrip");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), 0);
    const double buttonsWithout = buttons->y();
    reveal("Color Shift", 0);
    screenshot("hsl-before-histogram");

    histogram.colorShiftSourceBins = counted;
    histogramCounted.send();
    EXPECT_TRUE(waitFor([&] { return strip->height() == 70 && buttons->y() > buttonsWithout; }));
    reveal("Color Shift", 0);
    screenshot("hsl-histogram-counted");

    // Dragging a row afterwards moves nothing above it.
    const double buttonsWith = buttons->y();
    QQuickItem* hue = reveal("hslHue-slider", 200);
    ASSERT_TRUE(hue);
    drag(hue, QPointF(hue->width() * 0.5, hue->height() / 2), QPointF(hue->width() * 0.7, hue->height() / 2),
         8);
    EXPECT_EQ(buttons->y(), buttonsWith);
}

TEST_F(ToolPanelsUi, TheHslStripTellsAssistiveTechnologyItsBand) {
    QQuickItem* strip = reveal("colorShiftStrip");
    ASSERT_TRUE(strip);
    QAccessibleInterface* strip11y = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(strip11y && strip11y->valueInterface() && strip11y->actionInterface());
    EXPECT_EQ(strip11y->role(), QAccessible::Slider);
    EXPECT_EQ(strip11y->text(QAccessible::Name), "Color Shift");
    EXPECT_EQ(strip11y->valueInterface()->currentValue().toString(), "Red");

    const auto act = [&](const QString& action) {
        if (action == "tap band 5")
            click("hslBand-5");
        else
            strip11y->actionInterface()->doAction(action);
    };
    const struct {
        QString action;
        QString band;
    } steps[] = {
        {QAccessibleActionInterface::decreaseAction(), "Red"}, // the first band stays
        {QAccessibleActionInterface::increaseAction(), "Orange"},
        {"tap band 5", "Blue"},
        {QAccessibleActionInterface::increaseAction(), "Purple"},
        {QAccessibleActionInterface::increaseAction(), "Magenta"},
        {QAccessibleActionInterface::increaseAction(), "Magenta"}, // the last band stays
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action.toStdString());
        act(step.action);
        EXPECT_TRUE(waitFor(
            [&] { return strip11y->valueInterface()->currentValue().toString() == step.band; }, 5000));
    }
}

TEST_F(ToolPanelsUi, ATextureIsPickedAndItsIntensityShows) {
    EXPECT_FALSE(findItem("Blending-slider", false));
    QQuickItem* tile = reveal("texture-mm16");
    ASSERT_TRUE(tile);
    click(tile, QPointF(65, 65));
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::textures).value.texturesValue().selected ==
                   GrainOverlayFiltersOptions::mm16;
        },
        20000));
    ASSERT_TRUE(waitFor([&] { return findItem("Blending-slider", false) != nullptr; }, 20000));
    ASSERT_TRUE(waitForImages()); // the thumbnails decode on the loader's threads
    reveal("Textures", 0);
    waitForStill();
    screenshot("textures-mm16");
}

TEST_F(ToolPanelsUi, TheDisplayMaskMenuPicksAMode) {
    click(reveal("displayMaskMenuLabel", 200));
    QQuickItem* lum = nullptr;
    ASSERT_TRUE(waitFor([&] { return (lum = findItem("menuItem_2", false)) && lum->isVisible(); }, 20000));
    waitForStill();
    screenshot("display-mask-menu");
    click(lum);
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::colorSeparation).value.colorSeparationValue().displayMode ==
                   ColorSeparationDisplayMode::luminanceMask;
        },
        20000));
    waitForStill();
    screenshot("display-mask-lum");
}

// Focus mode fades the saturation panel's swatches almost out on a spring
// (no fixed-length fade), and back when it ends.
using DesatchSwatchesUi = test::QmlHarness;

TEST_F(DesatchSwatchesUi, FocusModeFadesTheSwatchesOnASpring) {
    QObject* root = load(R"(
import QtQuick
import Velisto.FilterSliders
Rectangle {
    property alias panel: panel
    color: "#15171a"
    QtObject {
        id: panel
        property real pickerOpacity: 1
        property var chips: []
        property var rows: []
        function selectChannel(index) {}
    }
    DesatchFilterSlider { x: 8; y: 8; width: parent.width - 16; panelModel: panel }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* swatches = findItem("desatchSwatches");
    // The opacity's behaviour is the shared spring.
    bool spring = false;
    for (QObject* child : swatches->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        spring = spring || QByteArray(child->metaObject()->className()).startsWith("SpringBehavior");
    EXPECT_TRUE(spring);

    QObject* panel = root->property("panel").value<QObject*>();
    panel->setProperty("pickerOpacity", 0.01);
    EXPECT_TRUE(waitFor([&] { return swatches->opacity() < 1 && swatches->opacity() > 0.01; }));
    EXPECT_TRUE(waitFor([&] { return swatches->opacity() == 0.01; }));
    panel->setProperty("pickerOpacity", 1);
    EXPECT_TRUE(waitFor([&] { return swatches->opacity() == 1; }));
}

} // namespace
} // namespace velisto
