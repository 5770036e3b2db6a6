/*
 * Turns touch points into coverage bytes on a CPU canvas and hands each result out as a shared
 * bitmap. A point passes from beginStroke or drawStroke through the curve interpolation to
 * dispatchStroke, which paints the pixels near the polyline and publishes. Publishing lets
 * m_published share the canvas buffer, so code that changes existing pixels first takes its buffer
 * from writableCanvas. A finished stroke or a load also keeps the published bitmap as the history
 * snapshot, which a later resize prefers as its source.
 */
#include "CoreFolder/Masks/BrushRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto {

namespace {

constexpr float kMinRadius = 0.5f;
constexpr float kMinFeatherRange = 0.01f;
constexpr float kMinSegmentLength2 = 1e-5f;

int canvasSide(double requested) {
    if (!(requested > 0))
        return 1;
    return static_cast<int>(std::clamp(std::ceil(requested), 1.0, double(kMaxMaskSide)));
}

PointF midpoint(PointF a, PointF b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double distance(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from c to the polyline through `points` (to the point itself
// when there is one).
float polylineDistance(float cx, float cy, std::span<const float> xy, float none) {
    const std::size_t count = xy.size() / 2;
    if (count == 0)
        return none;
    if (count == 1)
        return std::hypot(cx - xy[0], cy - xy[1]);
    float best = none;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float ax = xy[2 * i], ay = xy[2 * i + 1];
        const float bx = xy[2 * i + 2] - ax, by = xy[2 * i + 3] - ay;
        // Projects the centre onto the segment and clamps to its ends, which rounds them into
        // capsule caps. The floor on the squared length keeps two coinciding points from dividing
        // 0 by 0; t is then 0 and the distance is to the first point.
        const float t = std::clamp(
            ((cx - ax) * bx + (cy - ay) * by) / std::max(bx * bx + by * by, kMinSegmentLength2), 0.0f, 1.0f);
        best = std::min(best, std::hypot(cx - (ax + t * bx), cy - (ay + t * by)));
    }
    return best;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Renderer::Renderer(SizeF canvasSize) {
    makeCanvas(canvasSize);
    // Publishes before an owner can have installed onImageOutput, so the first blank image is
    // picked up through lastMaskImage() instead.
    clear();
}

Renderer::~Renderer() = default;

void Renderer::setEraseMode(bool erase) {
    m_isEraseMode = erase;
    m_brushColor = erase ? BrushColor::eraser() : BrushColor::paint();
}

PointF Renderer::canvasPoint(PointF viewPoint) const {
    if (!(m_viewBounds.width > 0) || !(m_viewBounds.height > 0))
        return viewPoint;
    // With a canvas 1000 wide and a view 250 wide, x = 100 lands on 400; each axis scales on its
    // own.
    return {viewPoint.x * m_canvasSize.width / m_viewBounds.width,
            viewPoint.y * m_canvasSize.height / m_viewBounds.height};
}

void Renderer::makeCanvas(SizeF size) {
    const int width = canvasSide(size.width), height = canvasSide(size.height);
    m_canvasSize = {double(width), double(height)};
    auto made = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::LinearSRGB);
    m_canvas = made ? std::make_shared<PixelBuffer>(std::move(*made)) : nullptr;
    // The old published bitmap no longer matches the canvas; leaving it would let currentBitmap()
    // return the old size. m_lastMaskImage still holds the old image here, so callers fill or
    // clear and publish afterwards.
    m_published.reset();
    if (m_canvas)
        for (int y = 0; y < height; ++y)
            std::memset(m_canvas->row<std::uint8_t>(y), 0, static_cast<std::size_t>(width) * 4);
}

// m_published counts as a holder too, so the first write after a publish goes to a clone and
// leaves m_published on the old pixels until the next publish. Take the reference anew for each
// change, and only while m_canvas is set.
PixelBuffer& Renderer::writableCanvas() {
    // Someone still holds the published pixels: they must not see this change.
    if (m_canvas.use_count() > 1)
        m_canvas = std::make_shared<PixelBuffer>(m_canvas->clone());
    return *m_canvas;
}

void Renderer::publishMaskImage() {
    if (!m_canvas) {
        if (onImageOutput)
            onImageOutput(nullptr);
        return;
    }
    m_published = m_canvas;
    m_lastMaskImage = maskImage(m_published);
    if (onImageOutput)
        onImageOutput(m_lastMaskImage);
}

void Renderer::clear() {
    if (!m_canvas)
        return;
    ++m_contentVersion;
    PixelBuffer& canvas = writableCanvas();
    for (int y = 0; y < canvas.height(); ++y)
        std::memset(canvas.row<std::uint8_t>(y), 0, static_cast<std::size_t>(canvas.width()) * 4);
    publishMaskImage();
}

void Renderer::beginStroke(PointF viewPoint) {
    m_isStrokeActive = true;
    // Without earlier points the segment has no length, so drawStroke yields one stamp, a dot, and
    // the new stroke isn't joined to the last one.
    m_previousLocation.reset();
    m_previousPreviousLocation.reset();
    drawStroke(canvasPoint(viewPoint));
}

// With pp set, the curve runs from the midpoint of pp and prev to the midpoint of prev and p, with
// prev as control point, so the next segment starts exactly where this one ended. `step` must be
// positive: 100 pixels at step 12.5 give n = 8 and nine points.
std::vector<PointF> Renderer::interpolatedPoints(std::optional<PointF> pp, PointF prev, PointF p,
                                                 double step) {
    const double d = distance(prev, p);
    if (!(d > 1))
        return {p};
    const int n = std::max(static_cast<int>(d / step), 1);
    const PointF start = midpoint(pp.value_or(p), prev);
    const PointF end = midpoint(p, prev);
    std::vector<PointF> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        points.push_back({start.x * u * u + 2 * prev.x * u * t + end.x * t * t,
                          start.y * u * u + 2 * prev.y * u * t + end.y * t * t});
    }
    return points;
}

void Renderer::drawStroke(PointF p) {
    if (!m_canvas)
        return;
    const PointF prev = m_previousLocation.value_or(p);
    const std::optional<PointF> pp = m_previousPreviousLocation;
    m_previousPreviousLocation = m_previousLocation;
    m_previousLocation = p;
    const double step = std::max(m_brushSize * m_brushSpacing, 1.0);
    const std::vector<PointF> points = interpolatedPoints(pp, prev, p, step);
    dispatchStroke(points);
}

void Renderer::dispatchStroke(std::span<const PointF> stamps) {
    m_historySnapshot.reset();
    ++m_contentVersion;
    if (stamps.empty() || !m_canvas)
        return;
    const float radius = std::max(static_cast<float>(m_brushSize * 0.5), kMinRadius);
    const int width = m_canvas->width(), height = m_canvas->height();

    // Only the bounding box of the points grown by the radius and a pixel.
    double minX = width, minY = height, maxX = 0, maxY = 0;
    std::vector<float> xy;
    xy.reserve(stamps.size() * 2);
    for (PointF s : stamps) {
        minX = std::min(minX, s.x - radius - 1);
        minY = std::min(minY, s.y - radius - 1);
        maxX = std::max(maxX, s.x + radius + 1);
        maxY = std::max(maxY, s.y + radius + 1);
        xy.push_back(static_cast<float>(s.x));
        xy.push_back(static_cast<float>(s.y));
    }
    const int x0 = std::max(static_cast<int>(std::floor(minX)), 0);
    const int y0 = std::max(static_cast<int>(std::floor(minY)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(maxX)), width);
    const int y1 = std::min(static_cast<int>(std::ceil(maxY)), height);

    const float opacity = std::clamp(m_brushOpacity, 0.0f, 1.0f);
    const float softness = std::clamp(m_brushSoftness, 0.0f, 1.0f);
    // The soft rim is at least one pixel wide, which smooths even a hard brush. Size 50 with
    // softness 0.3 gives radius 25, inner 17.5 and a rim of 7.5; a pixel at distance 21.25 has t =
    // 0.5 and coverage 0.5.
    const float inner = std::min(radius * (1 - softness), radius - 1);
    const float featherRange = std::max(radius - inner, kMinFeatherRange);
    PixelBuffer& canvas = writableCanvas();
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = canvas.row<std::uint8_t>(y);
        for (int x = x0; x < x1; ++x) {
            const float d = polylineDistance(x + 0.5f, y + 0.5f, xy, radius + 1);
            if (d > radius)
                continue;
            float coverage = 1;
            if (d > inner) {
                const float t = std::clamp((d - inner) / featherRange, 0.0f, 1.0f);
                coverage = 1 - t * t * (3 - 2 * t);
            }
            if (coverage <= 0)
                continue;
            // In stored units, so erasing what one pass painted leaves exactly 0.
            const int existing = row[4 * x];
            // Opacity 0.75 at full coverage is 191: painting over it again keeps 191, and erasing
            // at the same opacity subtracts 191.
            const int amount = toByte(coverage * opacity);
            const auto byte = static_cast<std::uint8_t>(m_isEraseMode ? std::max(0, existing - amount)
                                                                      : std::max(existing, amount));
            row[4 * x] = byte;
            row[4 * x + 1] = 0;
            row[4 * x + 2] = 0;
            row[4 * x + 3] = byte;
        }
    }
    publishMaskImage();
}

void Renderer::endStroke(Callback onRendered, Callback onCommitted) {
    m_previousPreviousLocation.reset();
    completeStroke(onRendered, onCommitted);
}

void Renderer::completeStroke(const Callback& onRendered, const Callback& onCommitted) {
    // Cleared before publishing, so a listener that asks isStrokeActive(), as DrawMaskControl
    // does, doesn't take this last image for a drag update.
    m_isStrokeActive = false;
    publishMaskImage();
    if (onRendered)
        onRendered();
    m_historySnapshot = m_published;
    if (onCommitted)
        onCommitted();
}

// Needs a canvas and a non-empty source with the same four-byte layout, of which just red is read.
// It neither publishes nor counts a new version; that is left to the callers.
void Renderer::fill(const PixelBuffer& source) {
    PixelBuffer& canvas = writableCanvas();
    const int w = canvas.width(), h = canvas.height();
    const int sw = source.width(), sh = source.height();
    const bool same = sw == w && sh == h;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = canvas.row<std::uint8_t>(y);
        for (int x = 0; x < w; ++x) {
            float v = 0;
            if (same) {
                v = source.row<std::uint8_t>(y)[4 * x] / 255.0f;
            } else {
                // Stretched to the canvas (no aspect kept), sampled bilinearly.
                const double fx = std::clamp((x + 0.5) * sw / w - 0.5, 0.0, double(sw - 1));
                const double fy = std::clamp((y + 0.5) * sh / h - 0.5, 0.0, double(sh - 1));
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                const int jx = std::min(ix + 1, sw - 1), jy = std::min(iy + 1, sh - 1);
                const double tx = fx - ix, ty = fy - iy;
                const auto red = [&](int px, int py) { return source.row<std::uint8_t>(py)[4 * px] / 255.0; };
                v = static_cast<float>((red(ix, iy) * (1 - tx) + red(jx, iy) * tx) * (1 - ty) +
                                       (red(ix, jy) * (1 - tx) + red(jx, jy) * tx) * ty);
            }
            const std::uint8_t byte = toByte(v);
            out[4 * x] = byte;
            out[4 * x + 1] = 0;
            out[4 * x + 2] = 0;
            out[4 * x + 3] = byte;
        }
    }
}

