/*
 * Exercises the media selection bar at two levels: the counter text as a plain function, then the
 * QML view driven by a real model. The UI test feeds the model generated pictures and loads the
 * view around it. Taps travel from the thumbnails through the model into a callback that records
 * their index, and a new index set on the model travels back to the counter. The main dispatcher
 * has to be installed before the scene loads.
 */
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <cstdint>

namespace velisto {
namespace {

using Medium = MediaSelectionBarModel::Medium;

TEST(MediaCounterText, TheWordIsSeparatedFromThePosition) {
    struct Case {
        int index, count;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 3, "Media 1 of 3"}, Case{1, 3, "Media 2 of 3"}, Case{9, 12, "Media 10 of 12"}})
        EXPECT_EQ(mediaCounterText("Media", c.index, c.count), c.text);
}

// A picture with constant red and blue whose green rises by one per column, so with g at 90 it
// runs from 90 to 153 across the 64 columns. The cast wraps once g + x passes 255, so g has to
// stay at or below 192 for a smooth ramp.
ImagePtr solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, 64, 48).value();
    for (int y = 0; y < 48; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < 64; ++x) {
            row[4 * x] = r;
            row[4 * x + 1] = static_cast<std::uint8_t>(g + x);
            row[4 * x + 2] = b;
            row[4 * x + 3] = 255;
        }
    }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)));
}

// Each picture gets its own colour: red 40, 100, 160 and blue 200, 150, 100 for the first three.
// Up to four pictures stay within a byte; at index 4 red would be 280 and wrap to 24.
std::vector<Medium> batch(int count) {
    std::vector<Medium> media;
    for (int i = 0; i < count; ++i) {
        Medium medium;
        medium.id = "medium-" + std::to_string(i);
        medium.photo =
            solid(static_cast<std::uint8_t>(60 * i + 40), 90, static_cast<std::uint8_t>(200 - 50 * i));
        media.push_back(std::move(medium));
    }
    return media;
}

class MediaSelectionBarUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    // The harness goes down while the dispatcher is still installed; clearing it last keeps it
    // from reaching into the next test.
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // The scene receives a pointer to the bar, not a copy, so later calls on the caller's model
    // act on the object being shown.
    bool show(MediaSelectionBarModel& bar) {
        return load(R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var bar
    color: "#202428"
    MediaSelectionBarView {
        objectName: "bar"
        bar: host.bar
        y: 120
        width: parent.width - 24
        x: 12
    }
}
)",
                    {{"bar", QVariant::fromValue(&bar)}});
    }
};

// A short batch sits at the right end; a tap reports its index, also for
// the current medium; the owner's new index moves the mark and the counter.
TEST_F(MediaSelectionBarUi, TapsReportTheirIndexAndTheOwnersIndexMovesTheMark) {
    std::vector<int> taps;
    MediaSelectionBarModel bar(batch(3), 0, [&](int index) { taps.push_back(index); });
    ASSERT_TRUE(show(bar));
    QQuickItem* strip = findItem("mediaSelectionStrip");
    QQuickItem* view = findItem("bar");
    // Index 2 is the last of the three, so the strip is measured only once that thumbnail exists.
    ASSERT_TRUE(waitFor([&] { return findItem("mediaThumbnail2", false) != nullptr; }));
    // The right edges must meet to within half a unit, and a strip under half the view's width
    // shows that it hugs its thumbnails instead of stretching.
    EXPECT_NEAR(strip->x() + strip->width(), view->width(), 0.5);
    EXPECT_LT(strip->width(), view->width() / 2);
    EXPECT_EQ(findItem("mediaCounter")->property("text").toString(), "Media 1 of 3");
    waitForStill();
    screenshot("media-selection-bar-first");

    click(findItem("mediaThumbnail0"));
    click(findItem("mediaThumbnail2"));
    ASSERT_TRUE(waitFor([&] { return taps.size() == 2; }));
    EXPECT_EQ(taps, (std::vector<int>{0, 2}));

    bar.setCurrentIndex(1);
    // Read straight after the setter with no wait, so the text has to follow within the call.
    EXPECT_EQ(findItem("mediaCounter")->property("text").toString(), "Media 2 of 3");
    waitForStill();
    screenshot("media-selection-bar-second");
}

} // namespace
} // namespace velisto
