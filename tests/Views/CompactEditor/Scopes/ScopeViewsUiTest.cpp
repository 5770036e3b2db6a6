// The histogram and scope views over a real photo's histogram state, one
// screenshot per mode.
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Views/CompactEditor/Scopes/HistogramStateModel.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

// The state is a required property, so load has to supply it. The fixed width of 300 also
// determines the bar count that the hue mode expects.
constexpr const char* kHost =
    "import QtQuick\nimport Velisto.Scopes\n"
    "Rectangle { id: host; color: '#111214'; required property HistogramStateModel state\n"
    "  HistogramModeView { objectName: 'modeView'; state: host.state\n"
    "    anchors.centerIn: parent; width: 300; height: 160 } }";

// Hue sweeping left to right, brightness falling top to bottom, a grey
// band and a skin-coloured patch: every scope has something to show.
PixelBuffer colourfulPhoto() {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, 480, 320).value();
    for (int y = 0; y < 320; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < 480; ++x) {
            // Runs from 0 to just under 6, one unit per colour sector of 80 columns. Column 120
            // gives 1.5: sector 1, halfway through.
            const double hue = x / 480.0 * 6;
            // Falls from 1 in the top row to about 0.2 in the bottom one, so no row is fully black
            // before the overrides below.
            const double value = 1 - y / 400.0;
            const double f = hue - std::floor(hue);
            const int sector = static_cast<int>(hue) % 6;
            double rgb[3];
            // HSV to RGB with a fixed saturation of 0.8: p is the lowest channel, q falls and t
            // rises across a sector. At column 120 in the top row q is 0.6 and p is 0.2, and
            // sector 1 picks {q, value, p}, which is stored as 153, 255, 51.
            const double q = value * (1 - 0.8 * f), t = value * (1 - 0.8 * (1 - f)), p = value * 0.2;
            const double table[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                                        {p, q, value}, {t, p, value}, {value, p, q}};
            for (int c = 0; c < 3; ++c)
                rgb[c] = table[sector][c];
            // The two overrides come after the table lookup because they replace its colour. Their
            // rows do not overlap, so their order is free.
            if (y > 260) // a grey ramp along the bottom
                rgb[0] = rgb[1] = rgb[2] = x / 480.0;
            // Both bounds are exclusive, which gives a patch of 79 x 79 pixels stored as 219, 163,
            // 133.
            if (x > 200 && x < 280 && y > 100 && y < 180) { // skin
                rgb[0] = 0.86;
                rgb[1] = 0.64;
                rgb[2] = 0.52;
            }
            // The channels stay within 0 to 1, so the rounded product fits a byte without
            // clamping.
            for (int c = 0; c < 3; ++c)
                row[4 * x + c] = static_cast<std::uint8_t>(std::lround(rgb[c] * 255));
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

// Carries a generated photo through the real path: it is written as a PNG, opened by the editor,
// turned into histogram data by the render controller and exposed to QML by the state model. Each
// test starts with an edited input and a finished histogram.
class ScopeViewsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        const auto path = test::makeTempDir("scope-views") / "colours.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which therefore has to cope with an editor or state that was not created.
        ASSERT_TRUE(writeImage(colourfulPhoto(), path, options));
        VideoControllerViewModel::Medium medium;
        medium.id = "colours";
        medium.url = path;
        medium.ext = "png";
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        editor = VideoControllerViewModel::create({medium}, 0);
        editor->selectInput(0, true);
        // The input has to be ready before the wait for the histogram means anything, since a
        // reload that has not begun also reads as not reloading.
        ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->inputEdited(); }, 10000));
        ASSERT_TRUE(waitFor([&] { return !editor->isReloadingHistogram(); }, 10000));
        // Built on a controller reached through the editor, so the editor has to outlive it.
        state = std::make_unique<HistogramStateModel>(editor->renderController());
    }
    void TearDown() override {
        // The order runs from user to owner. The scene holds a pointer to the state, so it goes
        // first; work already posted then runs while state and editor still exist; the state goes
        // before the editor whose controller it was built on. The dispatcher is cleared last.
        delete root();
        runPosted();
        state.reset();
        editor.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // Edits a copy and writes it back, so only the mode differs from the current histogram. The
    // reload then has to produce the data that the new mode needs.
    void showMode(HistogramViewMode mode) {
        HistogramState histogram = editor->renderController().hueHistogram();
        histogram.mode = mode;
        editor->renderController().setHueHistogram(std::move(histogram));
        editor->reloadHistogram();
    }

    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<HistogramStateModel> state;
};

