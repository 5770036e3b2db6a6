#include "Views/CompactEditor/Editor/CompactHistogramMenu.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/CompactEditor/Scopes/HistogramStateModel.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velisto {
namespace {

using Mode = HistogramViewMode;
using Steps = std::vector<std::string>;

TEST(HistogramChipFrame, EachModesFrame) {
    const HistogramChipSizes sizes; // the compact editor's 120, 60, 150, 30
    struct Case {
        Mode mode;
        HistogramChipFrame frame;
        bool scope;
    };
    for (const Case& c : {Case{Mode::hue, {120, 60}, false}, Case{Mode::rgb, {120, 60}, false},
                          Case{Mode::luma, {120, 120}, true}, Case{Mode::rgbWaveform, {120, 120}, true},
                          Case{Mode::parade, {120, 120}, true}, Case{Mode::vectorscope, {150, 150}, true}}) {
        EXPECT_EQ(histogramChipFrame(c.mode, sizes), c.frame) << rawValue(c.mode);
        EXPECT_EQ(isScopeMode(c.mode), c.scope) << rawValue(c.mode);
    }
    EXPECT_EQ(histogramModeTitle(Mode::rgbWaveform), "RGB Waveform");
}

// The chip over recorded actions; the owner's flag is `shown`.
class CompactHistogramMenuTest : public ::testing::Test {
protected:
    std::unique_ptr<CompactHistogramMenuModel> make(bool video) { return make(video, telemetry); }
    std::unique_ptr<CompactHistogramMenuModel> make(bool video, TelemetryService& service) {
        HistogramChipActions actions;
        actions.isVisible = {[this] { return shown; }, [this](const bool& on) { shown = on; }};
        actions.onModeChange = [this](Mode mode) { steps.push_back("mode:" + std::string(rawValue(mode))); };
        actions.onHistogramReload = [this] { steps.push_back("reload"); };
        actions.onVideoHistogramRefresh = [this] { steps.push_back("videoRefresh"); };
        auto chip = std::make_unique<CompactHistogramMenuModel>(service, std::move(actions));
        chip->setIsVideo(video);
        return chip;
    }

    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    bool shown = false;
    Steps steps;
};

TEST_F(CompactHistogramMenuTest, ShowLogsThenReloadsAndHideAsksNothing) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "photo");
        steps.clear();
        const auto recorder = std::make_shared<RecordingTelemetryProvider>();
        TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
        const auto chip = make(video, telemetry);
        chip->toggleVisibility();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(chip->isVisible());
        EXPECT_EQ(recorder->eventNames(), Steps{"edit_menu_show"});
        EXPECT_EQ(steps, video ? (Steps{"reload", "videoRefresh"}) : Steps{"reload"});
        chip->toggleVisibility();
        EXPECT_FALSE(shown);
        EXPECT_EQ(recorder->eventNames(), Steps{"edit_menu_show"});
        EXPECT_EQ(steps.size(), video ? 2u : 1u);
    }
}

