// Registration of the kernels that depend on position or neighbourhood:
// centre, grain, the detail family (with their blurred second image), the
// before/after split, the masked blend, and the geometry kernels (blanking,
// chromatic aberration, lens distortion, CRT), which sample their input
// anywhere in its extent.
#include "GradingTools/Kernels/KernelAdapters.h"
#include "GradingTools/Kernels/MaskKernels.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/VectorClones.h"

namespace velisto::shaderlibrary {

namespace {

using namespace kernels;
using kernels::detail::Frame;
using kernels::detail::frameOfFirstImage;
using kernels::detail::loadStraight;
using kernels::detail::storePremultiplied;
using Type = KernelArgType;

// The order of the list is the order of the arguments: the position of a name here, images
// included, is the index the kernels below pass to get. For "grainFilter" the image is 0, grain is
// 1 and lumaCoeff is 5, so inserting a parameter in the middle means renumbering the reads that
// follow it.
KernelSignature signatureOf(std::initializer_list<std::pair<const char*, Type>> params) {
    KernelSignature signature;
    for (const auto& [name, type] : params)
        signature.push_back({name, type});
    return signature;
}

// Only alpha is limited to 0..1 here. Colour goes through sanitized but is not clamped by this
// function, so values above 1 are not cut by the saturate. Alpha is sanitized first and clamped
// second.
void storeSanitized(float* p, Vec4 v) {
    p[0] = sanitized(v.x);
    p[1] = sanitized(v.y);
    p[2] = sanitized(v.z);
    p[3] = saturate(sanitized(v.w));
}

// A general kernel over one image whose row function is built from the frame
// and the arguments: pixel(sampler, frame, engineX, engineY) -> premultiplied RGBA.
template <class MakePixel>
void addGeometry(KernelRegistry& registry, const char* name, KernelSignature signature, MakePixel make) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerGeneralKernel(
        name, std::move(signature),
        [make](const KernelArgs& args) -> Expected<GeneralRowFunction> {
            // This part runs once each time the kernel is bound to its arguments. The frame is
            // taken and make builds the kernel object here, so the row function below only
            // evaluates pixels.
            const Frame frame = frameOfFirstImage(args);
            auto pixel = make(args, frame);
            // The closure holds copies of pixel and frame, not references, because it is called
            // after this lambda has returned and its locals are gone.
            return [pixel, frame](const GeneralRow& row) {
                const Sampler& s = row.samplers[0];
                for (int i = 0; i < row.count; ++i)
                    storeSanitized(row.out + 4 * i, pixel(s, row.x + static_cast<float>(i), row.y));
            };
        },
        kernels::detail::wholeInput);
}

// Grain over one row: the noise of each chunk (GrainKernel::rowNoise), then
// its colours; the same values as the kernel gives pixel by pixel.
VELISTO_VECTOR_CLONES void grainRow(const GrainKernel& k, const Frame& frame, const ColorRow& row) {
    // All pixels of a row share one distance from the top, so it is worked out once, outside the
    // chunk loop.
    const float top = frame.top(row.y);
    kernels::detail::PlanarChunk p;
    float noise[kernels::detail::kChunkPixels];
    for (kernels::detail::ChunkCursor c(row); c.next(p);) {
        // The chunk's offset in the row is added before the conversion to frame coordinates. The
        // noise therefore depends on where a pixel lies in the frame and not on where the row was
        // cut into chunks. The buffer has room for kChunkPixels values, so c.n must not exceed
        // that.
        k.rowNoise(frame.left(row.x + static_cast<float>(c.first)), top, c.n, noise);
        for (int i = 0; i < c.n; ++i)
            p.set(i, k.grained(p.at(i), noise[i]));
        c.store(p);
    }
}

// The detail family: (image, blurredImage, amount...) -> colour.
void addDetail(KernelRegistry& r, const char* name, const char* amountName, DetailKind kind,
               std::initializer_list<std::pair<const char*, Type>> extra = {}) {
    // The three fixed parameters come first and the extras are appended after them. That keeps the
    // amount at index 2 for the whole family, whatever a member adds: texelSize of "clarityShader"
    // becomes index 3.
    KernelSignature signature =
        signatureOf({{"image", Type::Image}, {"blurredImage", Type::Image}, {amountName, Type::Float}});
    for (const auto& [n, t] : extra)
        signature.push_back({n, t});
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerColorKernel(name, std::move(signature),
                          [kind](const KernelArgs& a) -> Expected<ColorRowFunction> {
                              const DetailKernel kernel(kind, a.get<float>(2));
                              return [kernel](const ColorRow& row) {
                                  for (int i = 0; i < row.count; ++i) {
                                      // The blurred image needs its own alpha variable so that
                                      // reading it does not overwrite the alpha of the sharp
                                      // image. Only the latter is stored with the result, so a
                                      // detail filter leaves the transparency of the picture as it
                                      // was.
                                      float alpha, blurAlpha;
                                      const Rgb c = loadStraight(row.inputs[0] + 4 * i, alpha);
                                      const Rgb b = loadStraight(row.inputs[1] + 4 * i, blurAlpha);
                                      storePremultiplied(row.out + 4 * i, kernel(c, b), alpha);
                                  }
                              };
                          });
}

// These kernels are registered as colour kernels: for an output pixel they read each input at the
// same index i, and use the position only to vary the effect. A kernel that has to look elsewhere
// in its input belongs in registerGeometry.
void registerPositional(KernelRegistry& r) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerColorKernel(
        "centreFilter",
        signatureOf({{"image", Type::Image}, {"amount", Type::Float}, {"aspect", Type::Float}}),
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const CentreKernel k(a.get<float>(1), a.get<float>(2));
            // positionalRows supplies a pixel position as two floats and a frame position q. This
            // kernel works from q alone, so the two floats stay unnamed.
            return kernels::detail::positionalRows([k](Rgb c, float, float, Uv q) { return k(c, q.u, q.v); },
                                                   frameOfFirstImage(a));
        });
    r.registerColorKernel("grainFilter",
                          signatureOf({{"image", Type::Image},
                                       {"grain", Type::Float},
                                       {"size", Type::Float},
                                       {"roughness", Type::Float},
                                       {"time", Type::Float},
                                       {"lumaCoeff", Type::Vec3}}),
                          [](const KernelArgs& a) -> Expected<ColorRowFunction> {
                              const Frame frame = frameOfFirstImage(a);
                              // The last argument is the shorter side of the frame, so a 1920 by
                              // 1080 picture and a 1080 by 1920 one both pass 1080, and turning a
                              // picture does not change it.
                              const GrainKernel k({a.get<float>(1), a.get<float>(2), a.get<float>(3),
                                                   a.get<float>(4), kernels::detail::toLuma(a.get<Vec3>(5))},
                                                  std::min(frame.width(), frame.height()));
                              return [k, frame](const ColorRow& row) { grainRow(k, frame, row); };
                          });
    addDetail(r, "clarityShader", "intensity", DetailKind::Clarity, {{"texelSize", Type::Vec2}});
    addDetail(r, "structureFilter", "amount", DetailKind::Structure);
    addDetail(r, "imageDetailsShader", "sharpness", DetailKind::Sharpness);

    r.registerColorKernel(
        "splitScreenFragment",
        signatureOf({{"image", Type::Image},
                     {"processedImage", Type::Image},
                     {"position", Type::Float},
                     {"orientation", Type::Int},
                     {"showDivider", Type::Bool},
                     {"dividerWidth", Type::Float},
                     {"dividerColor", Type::Vec3},
                     {"imageSize", Type::Vec2}}),
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            // The size comes from the argument, while the pixel positions below are measured in
            // the frame of the first image. The caller has to give imageSize in the same pixels
            // for the split to fall where position says.
            const Vec2 size = a.get<Vec2>(7);
            const Vec3 colour = a.get<Vec3>(6);
            const SplitScreenParams p{a.get<float>(2),
                                      a.get<int>(3),
                                      a.get<bool>(4),
                                      a.get<float>(5),
                                      {colour.x, colour.y, colour.z},
                                      size.x,
                                      size.y};
            const Frame frame = frameOfFirstImage(a);
            return [p, frame](const ColorRow& row) {
                const float top = frame.top(row.y);
                for (int i = 0; i < row.count; ++i) {
                    // One call gives both weights for the pixel: how much of the processed image
                    // shows, and how much of the divider covers the result.
                    const SplitWeights w =
                        splitScreenWeights(frame.left(row.x + static_cast<float>(i)), top, p);
                    const float* before = row.inputs[0] + 4 * i;
                    const float* after = row.inputs[1] + 4 * i;
                    float out[4];
                    // A linear mix of all four stored channels, alpha included. With before 0.2,
                    // after 0.6 and a weight of 0.25 the channel becomes 0.2 + 0.4 * 0.25 = 0.3.
                    for (int c = 0; c < 4; ++c)
                        out[c] = before[c] + (after[c] - before[c]) * w.after;
                    const float divider[4] = {p.dividerColor.r, p.dividerColor.g, p.dividerColor.b, 1.0f};
                    // The divider goes on after the mix, so it covers both sides alike. Its alpha
                    // is 1: at full weight the line is opaque even where both pictures are
                    // transparent, and at weight 0 the mix stays unchanged.
                    for (int c = 0; c < 4; ++c)
                        out[c] += (divider[c] - out[c]) * w.divider;
                    storeSanitized(row.out + 4 * i, {out[0], out[1], out[2], out[3]});
                }
            };
        });

    r.registerColorKernel(
        "maskingAlphaKernel",
        signatureOf({{"image", Type::Image}, {"overlayImage", Type::Image}, {"amount", Type::Float}}),
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            // The amount is the same for the whole render, so it is sanitized once here and not
            // for each pixel.
            const float amount = sanitized(a.get<float>(2));
            return [amount](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const float* bg = row.inputs[0] + 4 * i;
                    const float* ov = row.inputs[1] + 4 * i;
                    // maskedOver takes the overlay first and the background second, the reverse of
                    // the order of the input images. Swapping them would still compile, since both
                    // have the same type. Inputs are sanitized before the blend so that a bad
                    // value in one channel cannot spread to others through it.
                    const Rgba o = maskedOver(
                        {sanitized(ov[0]), sanitized(ov[1]), sanitized(ov[2]), sanitized(ov[3])},
                        {sanitized(bg[0]), sanitized(bg[1]), sanitized(bg[2]), sanitized(bg[3])}, amount);
                    storeSanitized(row.out + 4 * i, {o.r, o.g, o.b, o.a});
                }
            };
        });
}

