#pragma once

// Shared pieces of the preview views' tests: the QML harness with the Qt
// main dispatcher (the editor and the mask controls post to it), and a
// test card whose quadrants show which way round an image is drawn.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/MainDispatcher.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdint>
#include <memory>

namespace velisto::test {

// Quadrants red, green (top right), blue (bottom left) and white, with a
// dark grid every 50 pixels.
inline PixelBuffer testCardBuffer(int width, int height) {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::SRGB).value();
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            static constexpr std::uint8_t kQuadrants[4][3] = {
                {230, 40, 40}, {40, 200, 40}, {40, 40, 220}, {235, 235, 235}};
            const auto* colour = kQuadrants[(bottom ? 2 : 0) + (right ? 1 : 0)];
            const bool grid = x % 50 == 0 || y % 50 == 0;
            const std::uint8_t r = grid ? 30 : colour[0], g = grid ? 30 : colour[1],
                               b = grid ? 30 : colour[2];
            row[4 * x] = r;
            row[4 * x + 1] = g;
            row[4 * x + 2] = b;
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

inline ImagePtr testCard(int width, int height) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(testCardBuffer(width, height)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
}

class PreviewUi : public QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&uiApplication()));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // A mouse double click at a point of an item. (Two QTest clicks in a
    // row never make one: QTest moves its clock past the interval after each.)
    void doubleTap(QQuickItem* item, QPointF at) {
        if (!item)
            return;
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(at).toPoint());
        waitForFrame();
    }
    // Ends a test that holds its view models on the stack: the views go
    // first, so no binding reads a view model that is gone.
    void unload() {
        delete root();
        // The screen's items go by deferred deletion.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace velisto::test
