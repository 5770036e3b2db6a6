/*
 * Builds the colour wheel images in layers: a plain gradient, a disc faded at its centre, and a
 * ring cut from that disc. Each public function looks in its own cache and calls its render
 * function on a miss, and the render functions ask the public function of the layer below, so a
 * ring and a disc of equal radius and brightness share one image. Filter results are tested twice,
 * for a missing result and for a null image. Later steps take their geometry from the extent of
 * the disc, which is why the disc is cropped back to it.
 */
#include "Views/FilterControls/HueSaturationDisc.h"

#include "Platform/ImageCore/FilterRegistry.h"

#include <array>
#include <map>
#include <utility>

namespace velisto {
namespace {

// Returns the stored image for the key, or makes and stores it. A null image is stored as well, so
// a failed render is not tried again for that key. Keys are exact doubles: the slightest change in
// a radius makes a new entry.
template <class Key, class Make>
ImagePtr cached(std::map<Key, ImagePtr>& cache, const Key& key, Make make) {
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    ImagePtr image = make();
    cache.emplace(key, image);
    return image;
}

ImagePtr renderGradient(double radius, double value) {
    const auto gradient = FilterRegistry::shared().apply("CIHueSaturationValueGradient",
                                                         {{"inputRadius", double(float(radius * 0.4))},
                                                          {"inputValue", double(float(value))},
                                                          {"inputDither", 0.0},
                                                          {"inputColorSpace", ColorSpaceId::SRGB}});
    return gradient ? *gradient : nullptr;
}

// Once the plain disc exists, a failing mask step falls back to it, so the wheel loses its fade
// but still shows.
ImagePtr renderDisc(double radius, double brightness) {
    const FilterRegistry& filters = FilterRegistry::shared();
    const ImagePtr disc = hueSaturationValueGradient(radius, brightness);
    if (!disc)
        return nullptr;
    const Rect extent = disc->extent();
    const Vec2 centre{extent.x + extent.width / 2, extent.y + extent.height / 2};
    // With a radius of 100 the mask rises from its dark centre at 6 to white at 37, just inside
    // the disc's own edge at 40.
    const auto gradient = filters.apply("CIRadialGradient", {{"inputCenter", centre},
                                                             {"inputRadius0", double(float(radius * 0.06))},
                                                             {"inputRadius1", double(float(radius * 0.37))},
                                                             {"inputColor0", Color{1, 0.231f, 0.188f, 0.1f}},
                                                             {"inputColor1", Color{1, 1, 1, 1}}});
    if (!gradient || !*gradient)
        return disc;
    // The blur is a fixed 18, not scaled by the radius, so the fade is softer in proportion on a
    // small disc.
    const auto mask = filters.apply("CIGaussianBlur", {{"inputImage", *gradient}, {"inputRadius", 18.0}});
    if (!mask || !*mask)
        return disc;
    const auto faded = filters.apply("CIBlendWithMask", {{"inputImage", disc}, {"inputMaskImage", *mask}});
    if (!faded || !*faded)
        return disc;
    // The gradient and its blur reach beyond the disc. Cropping keeps the extent equal to the
    // plain disc's, which renderRing() needs to find the centre and the rim.
    return (*faded)->cropped(extent);
}

// 1 on the annulus between the two radii about `centre`, 0 elsewhere.
ImagePtr annulus(Vec2 centre, double inner, double outer) {
    const FilterRegistry& filters = FilterRegistry::shared();
    const Color black{0, 0, 0, 1};
    const Color white{1, 1, 1, 1};
    // Equal radii turn a gradient into a hard step. This one is 0 within the inner radius and 1
    // beyond it, the next is 1 within the outer radius and 0 beyond it, so their product is 1 just
    // between the two.
    const auto outside = filters.apply("CIRadialGradient", {{"inputCenter", centre},
                                                            {"inputRadius0", inner},
                                                            {"inputRadius1", inner},
                                                            {"inputColor0", black},
                                                            {"inputColor1", white}});
    const auto inside = filters.apply("CIRadialGradient", {{"inputCenter", centre},
                                                           {"inputRadius0", outer},
                                                           {"inputRadius1", outer},
                                                           {"inputColor0", white},
                                                           {"inputColor1", black}});
    if (!outside || !inside || !*outside || !*inside)
        return nullptr;
    const auto both =
        filters.apply("CIMultiplyCompositing", {{"inputImage", *outside}, {"inputBackgroundImage", *inside}});
    return both ? *both : nullptr;
}

// Gives null when the mask or the blend fails, since the uncut disc would show as a filled circle.
// A failing blur still gives the sharp ring.
ImagePtr renderRing(double radius, double brightness, double lineWidth, double blur) {
    const ImagePtr disc = hueSaturationDisc(radius, brightness);
    if (!disc)
        return nullptr;
    // The disc's extent (0.8 x radius across) fills a wheel `radius` across.
    const double scale = 0.8;
    const Rect extent = disc->extent();
    const Vec2 centre{extent.x + extent.width / 2, extent.y + extent.height / 2};
    const double rim = extent.width / 2;
    // The line is centred on the rim, with its width scaled from wheel points to disc points. For
    // radius 100 and width 10 the rim is at 40 and the mask covers 36 to 44; the disc is
    // transparent past 40, so colour remains from 36 to 40.
    const ImagePtr mask = annulus(centre, rim - lineWidth * scale / 2, rim + lineWidth * scale / 2);
    if (!mask)
        return nullptr;
    const FilterRegistry& filters = FilterRegistry::shared();
    const auto ring = filters.apply("CIBlendWithMask", {{"inputImage", disc}, {"inputMaskImage", mask}});
    if (!ring || !*ring)
        return nullptr;
    const auto blurred =
        filters.apply("CIGaussianBlur", {{"inputImage", *ring}, {"inputRadius", blur * scale}});
    if (!blurred || !*blurred)
        return *ring;
    // Blurring spreads the image outwards; the crop gives the ring the same extent as the disc, so
    // both line up when drawn at one size.
    return (*blurred)->cropped(extent);
}

} // namespace

ImagePtr hueSaturationValueGradient(double radius, double value) {
    static std::map<std::pair<double, double>, ImagePtr> cache;
    return cached(cache, std::make_pair(radius, value), [&] { return renderGradient(radius, value); });
}

ImagePtr hueSaturationRing(double radius, double brightness, double lineWidth, double blur) {
    // All four values shape the ring, so all four are in the key. Leaving one out would return a
    // ring made for other settings.
    static std::map<std::array<double, 4>, ImagePtr> cache;
    return cached(cache, std::array<double, 4>{radius, brightness, lineWidth, blur},
                  [&] { return renderRing(radius, brightness, lineWidth, blur); });
}

ImagePtr hueSaturationDisc(double radius, double brightness) {
    static std::map<std::pair<double, double>, ImagePtr> cache;
    return cached(cache, std::make_pair(radius, brightness), [&] { return renderDisc(radius, brightness); });
}

} // namespace velisto
