#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

// Every tool panel inside its group in the editor's long filter list over a
// real store, with the panels registered as the editor hosts register them.
class ToolPanelsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        AppSettings::technicolorLinksChannels().setValue(false);
        registerFilterControlsPanels(registry);
        registerToolPanels(registry);
        for (int i = 0; i < 180; ++i) // a picture with reds, greens and blues
            histogram.colorShiftSourceBins.push_back(
                static_cast<float>(0.2 + std::pow(std::sin(i * 3.14159 / 60), 2)));
        LongFilterListViewModel::Dependencies dependencies;
        dependencies.registry = &registry;
        dependencies.hueHistogram = Binding<HistogramState>::readOnly(histogram);
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(store);
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    LongFilterListView { anchors.fill: parent; anchors.margins: 8; listModel: parent.listModel }
}
)",
                         {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}}));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        list.reset();
    }

    // Scrolls every flickable around `item` so that it shows, then lets it settle.
    QQuickItem* reveal(const QString& name, double margin = 8) {
        QQuickItem* item = findItem(name);
        if (!item)
            return nullptr;
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto* content = up->property("contentItem").value<QQuickItem*>();
            const QPointF at = item->mapToItem(content, QPointF(0, 0));
            const double maxX = std::max(0.0, up->property("contentWidth").toDouble() - up->width());
            const double maxY = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
            if (up->property("flickableDirection").toInt() == 1 /* horizontal */ ||
                up->inherits("QQuickListView"))
                up->setProperty("contentX", std::clamp(at.x() - margin, 0.0, maxX));
            else
                up->setProperty("contentY", std::clamp(at.y() - margin, 0.0, maxY));
        }
        settle(150);
        return item;
    }
    FilterSliderConfig record(EditorFilterTypes type) const { return store->config(type); }

    FilterPanelRegistry registry;
    HistogramState histogram;
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<SliderConfigUpdate> edits;
    std::unique_ptr<LongFilterListViewModel> list;
};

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
    settle(200);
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
    settle(300);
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
    settle(500); // the thumbnails decode on the loader's threads
    reveal("Textures", 0);
    screenshot("textures-mm16");
}

TEST_F(ToolPanelsUi, TheDisplayMaskMenuPicksAMode) {
    click(reveal("displayMaskMenuLabel", 200));
    QQuickItem* lum = nullptr;
    ASSERT_TRUE(waitFor([&] { return (lum = findItem("menuItem_2", false)) && lum->isVisible(); }, 20000));
    settle(200);
    screenshot("display-mask-menu");
    click(lum);
    ASSERT_TRUE(waitFor(
        [&] {
            return record(EditorFilterTypes::colorSeparation).value.colorSeparationValue().displayMode ==
                   ColorSeparationDisplayMode::luminanceMask;
        },
        20000));
    settle(300);
    screenshot("display-mask-lum");
}

} // namespace
} // namespace velisto
