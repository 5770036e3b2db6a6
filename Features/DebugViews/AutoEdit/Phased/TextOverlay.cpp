/*
 * Draws the caption or badge of a phased run as a small cropped image and lays it over a frame.
 * blendTextOverlay turns the frame's extent into whole pixels, looks the text and size up in the
 * caller's cache, and runs the supplied drawing on a miss. The two drawings pick a font and a
 * position, then share paintOverlay, which prepares a transparent canvas and passes the painted
 * pixels to engineImage for cropping. Drawings assume a frame whose corner is at the origin, and
 * the blend moves them to the real one.
 */
#include "Features/DebugViews/AutoEdit/Phased/TextOverlay.h"

#include "Platform/ImageCore/Compositing.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/UI/DrawableText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto {

namespace {

// The size is set in pixels, not points, so the text keeps its proportion to the frame whatever
// the screen's DPI. QFont refuses a pixel size of zero or less, hence the floor of 1.
QFont overlayFont(double pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

// The painted part of the overlay as an engine image at its place in the
// W x H frame: only the text's bounding box is kept, so blending leaves the
// rest of every frame alone. QImage's premultiplied ARGB32 is BGRA in
// memory, top row first, as engine buffers are.
ImagePtr engineImage(const QImage& image) {
    // The bounds start inside out, so the first painted pixel sets all four. If nothing was
    // painted, right stays at -1, below left, and the result is null.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < left)
        return nullptr;
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    auto buffer = PixelBuffer::make(PixelFormat::BGRA8, width, height, ColorSpaceId::SRGB);
    if (!buffer)
        return nullptr;
    // Copied row by row because the two images may pad their rows differently. With left = 100
    // each source row starts 400 bytes in, at 4 bytes per pixel.
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer->row<std::uint8_t>(y), image.constScanLine(top + y) + 4 * left,
                    static_cast<std::size_t>(width) * 4);
    // The crop loses its place in the frame, and the translation restores it. In a 1080 px high
    // image whose last painted row is 1000, the box's lower edge goes to y = 1080 - 1 - 1000 = 79.
    const ImagePtr box = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)),
                                           BufferImageOptions{.alphaPremultiplied = true, .opaque = false});
    // Engine y runs up from the frame's bottom edge.
    return box->transformed(AffineTransform::translation(left, image.height() - 1 - bottom));
}

// Paints with `paint` on a transparent W x H image; null without a GUI application.
template <class Paint>
ImagePtr paintOverlay(int width, int height, Paint&& paint) {
    // Qt needs a running GUI application for its fonts, so this test comes before any painting.
    if (!QGuiApplication::instance() || width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that painting has ended before engineImage reads
        // the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        paint(painter);
    }
    return engineImage(image);
}

} // namespace

int overlayPixels(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// "FINAL" on a 1920 x 1080 frame gives "FINAL-1920x1080". The key doesn't say which drawing made
// the image, so a cache shared by two drawings would return whichever drew that text first.
std::string overlayCacheKey(std::string_view text, int width, int height) {
    return std::string(text) + "-" + std::to_string(width) + "x" + std::to_string(height);
}

ImagePtr blendTextOverlay(const std::optional<std::string>& text, const ImagePtr& frame, OverlayCache& cache,
                          const OverlayDrawing& draw) {
    if (!text || text->empty() || !frame || !draw)
        return frame;
    const Rect extent = frame->extent();
    const int width = overlayPixels(extent.width);
    const int height = overlayPixels(extent.height);
    const std::string key = overlayCacheKey(*text, width, height);
    auto found = cache.find(key);
    if (found == cache.end()) {
        ImagePtr drawn = draw(*text, width, height);
        // A failed drawing isn't cached, so the next frame with this text tries again.
        if (!drawn)
            return frame;
        found = cache.emplace(key, std::move(drawn)).first;
    }
    const ImagePtr overlay = found->second->transformed(AffineTransform::translation(extent.x, extent.y));
    ImagePtr blended = blendImages(overlay, frame, BlendMode::Normal);
    return blended ? blended : frame;
}

ImagePtr drawCaptionOverlay(std::string_view text, int width, int height) {
    const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper();
    // A width of 1080 gives 66.96, drawn at 67 px; 600 gives 37.2, raised to 44; 1920 gives
    // 119.04, cut to 108.
    const double fontSize = std::min(std::max(width * 0.062, 44.0), 108.0);
    return paintOverlay(width, height, [&](QPainter& painter) {
        QFont font = overlayFont(fontSize, QFont::Black);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double textHeight = metrics.height();
        // Counted up from the bottom edge: the margin, the text's height, then a further gap that
        // grows with the font. QPainter places text by its baseline, so the ascent is added to
        // this top below.
        const double top =
            height - std::max(height * 0.04, 16.0) - textHeight - std::max(fontSize * 0.3, 8.0);
        // Negative for a caption wider than the frame, which is then cut off at both ends.
        const double x = (width - metrics.horizontalAdvance(caption)) / 2;
        painter.drawText(QPointF(x, top + metrics.ascent()), caption);
    });
}

ImagePtr drawBadgeOverlay(std::string_view text, int width, int height) {
    const double fontSize = std::min(std::max(width * 0.038, 26.0), 54.0);
    return paintOverlay(width, height, [&](QPainter& painter) {
        QFont font = overlayFont(fontSize, QFont::Bold);
        font.setKerning(false);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // The font must be final here, since it decides which characters can be drawn.
        const QString badge =
            drawableText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), font);
        const double x = std::max(width * 0.035, 18.0);
        const double y = std::max(height * 0.035, 18.0);
        painter.drawText(QPointF(x, y + metrics.ascent()), badge);
    });
}

} // namespace velisto