// The current mode does nothing; another is logged, reported and reloaded
// while the chip stays collapsed; the mark stays with the mode handed in.
TEST_F(CompactHistogramMenuTest, ChoosingAMode) {
    const auto chip = make(true);
    chip->chooseMode("rgb");
    chip->chooseMode("nonsense");
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(recorder->eventNames().empty());

    chip->chooseMode("rgbWaveform");
    EXPECT_EQ(recorder->eventNames(), Steps{"edit_menu_rgbWaveform"});
    EXPECT_EQ(steps, (Steps{"mode:rgbWaveform", "reload", "videoRefresh"}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(chip->modeName(), "rgb");

    chip->setMode(Mode::rgbWaveform);
    EXPECT_EQ(chip->frameWidth(), 120);
    EXPECT_EQ(chip->frameHeight(), 120);
    steps.clear();
    chip->chooseMode("rgbWaveform");
    EXPECT_TRUE(steps.empty());
}

// ---- On screen, over a real photo ------------------------------------------------

PixelBuffer colourBands() {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, 360, 240).value();
    for (int y = 0; y < 240; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < 360; ++x) {
            const int band = x / 60;
            const std::uint8_t level = static_cast<std::uint8_t>(255 - y);
            row[4 * x] = band % 3 == 0 ? level : static_cast<std::uint8_t>(level / 3);
            row[4 * x + 1] = band % 3 == 1 ? level : static_cast<std::uint8_t>(x * 255 / 360);
            row[4 * x + 2] = band % 3 == 2 ? level : static_cast<std::uint8_t>(level / 2);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

class CompactHistogramMenuUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        DefaultsStore::standard().removeAll();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        const auto path = test::makeTempDir("histogram-chip") / "bands.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        ASSERT_TRUE(writeImage(colourBands(), path, options));
        VideoControllerViewModel::Medium medium;
        medium.id = "bands";
        medium.url = path;
        medium.ext = "png";
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        editor = VideoControllerViewModel::create({medium}, 0);
        editor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->inputEdited(); }));
        ASSERT_TRUE(waitFor([&] { return !editor->isReloadingHistogram(); }));
        state = std::make_unique<HistogramStateModel>(editor->renderController());
        chip = std::make_unique<CompactHistogramMenuModel>(
            telemetry, compactEditorHistogramActions(
                           editor, {[this] { return shown; }, [this](const bool& on) { shown = on; }}));
        chip->followEditor(editor);
    }
    void TearDown() override {
        delete root();
        runPosted();
        chip.reset();
        state.reset();
        editor.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }
    bool show() {
        return load(
            R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var chip
    required property var histogram
    color: "#5a6470"
    CompactHistogramMenuView {
        objectName: "chipView"
        x: 24; y: 80
        chip: host.chip
        histogram: host.histogram
    }
}
)",
            {{"chip", QVariant::fromValue(chip.get())}, {"histogram", QVariant::fromValue(state.get())}});
    }
    // The menu has finished closing (its exit transition included).
    bool menuClosed() {
        QQuickItem* item = findItem("histogramShowHide", false);
        return !item || !item->isVisible();
    }
    bool hasData(Mode mode) {
        const HistogramState& s = editor->renderController().hueHistogram();
        const bool has = mode == Mode::hue   ? !s.hueBins.empty()
                         : mode == Mode::rgb ? s.rgbChannels.has_value()
                                             : s.scopeRender.has_value();
        return s.mode == mode && has && !editor->isReloadingHistogram();
    }

    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<HistogramStateModel> state;
    std::unique_ptr<CompactHistogramMenuModel> chip;
    bool shown = false;
};

// Collapsed, then shown from the menu, then every mode chosen from the
// menu: the mode reaches the render controller and the setting, the data
// is reloaded, and the chip takes the mode's frame.
TEST_F(CompactHistogramMenuUi, TheChipInEachMode) {
    // RGB before any data: flat, empty curves.
    HistogramState empty = editor->renderController().hueHistogram();
    empty.mode = Mode::rgb;
    empty.rgbChannels.reset();
    editor->renderController().setHueHistogram(empty);
    ASSERT_EQ(state->red().size(), 256);
    EXPECT_TRUE(std::all_of(state->red().begin(), state->red().end(), [](qreal v) { return v == 0; }));
    ASSERT_TRUE(show());
    waitForStill();
    screenshot("chip-collapsed");

    click(findItem("chipView"));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* item = findItem("histogramShowHide", false);
        return item && item->isVisible();
    }));
    waitForStill();
    screenshot("chip-menu");
    click(findItem("histogramShowHide"));
    ASSERT_TRUE(waitFor([&] { return shown && findItem("histogramChipExpanded")->isVisible(); }));
    EXPECT_EQ(recorder->eventNames(), Steps{"edit_menu_show"});
    ASSERT_TRUE(waitFor([&] { return menuClosed(); }));

    for (Mode mode : {Mode::hue, Mode::rgb, Mode::luma, Mode::rgbWaveform, Mode::parade, Mode::vectorscope}) {
        const std::string name(rawValue(mode));
        if (chip->mode() != mode) {
            click(findItem("chipView"));
            ASSERT_TRUE(waitFor([&] {
                QQuickItem* item = findItem(QString::fromStdString("histogramMode_" + name), false);
                return item && item->isVisible();
            })) << name;
            waitForStill(); // the menu has opened
            click(findItem(QString::fromStdString("histogramMode_" + name)));
            ASSERT_TRUE(waitFor([&] { return menuClosed(); })) << name;
        }
        ASSERT_TRUE(waitFor([&] { return hasData(mode); }))
            << name << " chip mode " << rawValue(chip->mode()) << " controller mode "
            << rawValue(editor->renderController().hueHistogram().mode) << " bins "
            << editor->renderController().hueHistogram().hueBins.size() << " reloading "
            << editor->isReloadingHistogram();
        EXPECT_EQ(AppSettings::compactEditorHistogramMode().value(), name);
        const HistogramChipFrame frame = histogramChipFrame(mode, {});
        ASSERT_TRUE(waitFor([&] { return findItem("chipView")->width() == frame.width + 8; })) << name;
        EXPECT_EQ(findItem("chipView")->height(), frame.height + 8) << name;
        waitForStill();
        screenshot("chip-" + name);
    }
    EXPECT_EQ(recorder->eventNames().back(), "edit_menu_vectorscope");
}

} // namespace
} // namespace velisto
