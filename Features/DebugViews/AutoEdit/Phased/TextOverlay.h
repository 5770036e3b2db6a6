#pragma once

// The caption and badge of a phased render, drawn once per text and frame
// size into a premultiplied ARGB image of the frame's size and blended over
// each frame (source over) by the engine.
//
// Threads: the drawings paint into QImages and may run on any thread once a
// QGuiApplication exists (without one they draw nothing). A cache belongs to
// one render and is touched only from its frame thread.

#include "Platform/ImageCore/Image.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Overlays by "<text>-<W>x<H>".
using OverlayCache = std::map<std::string, ImagePtr>;
// Draws `text` into a W x H overlay (an image whose extent lies within
// (0, 0, W, H)); null when nothing could be drawn.
using OverlayDrawing = std::function<ImagePtr(std::string_view text, int width, int height)>;

// W and H: the size rounded to whole pixels, at least 1.
int overlayPixels(double size);
std::string overlayCacheKey(std::string_view text, int width, int height);

// `frame` with the overlay of `text` blended over it; the frame itself for
// no or an empty text, or when nothing could be drawn. Draws each key once.
ImagePtr blendTextOverlay(const std::optional<std::string>& text, const ImagePtr& frame, OverlayCache& cache,
                          const OverlayDrawing& draw);

// The stage caption: upper case, heavy sans-serif of min(max(W·0.062, 44),
// 108) px, white, letter spacing 1, centred, above the bottom margin.
ImagePtr drawCaptionOverlay(std::string_view text, int width, int height);
// The badge: bold sans-serif of min(max(W·0.038, 26), 54) px, white, at the
// top-left margin. A character the font has no glyph for (the badge's
// private-use logo) is left out of the drawing.
ImagePtr drawBadgeOverlay(std::string_view text, int width, int height);

} // namespace velisto
