// Blend modes and masked blends (formulas in Compositing.h) and the filters
// that name them:
//   CISourceOverCompositing  Normal          CIMultiplyBlendMode   Multiply
//   CIScreenBlendMode        Screen          CIOverlayBlendMode    Overlay
//   CILuminosityBlendMode    Luminosity      CIAdditionCompositing Add
//   CIMultiplyCompositing    s * b on all four premultiplied channels
//   CIBlendWithMask / CIBlendWithRedMask / CIBlendWithAlphaMask: blendWithMask
//   by the mask's green (grey masks), red or alpha channel.

#include "Platform/ImageCore/Compositing.h"
#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>

namespace velisto {

using namespace detail;

namespace {

// Wraps a blend on plain colour in the compositing that several modes share: divide out alpha,
// call blend(cb, cs, mixed), then weight the mix by the overlap as * ab and add the uncovered part
// of each input. For s = 0.25 at alpha 0.5 over an opaque b = 0.5, Multiply mixes 0.5 * 0.5 =
// 0.25, and the channel becomes 0 * 0.25 + 0.5 * 0.5 + 0.5 * 0.25 = 0.375 at alpha 1.
template <class BlendFn>
ColorRowFunction separable(BlendFn blend, float intensity) {
    // Captures by value, because the row function is called after separable() has returned.
    return [blend, intensity](const ColorRow& row) {
        const float* s = row.inputs[0];
        const float* b = row.inputs[1];
        for (int i = 0; i < 4 * row.count; i += 4) {
            const float as = s[i + 3], ab = b[i + 3];
            float cs[3], cb[3];
            for (int c = 0; c < 3; ++c) {
                // At zero alpha there is no colour to recover, so 0 stands in and the division is
                // skipped; the as * ab weight then cancels the mix anyway.
                cs[c] = as > 0 ? s[i + c] / as : 0;
                cb[c] = ab > 0 ? b[i + c] / ab : 0;
            }
            float mixed[3];
            // Backdrop first, source second. Overlay and Luminosity are not symmetric, so swapping
            // the two would change their result.
            blend(cb, cs, mixed);
            float out[4];
            for (int c = 0; c < 3; ++c)
                out[c] = (1 - ab) * s[i + c] + (1 - as) * b[i + c] + as * ab * mixed[c];
            out[3] = as + ab - as * ab;
            // Intensity moves the premultiplied pixel from the backdrop towards the blend: 0
            // leaves b as it is, 1 gives the full result.
            for (int c = 0; c < 4; ++c)
                row.out[i + c] = b[i + c] + (out[c] - b[i + c]) * intensity;
        }
    };
}

// Normal and Add can work on premultiplied values directly; the other modes need plain colour and
// go through separable().
ColorRowFunction blendFunction(BlendMode mode, float intensity) {
    switch (mode) {
    case BlendMode::Normal:
        return [intensity](const ColorRow& row) {
            const float* s = row.inputs[0];
            const float* b = row.inputs[1];
            for (int i = 0; i < 4 * row.count; i += 4) {
                // The share of the backdrop that stays visible: s = 0.25 at alpha 0.5 over b = 0.5
                // gives 0.25 + 0.5 * 0.5 = 0.5.
                const float k = 1 - s[i + 3];
                for (int c = 0; c < 4; ++c)
                    row.out[i + c] = b[i + c] + (s[i + c] + b[i + c] * k - b[i + c]) * intensity;
            }
        };
    case BlendMode::Add:
        // Colour adds; coverage adds up to full (alpha is a fraction, not light).
        return [intensity](const ColorRow& row) {
            const float* s = row.inputs[0];
            const float* b = row.inputs[1];
            for (int i = 0; i < 4 * row.count; i += 4) {
                // Colour has no upper limit here, so two bright inputs can sum past 1.
                for (int c = 0; c < 3; ++c)
                    row.out[i + c] = b[i + c] + s[i + c] * intensity;
                // The cap comes before the intensity: alphas 0.7 and 0.6 are capped to 1, so at
                // intensity 0.5 a backdrop alpha of 0.6 moves to 0.8.
                const float alpha = std::min(s[i + 3] + b[i + 3], 1.0f);
                row.out[i + 3] = b[i + 3] + (alpha - b[i + 3]) * intensity;
            }
        };
    case BlendMode::Multiply:
        return separable(
            [](const float* cb, const float* cs, float* o) {
                for (int c = 0; c < 3; ++c)
                    o[c] = cs[c] * cb[c];
            },
            intensity);
    case BlendMode::Screen:
        return separable(
            [](const float* cb, const float* cs, float* o) {
                for (int c = 0; c < 3; ++c)
                    o[c] = cs[c] + cb[c] - cs[c] * cb[c];
            },
            intensity);
    case BlendMode::Overlay:
        return separable(
            [](const float* cb, const float* cs, float* o) {
                // The backdrop picks the branch, not the source. With cs = 0.8, cb = 0.25 gives
                // 0.4 and cb = 0.75 gives 1 - 2 * 0.2 * 0.25 = 0.9. Both branches give cs at cb =
                // 0.5, so there is no step between them.
                for (int c = 0; c < 3; ++c)
                    o[c] = cb[c] <= 0.5f ? 2 * cs[c] * cb[c] : 1 - 2 * (1 - cs[c]) * (1 - cb[c]);
            },
            intensity);
    case BlendMode::Luminosity:
        return separable(
            [](const float* cb, const float* cs, float* o) {
                // Shifting all three channels by the same amount keeps the backdrop's channel
                // differences and brings its luminance to the source's. A backdrop of luminance
                // 0.5 under a source of 0.7 gains 0.2 per channel; nothing is clamped, so o can
                // leave 0..1.
                const float d = luminance709(cs) - luminance709(cb);
                for (int c = 0; c < 3; ++c)
                    o[c] = cb[c] + d;
            },
            intensity);
    }
    return {};
}

const char* blendName(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal:
        return "source over";
    case BlendMode::Multiply:
        return "multiply blend";
    case BlendMode::Screen:
        return "screen blend";
    case BlendMode::Overlay:
        return "overlay blend";
    case BlendMode::Luminosity:
        return "luminosity blend";
    case BlendMode::Add:
        return "addition";
    }
    return "blend";
}

// Both images must be non-null, since their extents are read here; the filter that calls this
// checks first. Unlike BlendMode::Multiply, it keeps nothing of an input where the other is
// transparent: two alphas of 0.5 give 0.25, where the blend mode gives 0.75.
ImagePtr multiplyCompositing(const ImagePtr& s, const ImagePtr& b) {
    return perPixel("multiply compositing", {s, b}, s->extent().unionWith(b->extent()),
                    [](const ColorRow& row) {
                        const float* x = row.inputs[0];
                        const float* y = row.inputs[1];
                        for (int i = 0; i < 4 * row.count; ++i)
                            row.out[i] = x[i] * y[i];
                    });
}

FilterDescription describe(std::string name, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.categories = {"CICategoryCompositeOperation", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

// The filter has no intensity input, so blendImages() runs with its default. The mode is captured
// by value because the registered function outlives this call.
void addBlend(FilterRegistry& registry, std::string name, BlendMode mode) {
    addFunctionFilter(
        registry, describe(std::move(name), {imageInput(), imageInput("inputBackgroundImage", "Background")}),
        [mode](const FilterInputs& in) -> Expected<ImagePtr> {
            return blendImages(in.image("inputImage"), in.image("inputBackgroundImage"), mode);
        });
}

void addMaskBlend(FilterRegistry& registry, std::string name, MaskChannel channel) {
    addFunctionFilter(
        registry,
        describe(std::move(name), {imageInput(), imageInput("inputBackgroundImage", "Background"),
                                   imageInput("inputMaskImage", "Mask")}),
        [channel](const FilterInputs& in) -> Expected<ImagePtr> {
            return blendWithMask(in.image("inputImage"), in.image("inputBackgroundImage"),
                                 in.image("inputMaskImage"), channel);
        });
}

} // namespace

ImagePtr blendImages(const ImagePtr& foreground, const ImagePtr& background, BlendMode mode,
                     float intensity) {
    // A missing input yields the other one untouched, whatever the mode and intensity; with both
    // missing the result is null.
    if (!foreground)
        return background;
    if (!background)
        return foreground;
    const Rect extent = foreground->extent().unionWith(background->extent());
    // The input order is a contract with the row functions, which read the foreground from
    // inputs[0] and the background from inputs[1].
    return perPixel(blendName(mode), {foreground, background}, extent, blendFunction(mode, intensity));
}

ImagePtr blendWithMask(const ImagePtr& image, const ImagePtr& background, const ImagePtr& mask,
                       MaskChannel channel) {
    if (!image)
        return background;
    // A missing background becomes an empty image, so the row function below can count on three
    // inputs.
    const ImagePtr back = background ? background : Image::empty();
    // Without a mask the result is the background alone, as if the mask were zero everywhere.
    if (!mask)
        return back;
    // Offset of the channel within an RGBA pixel. Pixels are premultiplied, so a white mask at
    // alpha 0.5 weighs 0.5 by any of the three channels.
    const int index = channel == MaskChannel::Red ? 0 : channel == MaskChannel::Green ? 1 : 3;
    // The mask's extent is left out, because the mask only chooses between the two images and adds
    // no pixels of its own.
    const Rect extent = image->extent().unionWith(back->extent());
    return perPixel("blend with mask", {image, back, mask}, extent, [index](const ColorRow& row) {
        const float* s = row.inputs[0];
        const float* b = row.inputs[1];
        const float* m = row.inputs[2];
        for (int i = 0; i < 4 * row.count; i += 4) {
            const float k = std::clamp(m[i + index], 0.0f, 1.0f); // NaN -> 0 below
            // NaN passes through std::clamp, whose comparisons are both false for it, and is the
            // one value unequal to itself. It becomes 0 and shows the background; otherwise it
            // would spread to all four channels.
            const float w = k == k ? k : 0;
            for (int c = 0; c < 4; ++c)
                row.out[i + c] = b[i + c] + (s[i + c] - b[i + c]) * w;
        }
    });
}

namespace detail {

void registerCompositingFilters(FilterRegistry& registry) {
    addBlend(registry, "CISourceOverCompositing", BlendMode::Normal);
    addBlend(registry, "CIMultiplyBlendMode", BlendMode::Multiply);
    addBlend(registry, "CIScreenBlendMode", BlendMode::Screen);
    addBlend(registry, "CIOverlayBlendMode", BlendMode::Overlay);
    addBlend(registry, "CILuminosityBlendMode", BlendMode::Luminosity);
    addBlend(registry, "CIAdditionCompositing", BlendMode::Add);
    addFunctionFilter(
        registry,
        describe("CIMultiplyCompositing", {imageInput(), imageInput("inputBackgroundImage", "Background")}),
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            ImagePtr s = in.image("inputImage"), b = in.image("inputBackgroundImage");
            // Handles missing inputs before multiplyCompositing() reads their extents: the one
            // present is returned, or null when neither is.
            if (!s || !b)
                return s ? s : b;
            return multiplyCompositing(s, b);
        });
    addMaskBlend(registry, "CIBlendWithMask", MaskChannel::Green);
    addMaskBlend(registry, "CIBlendWithRedMask", MaskChannel::Red);
    addMaskBlend(registry, "CIBlendWithAlphaMask", MaskChannel::Alpha);
}

} // namespace detail
} // namespace velisto
