/*
 * Turns a tint and a size into a small grain-gradient image and keeps recent results in one cache
 * shared by the models of all rows. A setter stores its value, announces the inputs and then asks
 * colorGradeRowBackground for the image. Only a different image is announced, so repeated inputs
 * do not make the view redraw.
 */
#include "Views/FilterSliders/ColorGradeRowBackground.h"

#include "GradingTools/Kernels/GrainGradient.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Views/FilterSliders/ColorGradePanel.h"

#include "TuCommon/LruCache.h"

#include <cmath>
#include <functional>

namespace velisto {
namespace {

// Compared exactly, without tolerance: widths 100 and 100.5 are two entries.
struct BackgroundKey {
    Color tint;
    double width = 0;
    double height = 0;
    bool operator==(const BackgroundKey&) const = default;
};

struct BackgroundKeyHash {
    std::size_t operator()(const BackgroundKey& key) const {
        std::size_t hash = 0;
        // Takes in the same six numbers that the equality compares. A field added to the key must
        // keep equal keys hashing equally.
        for (const double part : {double(key.tint.red), double(key.tint.green), double(key.tint.blue),
                                  double(key.tint.alpha), key.width, key.height})
            hash = hash * 31 + std::hash<double>{}(part);
        return hash;
    }
};

// Enough for the four rows at two sizes each.
constexpr std::size_t cacheCapacity = 8;

ImagePtr render(const Color& tint, double width, double height) {
    const ImagePtr fill = grainGradientStyle(colorGradeBackgroundColors(tint), 0.3, 3, 8, width, height);
    if (!fill)
        return nullptr;
    // Small and made only when the tint or size changes: one thread.
    RenderContext context(RenderContextOptions{.threadCount = 1});
    // The pixel rectangle is rounded up so a fractional edge is still covered: a width of 100.4
    // gives 101 pixels. The gradient itself was laid out for the unrounded size.
    auto pixels = context.render(fill, Rect{0, 0, std::ceil(width), std::ceil(height)}, PixelFormat::RGBA8,
                                 ColorSpaceId::SRGB);
    // Without pixels the gradient image itself is handed on, and the caller caches it like a
    // rendered one.
    if (!pixels)
        return fill;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

} // namespace

ImagePtr colorGradeRowBackground(const Color& tint, double width, double height) {
    // Written as a negated comparison so NaN is refused too. A NaN key would never equal itself
    // and so never be found again.
    if (!(width > 0) || !(height > 0))
        return nullptr;
    static LruCache<BackgroundKey, ImagePtr, BackgroundKeyHash> cache(cacheCapacity, cacheCapacity);
    const BackgroundKey key{tint, width, height};
    if (std::optional<ImagePtr> found = cache.get(key))
        return *found;
    ImagePtr image = render(tint, width, height);
    cache.put(key, image);
    return image;
}

void ColorGradeRowBackgroundModel::setTint(const QColor& tint) {
    if (tint == m_tint)
        return;
    m_tint = tint;
    // Announced before the image is remade, so a listener that reads `image` here still gets the
    // previous one.
    emit inputsChanged();
    remake();
}

void ColorGradeRowBackgroundModel::setSize(const QSizeF& size) {
    if (size == m_size)
        return;
    m_size = size;
    emit inputsChanged();
    remake();
}

void ColorGradeRowBackgroundModel::remake() {
    // A default QSizeF is -1 x -1, so a tint set before the size yields no image yet. The order of
    // the two setters does not matter.
    const Color tint{static_cast<float>(m_tint.redF()), static_cast<float>(m_tint.greenF()),
                     static_cast<float>(m_tint.blueF()), static_cast<float>(m_tint.alphaF())};
    const EngineImageHandle image = colorGradeRowBackground(tint, m_size.width(), m_size.height());
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
}

} // namespace velisto