void Renderer::loadMaskImage(const MaskBitmap& image) {
    if (!image || image->empty()) {
        clear();
        return;
    }
    if (!m_canvas)
        makeCanvas({double(image->width()), double(image->height())});
    if (!m_canvas)
        return;
    fill(*image);
    ++m_contentVersion;
    publishMaskImage();
    m_historySnapshot = m_published;
}

ImagePtr Renderer::prepareCanvas(SizeF size) {
    if (!(size.width > 0) || !(size.height > 0))
        return m_lastMaskImage;
    if (m_canvas && canvasSide(size.width) == m_canvas->width() &&
        canvasSide(size.height) == m_canvas->height())
        return m_lastMaskImage;
    // Held before makeCanvas drops the old buffer; mid-stroke there is no snapshot, so the current
    // pixels are taken.
    const MaskBitmap source = m_canvas ? (m_historySnapshot ? m_historySnapshot : currentBitmap()) : nullptr;
    m_historySnapshot.reset();
    makeCanvas(size);
    if (source && m_canvas) {
        fill(*source);
        publishMaskImage();
    } else {
        clear();
    }
    return m_lastMaskImage;
}

ImagePtr Renderer::currentMaskImage() {
    if (m_lastMaskImage)
        return m_lastMaskImage;
    if (!m_canvas)
        return nullptr;
    m_published = m_canvas;
    m_lastMaskImage = maskImage(m_published);
    return m_lastMaskImage;
}

MaskBitmap Renderer::currentBitmap() {
    if (!m_canvas)
        return m_published;
    // Sharing is enough here: the next write sees a second holder and clones.
    if (!m_published)
        m_published = m_canvas;
    return m_published;
}

MaskBitmap Renderer::makeMaskImage() {
    return currentBitmap();
}

void Renderer::releaseResources() {
    m_canvas.reset();
    m_published.reset();
    m_lastMaskImage.reset();
    m_historySnapshot.reset();
    onImageOutput = nullptr;
}

} // namespace velisto
