// "FilmGrainFilter": a luminosity grain layer from random noise with
// vertical streaks multiplied in, laid over the picture at the amount.
//
// Every stage is made fresh for each output, so renders on several threads
// at once never set inputs on the same filter object.

#include "CoreFolder/VideoFilters/AppFilters.h"
#include "CoreFolder/VideoFilters/FilterBuilding.h"

#include "TuCommon/Logger.h"
#include <algorithm>

namespace velisto {

using namespace filterbuilding;

namespace {

// One of the app's filters over `image`, made directly (not through the
// registry), so the grain never depends on the registration having run.
ImagePtr refine(std::string_view name, const ImagePtr& image, FilterInputs inputs) {
    const FilterPtr filter = makeCustomFilter(name);
    inputs.set("inputImage", image);
    if (!filter || !filter->setInputs(inputs))
        return nullptr;
    return filter->outputImage();
}

ImagePtr withOpacity(const ImagePtr& image, double opacity) {
    auto filter = makeOpacityFilter();
    if (auto set = filter->setInputs({{"inputImage", image}, {"inputOpacity", opacity}}); !set) {
        VELISTO_LOG_ERROR("The grain's opacity refused its inputs: ", set.error().detail);
        return image;
    }
    return filter->outputImage();
}

ImagePtr filmGrain(const ImagePtr& input, double amount, double size) {
    const Rect extent = input->extent();
    const ImagePtr random = applyNamed("CIRandomGenerator", {});
    if (!random)
        return input;
    const ImagePtr noise = random->cropped(extent)->clampedToExtent();

    ImagePtr grain =
        applyNamed("CIColorMatrix", {{"inputImage", noise},
                                     {"inputRVector", Vec4{0, 1, 0, 0}},
                                     {"inputGVector", Vec4{0, 1, 0, 0}},
                                     {"inputBVector", Vec4{0, 1, 0, 0}},
                                     {"inputAVector", Vec4{0, static_cast<float>(size * 0.001), 0, 0}},
                                     {"inputBiasVector", Vec4{0, 0, 0, 0}}});
    if (!grain)
        return input;
    grain = refine("ScatterFilter", grain, {{"inputScatterRadius", size * 10}});
    if (!grain)
        return input;
    grain = refine("BrightnessFilter", grain, {{"inputBrightness", std::min(amount - 1, -0.4)}});
    if (!grain)
        return input;
    grain = withOpacity(grain, amount * 0.2);
    if (!grain)
        return input;
    grain = withOpacity(grain->cropped(extent)->clampedToExtent(), std::min(amount, 0.6));
    if (!grain)
        return input;
    ImagePtr layer =
        applyNamed("CILuminosityBlendMode", {{"inputImage", grain}, {"inputBackgroundImage", input}});
    if (!layer)
        return input;
    layer = layer->cropped(extent)->clampedToExtent();

    const ImagePtr stretched = noise->transformed(AffineTransform::scale(size + 1, (size + 1) * 5 + 1.5));
    ImagePtr streaks = applyNamed("CIColorMatrix", {{"inputImage", stretched},
                                                    {"inputRVector", Vec4{4, 0, 0, 0}},
                                                    {"inputGVector", Vec4{0, 0, 0, 0}},
                                                    {"inputBVector", Vec4{0, 0, 0, 0}},
                                                    {"inputAVector", Vec4{0, 0, 0, 0}},
                                                    {"inputBiasVector", Vec4{0, 1, 1, 1}}});
    if (!streaks)
        return input;
    streaks = applyNamed("CIMinimumComponent", {{"inputImage", streaks->cropped(extent)->clampedToExtent()}});
    if (!streaks)
        return input;
    const ImagePtr product =
        applyNamed("CIMultiplyCompositing", {{"inputImage", streaks}, {"inputBackgroundImage", layer}});
    if (!product)
        return input;
    const ImagePtr faded = withOpacity(product, amount);
    if (!faded)
        return input;
    const ImagePtr over =
        applyNamed("CISourceOverCompositing", {{"inputImage", faded}, {"inputBackgroundImage", input}});
    return over ? over->cropped(extent) : input;
}

} // namespace

FilterPtr makeFilmGrainFilter() {
    return functionFilter("FilmGrainFilter", "Film Grain",
                          {imageSpec(), numberSpec("inputAmount", "Grain Amount", 0.5, 0, 0, 1),
                           numberSpec("inputSize", "Grain Size", 0.5, 0, 0, 1)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr input = in.image("inputImage");
                              if (!input)
                                  return ImagePtr{};
                              const double amount = in.number("inputAmount", 0.5);
                              const double size = in.number("inputSize", 0.5);
                              if (amount <= 0.01 || size <= 0.01)
                                  return input;
                              return filmGrain(input, amount, size);
                          });
}

} // namespace velisto
