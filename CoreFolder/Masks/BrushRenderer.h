#pragma once

// Renderer: the brush renderer of one drawn mask, on a CPU canvas.
//
// The canvas holds coverage 0..1 in red and alpha (MaskBitmap.h). Touch
// points become interpolated stroke points (a quadratic Bezier through the
// previous point), and each segment is rasterised as the distance field of
// its polyline: a chain of capsules with a smooth edge, so the stroke's width
// is even. Painting keeps the maximum of old and new coverage (passes of one
// opacity never build up beyond it); erasing subtracts.
//
// Threads: main thread only. Every stroke event of a canvas is handled on
// that thread in the order it arrives, and drawing finishes inside the call
// that asks for it, so the end of one stroke can never complete after the
// next stroke began.
//
// Sharing: the published bitmap is immutable; the renderer copies the canvas
// before it next draws while anyone (a history entry, a render, the display)
// still holds the published one. History snapshots are therefore free and
// share unchanged drawings.

#include "CoreFolder/Masks/MaskBitmap.h"
#include "GradingTools/Values/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velisto {

struct BrushColor {
    struct Color {
        float r = 1;
        float g = 0;
        float b = 0;
        float a = 1;
        bool operator==(const Color&) const = default;
    };
    bool isEraser = false;
    Color color;

    static BrushColor paint() { return {}; }
    static BrushColor eraser() { return {true, {}}; }
    bool operator==(const BrushColor&) const = default;
};

class Renderer {
public:
    using ImageCallback = std::function<void(const ImagePtr&)>;
    using Callback = std::function<void()>;

    // A canvas of the size raised to whole pixels, each side 1 to kMaxMaskSide.
    // Its owner installs onImageOutput.
    explicit Renderer(SizeF canvasSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- Brush ------------------------------------------------------------
    BrushColor brushColor() const { return m_brushColor; }
    float brushOpacity() const { return m_brushOpacity; }
    void setBrushOpacity(float opacity) { m_brushOpacity = opacity; }
    double brushSize() const { return m_brushSize; }
    void setBrushSize(double size) { m_brushSize = size; }
    float brushSoftness() const { return m_brushSoftness; }
    void setBrushSoftness(float softness) { m_brushSoftness = softness; }
    double brushSpacing() const { return m_brushSpacing; }
    void setBrushSpacing(double spacing) { m_brushSpacing = spacing; }
    bool isEraseMode() const { return m_isEraseMode; }
    // Also switches the brush colour between the eraser and opaque red.
    void setEraseMode(bool erase);

    // ---- Strokes ------------------------------------------------------------
    // The touch surface's bounds in view points (origin zero).
    SizeF viewBounds() const { return m_viewBounds; }
    void setViewBounds(SizeF bounds) { m_viewBounds = bounds; }
    // View points to canvas pixels; unchanged while the bounds have no area.
    PointF canvasPoint(PointF viewPoint) const;

    // A stroke starts at a point in VIEW coordinates (a single dot).
    void beginStroke(PointF viewPoint);
    // Extends the stroke to a point in CANVAS coordinates.
    void drawStroke(PointF canvasPoint);
    // Ends the stroke: `onRendered` once it is drawn and published, then
    // `onCommitted` once its history snapshot exists (both before returning).
    void endStroke(Callback onRendered = {}, Callback onCommitted = {});
    bool isStrokeActive() const { return m_isStrokeActive; }
    std::optional<PointF> previousLocation() const { return m_previousLocation; }

    // ---- Canvas ---------------------------------------------------------------
    SizeF canvasSize() const { return m_canvasSize; }
    void clear();
    // Replaces the content by a stored mask (stretched to the canvas; its red
    // is the coverage); none clears. A renderer without a canvas makes one at
    // the image's size.
    void loadMaskImage(const MaskBitmap& image);
    // A canvas of a new size with the content stretched onto it; a zero side,
    // or the same whole-pixel size, changes nothing. Returns lastMaskImage().
    ImagePtr prepareCanvas(SizeF size);

    // The published image (made on demand). The same object until the
    // content changes.
    ImagePtr currentMaskImage();
    ImagePtr lastMaskImage() const { return m_lastMaskImage; }
    // The published pixels, independent of later drawing; null without a canvas.
    MaskBitmap currentBitmap();
    // An independent copy of the canvas (the current bitmap).
    MaskBitmap makeMaskImage();
    // The canvas after the last finished stroke or load; cleared by the next
    // stroke's first segment and by a resize.
    const MaskBitmap& historySnapshotImage() const { return m_historySnapshot; }
    // Incremented by every clear, stroke segment and load.
    std::uint64_t contentVersion() const { return m_contentVersion; }

    ImageCallback onImageOutput;

    // Drops the canvas, the images and the callback; later calls find no
    // canvas and do nothing (publishing sends nothing).
    void releaseResources();

    // The stroke points of one drawStroke() from prev to p (pp the point
    // before prev), as the renderer interpolates them.
    static std::vector<PointF> interpolatedPoints(std::optional<PointF> pp, PointF prev, PointF p,
                                                  double step);

private:
    void makeCanvas(SizeF size);
    // The canvas, copied first while a published bitmap shares it.
    PixelBuffer& writableCanvas();
    void dispatchStroke(std::span<const PointF> stamps);
    void publishMaskImage();
    void completeStroke(const Callback& onRendered, const Callback& onCommitted);
    void fill(const PixelBuffer& source);

    BrushColor m_brushColor;
    float m_brushOpacity = 1.0f;
    double m_brushSize = 50.0;
    float m_brushSoftness = 0.3f;
    double m_brushSpacing = 0.25;
    bool m_isEraseMode = false;

    SizeF m_canvasSize;
    std::shared_ptr<PixelBuffer> m_canvas;
    MaskBitmap m_published;
    MaskBitmap m_historySnapshot;
    std::uint64_t m_contentVersion = 0;
    std::optional<PointF> m_previousPreviousLocation;
    std::optional<PointF> m_previousLocation;
    bool m_isStrokeActive = false;
    SizeF m_viewBounds;
    ImagePtr m_lastMaskImage;
};

} // namespace velisto