// Bilinear read at a position measured from the frame's left and top, in pixels.
Vec4 readAt(const Sampler& s, const Frame& f, float left, float top, bool clampToEdge) {
    // The limits are the centres of the outermost pixels, 0.5 to 1919.5 for a width of 1920. A
    // bilinear read there gives the edge pixel itself, without mixing in anything from beyond the
    // picture.
    if (clampToEdge) {
        left = clampf(left, 0.5f, f.width() - 0.5f);
        top = clampf(top, 0.5f, f.height() - 0.5f);
    }
    // The engine's y grows upwards from the extent's origin, while top grows downwards, hence the
    // subtraction from maxY. With an extent from 0 to 1080, a top of 0.5 is read at y = 1079.5.
    return s.sample(static_cast<float>(f.extent.x) + left, static_cast<float>(f.extent.maxY()) - top);
}
// Positions exactly on the border count as inside. A NaN coordinate fails every comparison and so
// counts as outside.
bool inside(const Frame& f, float left, float top) {
    return left >= 0 && top >= 0 && left <= f.width() && top <= f.height();
}

// Each kernel here turns an output position into one or more source positions and reads the image
// there. Most work in fractions of the frame and multiply by width and height just before readAt,
// which expects pixels.
void registerGeometry(KernelRegistry& r) {
    addGeometry(
        r, "blankingShader",
        signatureOf({{"image", Type::Image},
                     {"targetAspectRatio", Type::Float},
                     {"scale", Type::Float},
                     {"panOffset", Type::Vec2}}),
        [](const KernelArgs& a, const Frame& f) {
            const Vec2 pan = a.get<Vec2>(3);
            const BlankingKernel k({a.get<float>(1), a.get<float>(2), pan.x, pan.y, f.width(), f.height()});
            return [k, f](const Sampler& s, float x, float y) -> Vec4 {
                const Uv q = f.uv(x, y);
                // The test is made on the output position, before scale and pan are applied, so
                // the bars stay in place while the picture moves behind them. They are opaque
                // black, not transparent.
                if (!k.insideFrame(q))
                    return {0, 0, 0, 1};
                const Uv src = k.source(q);
                // The read is clamped, so a pan or scale that leads past the picture repeats its
                // edge pixels inside the open frame.
                return readAt(s, f, src.u * f.width(), src.v * f.height(), true);
            };
        });
    addGeometry(r, "chromaticAberrationFilter",
                signatureOf({{"image", Type::Image},
                             {"intensity", Type::Float},
                             {"falloff", Type::Float},
                             {"start", Type::Float},
                             {"redShift", Type::Float},
                             {"blueShift", Type::Float},
                             {"aspectRatio", Type::Float}}),
                [](const KernelArgs& a, const Frame& f) {
                    // Index 0 is the image, so the numbers start at 1. They are handed over by
                    // position: the order of the signature must match the order of the kernel's
                    // parameter fields.
                    auto v = [&](std::size_t i) { return a.get<float>(i); };
                    const ChromaticAberrationKernel k({v(1), v(2), v(3), v(4), v(5), v(6)});
                    return [k, f](const Sampler& s, float x, float y) -> Vec4 {
                        const Uv q = f.uv(x, y);
                        Uv red, blue;
                        k.sources(q, red, blue);
                        // Green and alpha come from the pixel's own position and need no clamp.
                        // Only red and blue are read from shifted places, so the outline given by
                        // alpha does not move.
                        const Vec4 centre = s.sample(x, y);
                        const Vec4 rs = readAt(s, f, red.u * f.width(), red.v * f.height(), true);
                        const Vec4 bs = readAt(s, f, blue.u * f.width(), blue.v * f.height(), true);
                        return {rs.x, centre.y, bs.z, centre.w};
                    };
                });
    addGeometry(r, "lensDistortionShader",
                signatureOf({{"image", Type::Image},
                             {"k1", Type::Float},
                             {"k2", Type::Float},
                             {"caStrength", Type::Float},
                             {"scale", Type::Float},
                             {"edgeTransparent", Type::Float}}),
                [](const KernelArgs& a, const Frame& f) {
                    auto v = [&](std::size_t i) { return a.get<float>(i); };
                    const LensDistortionKernel k({v(1), v(2), v(3), v(4), v(5), f.width(), f.height()});
                    // The float serves as a switch: 0.4 still repeats the edge pixels, 0.5 and
                    // above makes the area outside the picture transparent.
                    const bool transparent = v(5) >= 0.5f;
                    return [k, f, transparent](const Sampler& s, float x, float y) -> Vec4 {
                        // Three pairs of left and top in pixels, in the order red, green, blue:
                        // channel c reads src[2 * c] and src[2 * c + 1].
                        float src[6];
                        k.sources(f.left(x), f.top(y), src);
                        float out[4];
                        for (int c = 0; c < 3; ++c) {
                            // Each channel is tested by itself, because the three source positions
                            // can differ. Near the border one colour may drop to 0 while another
                            // is still read. Alpha follows green in both branches, so the loop
                            // fills out[3] exactly once.
                            if (transparent && !inside(f, src[2 * c], src[2 * c + 1])) {
                                out[c] = 0;
                                if (c == 1)
                                    out[3] = 0;
                                continue;
                            }
                            const Vec4 p = readAt(s, f, src[2 * c], src[2 * c + 1], !transparent);
                            out[c] = c == 0 ? p.x : c == 1 ? p.y : p.z;
                            if (c == 1)
                                out[3] = p.w;
                        }
                        return {out[0], out[1], out[2], out[3]};
                    };
                });
    addGeometry(
        r, "crtEmulationShader",
        signatureOf({{"image", Type::Image},
                     {"distortion", Type::Float},
                     {"chroma", Type::Float},
                     {"scanlineIntensity", Type::Float},
                     {"scanlineFrequency", Type::Float},
                     {"blend", Type::Float},
                     {"time", Type::Float},
                     {"interlace", Type::Float},
                     {"rollBar", Type::Float}}),
        [](const KernelArgs& a, const Frame& f) {
            auto v = [&](std::size_t i) { return a.get<float>(i); };
            const CrtKernel k({v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), f.width(), f.height()});
            return [k, f](const Sampler& s, float x, float y) -> Vec4 {
                const Uv src = k.curved(f.uv(x, y));
                // The curved screen does not fill the frame: positions that map outside the source
                // become opaque black, and return before any read is made.
                if (src.u < 0 || src.u > 1 || src.v < 0 || src.v > 1)
                    return {0, 0, 0, 1};
                // The kernel gives the offset as a fraction of the width, so it scales with the
                // picture: 0.002 would be 3.84 pixels at a width of 1920. Red is read that far to
                // the right of the source position and blue as far to the left.
                const float offset = k.chromaOffset() * f.width();
                const float left = src.u * f.width(), top = src.v * f.height();
                const Vec4 g = readAt(s, f, left, top, true);
                const Vec4 red = readAt(s, f, left + offset, top, true);
                const Vec4 blue = readAt(s, f, left - offset, top, true);
                // Shading takes both the curved source position and the output pixel's own
                // position. It multiplies the three colours only, and alpha stays as read with
                // green.
                const Rgb shade = k.shading(src, f.left(x), f.top(y));
                return {red.x * shade.r, g.y * shade.g, blue.z * shade.b, g.w};
            };
        });
}

} // namespace

// The two groups use different names, and neither looks up a kernel registered by the other.
void registerSpatialShaders(KernelRegistry& registry) {
    registerPositional(registry);
    registerGeometry(registry);
}

} // namespace velisto::shaderlibrary