TEST_F(ScopeViewsUi, EveryModeOverARealPhoto) {
    ASSERT_TRUE(load(kHost, {{"state", QVariant::fromValue(state.get())}}));
    for (HistogramViewMode mode :
         {HistogramViewMode::hue, HistogramViewMode::rgb, HistogramViewMode::luma,
          HistogramViewMode::rgbWaveform, HistogramViewMode::parade, HistogramViewMode::vectorscope}) {
        const std::string name(rawValue(mode));
        showMode(mode);
        // Both conditions are needed. A scope picture from the previous mode could still be there
        // when the next scope mode starts, so its presence alone does not prove that the new one
        // is finished; the reload flag alone does not prove that there is data.
        ASSERT_TRUE(waitFor(
            [&] {
                const HistogramState& s = editor->renderController().hueHistogram();
                const bool has = mode == HistogramViewMode::hue   ? !s.hueBins.empty()
                                 : mode == HistogramViewMode::rgb ? s.rgbChannels.has_value()
                                                                  : s.scopeRender.has_value();
                return has && !editor->isReloadingHistogram();
            },
            10000))
            << name;
        EXPECT_EQ(state->mode().toStdString(), name);
        // Hue and rgb are drawn as bars and curves; the other four modes show a rendered picture,
        // so the image view is visible only for them.
        const bool scope = mode != HistogramViewMode::hue && mode != HistogramViewMode::rgb;
        EXPECT_EQ(findItem("scopeImageView")->isVisible(), scope) << name;
        // For a scope mode this demands a picture. For hue and rgb both sides read the same value,
        // so a picture kept from elsewhere is accepted.
        EXPECT_EQ(state->scopeImage().isNull(), !scope && state->scopeImage().isNull()) << name;
        // The view is 300 wide, which gives one bar per point out of the 360 hue bins.
        if (mode == HistogramViewMode::hue)
            EXPECT_EQ(findItem("hueHistogramBars")->property("barCount").toInt(), 300);
        if (mode == HistogramViewMode::rgb)
            EXPECT_TRUE(findItem("rgbHistogramView")->property("hasLuminanceCurve").toBool());
        waitForStill();
        screenshot("mode-" + name);
    }
}

// Parade with no picture yet: the graticule and labels alone.
TEST_F(ScopeViewsUi, AParadeWithoutAPictureShowsItsGraticule) {
    // The picture is dropped and no reload is requested here, so the scene loads with the mode set
    // but nothing to draw in it.
    HistogramState histogram = editor->renderController().hueHistogram();
    histogram.mode = HistogramViewMode::parade;
    histogram.scopeRender.reset();
    editor->renderController().setHueHistogram(std::move(histogram));
    ASSERT_TRUE(load(kHost, {{"state", QVariant::fromValue(state.get())}}));
    // The waveform view must not depend on the picture for its visibility; this pair of checks
    // would catch it hiding itself.
    EXPECT_TRUE(state->scopeImage().isNull());
    EXPECT_TRUE(findItem("waveformScopeView")->isVisible());
    waitForStill();
    screenshot("parade-empty");
}

// Choosing a hue range fades the view over 0.3 s: the bars of the old
// selection cross-fade into the new ones (with or without reduced motion,
// since a fade moves nothing).
class HueHistogramUi : public test::QmlHarness {};

TEST_F(HueHistogramUi, ChoosingARangeCrossFadesTheBars) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Scopes
Rectangle {
    width: 360; height: 120; color: "black"
    HueHistogramView {
        objectName: "hueView"
        width: 340; x: 10; y: 10
        canShowPicker: true
    }
}
)"));
    QList<qreal> bins;
    // A sawtooth from 10 to 69 that restarts every 60 degrees: no bin is zero, and the bars differ
    // enough for the fade to be seen in the screenshots.
    for (int i = 0; i < 360; ++i)
        bins.append(10 + i % 60);
    findItem("hueView")->setProperty("histogram", QVariant::fromValue(bins));
    waitForStill();
    screenshot("hue-none");
    QQuickItem* bars = findItem("hueHistogramBars");
    ASSERT_GT(bars->property("barCount").toInt(), 0);
    click("hueChip_red");
    EXPECT_EQ(findItem("hueView")->property("selectedSection").toString(), "red");
    // Catches the fade midway. The bars have to drop below full opacity as soon as the chip is
    // clicked: if they were still at 1, this wait would end at once and the next check would fail.
    ASSERT_TRUE(waitFor([&] { return bars->opacity() > 0.3; }));
    EXPECT_LT(bars->opacity(), 1);
    screenshot("hue-fading-to-red");
    // An exact comparison works because a finished animation sets its end value instead of
    // stopping near it.
    EXPECT_TRUE(waitFor([&] { return bars->opacity() == 1; }));
    waitForStill();
    screenshot("hue-red");
}

} // namespace
} // namespace velisto
