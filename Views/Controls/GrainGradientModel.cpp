/*
 * Renders grain gradient fills into images, keeps recent ones in a cache, and offers them to QML
 * through a model. A changed property goes through assign() to remake(), which converts the inputs
 * and asks grainGradientFill() for the image; that renders only when the cache has no entry for
 * the same inputs. The cache is shared by all models, so equal inputs can give them the same
 * image.
 */
#include "Views/Controls/GrainGradientModel.h"

#include "GradingTools/Kernels/GrainGradient.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/LruCache.h"

#include <cmath>
#include <functional>

namespace velisto {
namespace {

// Holds every input that render() reads. A new input must be added here and to the hash, or fills
// that differ in it alone would share one image.
struct FillKey {
    std::vector<Color> colors;
    double a = 0;
    float b = 0;
    float c = 0;
    double width = 0;
    double height = 0;
    bool operator==(const FillKey&) const = default;
};

struct FillKeyHash {
    std::size_t operator()(const FillKey& key) const {
        std::size_t hash = 0;
        // Order matters in this mix, so the same colours in another order normally hash
        // differently. Floats widen to double exactly, so equal keys keep equal hashes.
        const auto mix = [&hash](double part) { hash = hash * 31 + std::hash<double>{}(part); };
        for (const Color& colour : key.colors)
            for (const float part : {colour.red, colour.green, colour.blue, colour.alpha})
                mix(part);
        for (const double part : {key.a, double(key.b), double(key.c), key.width, key.height})
            mix(part);
        return hash;
    }
};

// Enough for the colour-grade panel's four rows at two sizes each.
constexpr std::size_t cacheCapacity = 8;

ImagePtr render(const FillKey& key) {
    const ImagePtr fill = grainGradientStyle(key.colors, key.a, key.b, key.c, key.width, key.height);
    if (!fill)
        return nullptr;
    // Small and made only when an input changes: one thread.
    RenderContext context(RenderContextOptions{.threadCount = 1});
    // Part points are rounded up so that the edge is covered: 100.5 x 20 renders 101 x 20 pixels.
    auto pixels = context.render(fill, Rect{0, 0, std::ceil(key.width), std::ceil(key.height)},
                                 PixelFormat::RGBA8, ColorSpaceId::SRGB);
    // Without pixels the caller still gets the fill, as the unrendered image.
    if (!pixels)
        return fill;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

} // namespace

ImagePtr grainGradientFill(const std::vector<Color>& colors, double a, float b, float c, double width,
                           double height) {
    // Checked before the cache, so empty input takes up none of its few places.
    if (colors.empty() || !(width > 0) || !(height > 0))
        return nullptr;
    static LruCache<FillKey, ImagePtr, FillKeyHash> cache(cacheCapacity, cacheCapacity);
    FillKey key{colors, a, b, c, width, height};
    // An empty optional is a miss; a stored null image would count as a hit and be returned.
    if (std::optional<ImagePtr> found = cache.get(key))
        return *found;
    ImagePtr image = render(key);
    // The key is moved only now, after render() has read it.
    cache.put(std::move(key), image);
    return image;
}

GrainGradientModel::GrainGradientModel(QObject* parent) : QObject(parent) {}

template <class T>
void GrainGradientModel::assign(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    // Listeners hear of the new input while image() still returns the old fill; imageChanged
    // follows from remake() if the image differs.
    emit inputsChanged();
    remake();
}

void GrainGradientModel::setColors(const QList<QColor>& colors) {
    assign(m_colors, colors);
}
void GrainGradientModel::setA(double a) {
    assign(m_a, a);
}
void GrainGradientModel::setB(double b) {
    assign(m_b, b);
}
void GrainGradientModel::setC(double c) {
    assign(m_c, c);
}
void GrainGradientModel::setSize(const QSizeF& size) {
    assign(m_size, size);
}

// Runs after each single property change. While the colours or the size are still unset, the
// result is null and nothing is rendered, so the other inputs can be set first at no cost.
void GrainGradientModel::remake() {
    std::vector<Color> colors;
    for (const QColor& colour : m_colors)
        colors.push_back({static_cast<float>(colour.redF()), static_cast<float>(colour.greenF()),
                          static_cast<float>(colour.blueF()), static_cast<float>(colour.alphaF())});
    const EngineImageHandle image = grainGradientFill(
        colors, m_a, static_cast<float>(m_b), static_cast<float>(m_c), m_size.width(), m_size.height());
    // Stays quiet when the image is the same, for example null again while the item is being set
    // up.
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
}

} // namespace velisto
