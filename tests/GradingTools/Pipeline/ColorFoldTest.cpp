// The fold of the chain's per-pixel colour steps into one lattice: on a table
// of grades it must stay within a fraction of an 8-bit step of the same grade
// rendered step by step, fold exactly the steps it may, and never stand in
// for a grade it was not baked from.

#include "PipelineTestSupport.h"
#include "support/RecipeNodes.h"

#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velisto::test {

namespace {

using Type = EditorFilterTypes;

// The fold's own bound: one 8-bit step of what a display shows.
constexpr double kTolerance = kFoldTolerance;

// Colours spread over the whole cube (a hash per pixel) with the cube's
// corners and grey ramps on the first rows, stored as integer samples.
std::shared_ptr<const PixelBuffer> cubePicture(PixelFormat format = PixelFormat::RGBA16,
                                               ColorSpaceId space = ColorSpaceId::SRGB, float alpha = 1) {
    constexpr int kSide = 64;
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, kSide, kSide, space);
    std::uint32_t s = 12345;
    for (int y = 0; y < kSide; ++y) {
        float* row = buffer->row<float>(y);
        for (int x = 0; x < kSide; ++x) {
            float c[3];
            for (float& v : c) {
                s = s * 1664525u + 1013904223u;
                v = static_cast<float>(s >> 8) / 16777216.0f;
            }
            if (y == 0) // corners of the cube
                for (int k = 0; k < 3; ++k)
                    c[k] = ((x >> k) & 1) ? 1.0f : 0.0f;
            if (y == 1) // a grey ramp through the shadows and the highlights
                c[0] = c[1] = c[2] = static_cast<float>(x) / (kSide - 1);
            row[4 * x] = c[0];
            row[4 * x + 1] = c[1];
            row[4 * x + 2] = c[2];
            row[4 * x + 3] = alpha;
        }
    }
    auto stored = convertPixelFormat(*buffer, format);
    return std::make_shared<const PixelBuffer>(std::move(*stored));
}

ImageModel modelOf(const std::shared_ptr<const PixelBuffer>& picture, bool opaque) {
    return ImageModel::make(Image::fromBuffer(picture, {.alphaPremultiplied = false, .opaque = opaque}));
}

// The picture's extent as a display shows it: sRGB codes of 16 bits (the
// colours a screen or a file holds, so beyond 0..1 clipped), read back as
// floats.
PixelBuffer renderEncoded(const ImagePtr& image) {
    static RenderContext context;
    auto out = context.render(image, image->extent(), PixelFormat::RGBA16, ColorSpaceId::SRGB);
    EXPECT_TRUE(out.has_value());
    if (!out)
        return *PixelBuffer::make(PixelFormat::RGBAFloat, 1, 1, ColorSpaceId::SRGB);
    auto floats = convertPixelFormat(*out, PixelFormat::RGBAFloat);
    EXPECT_TRUE(floats.has_value());
    return floats ? std::move(*floats) : *PixelBuffer::make(PixelFormat::RGBAFloat, 1, 1, ColorSpaceId::SRGB);
}

bool isFolded(const ImagePtr& image) {
    return holdsNode(image, "pipelineColorLattice");
}

CubeLibrary cubes() {
    CubeLibrary library;
    library.cubes = {{"warm.cube", warmCube()}, {"invert.cube", invertCube()}};
    return library;
}

// Renders `grade` over `image` with and without the fold.
struct Renders {
    ImagePtr folded;
    ImagePtr direct;
};
Renders renderBoth(const FilterSnapshot& grade, const ImageModel& image) {
    const CubeLibrary library = cubes();
    RenderPipeline folding("fold", library.resolver());
    folding.foldColorSteps = true;
    RenderPipeline direct("direct", library.resolver());
    return {folding.render(grade, image), direct.render(grade, image)};
}

void typicalGrade(EditorFilters& s) {
    turnOnColorSpaceTransform(s);
    addLut(s, "warm.cube", 0.8);
    setSlider(s, Type::exposure, 0.1);
    setSlider(s, Type::contrast, 0.15);
    setSlider(s, Type::whites, 0.15);
    setSlider(s, Type::blacks, -0.1);
    setSlider(s, Type::saturation, 0.15);
    edit<payload::ColorGrading>(s, Type::colorGrade, [](auto& g) {
        g.shadowColor.colorValue = RGB{0.8, 0.95, 1.0};
        g.midtoneColor.colorValue = RGB{1.0, 0.97, 0.92};
        g.highlightColor.colorValue = RGB{1.0, 0.9, 0.78};
    });
}

struct GradeCase {
    std::string name;
    std::function<void(EditorFilters&)> write;
    // Whether the render takes one lookup for the colour steps that lead the
    // chain; none where the lattice may find a bend it cannot follow (a
    // clip inside a cell) and render directly.
    std::optional<bool> folds;
};

const std::vector<GradeCase>& gradeCases() {
    static const std::vector<GradeCase> cases = {
        {"tone",
         [](EditorFilters& s) {
             setSlider(s, Type::exposure, 0.6);
             setSlider(s, Type::contrast, 0.5);
             setSlider(s, Type::whites, -0.4);
             setSlider(s, Type::blacks, 0.3);
         },
         std::nullopt},
        {"colourSpaceTransformAndLuts",
         [](EditorFilters& s) {
             turnOnColorSpaceTransform(s);
             addLut(s, "warm.cube", 0.8);
             addLut(s, "invert.cube", 0.3);
         },
         std::nullopt},
        {"wheelsSaturationAndVibrance",
         [](EditorFilters& s) {
             edit<payload::ColorGrading>(s, Type::colorGrade, [](auto& g) {
                 g.shadowColor.colorValue = RGB{0.6, 0.8, 1.0};
                 g.highlightColor.colorValue = RGB{1.0, 0.8, 0.6};
             });
             setSlider(s, Type::saturation, 0.4);
             setSlider(s, Type::vibrance, -0.3);
         },
         std::nullopt},
        {"curvesAndFilmLook",
         [](EditorFilters& s) {
             edit<payload::ToneCurves>(s, Type::toneCurves, [](auto& c) {
                 c.rgb.points = {0.05, 0.2, 0.55, 0.8, 0.95};
                 c.red.points = {0, 0.3, 0.5, 0.7, 1};
             });
             edit<payload::Tetra>(s, Type::tetra, [](auto& t) { t.rG.currentValue = 0.4; });
             edit<payload::FilmDensity>(s, Type::filmDensity, [](auto& f) { f.p_Den.currentValue = 0.5; });
         },
         std::nullopt},
        // Glows, grain and halation after the colour steps stay as they are.
        {"typicalWithGlowsAndGrain",
         [](EditorFilters& s) {
             typicalGrade(s);
             edit<payload::BloomV2>(s, Type::bloom, [](auto& b) { b.intensity.currentValue = 0.3; });
             edit<payload::Halation>(s, Type::halation, [](auto& h) { h.intensity.currentValue = 0.3; });
             edit<payload::Grain>(s, Type::grain, [](auto& g) { g.grainIntensity.currentValue = 0.25; });
         },
         true},
        // The vignette depends on position: exposure before it folds, the
        // vignette and the contrast after it do not.
        {"exposureThenVignette",
         [](EditorFilters& s) {
             setSlider(s, Type::exposure, 0.4);
             setSlider(s, Type::vignette, 0.6);
         },
         true},
        // Noise reduction reads neighbours and leads the chain: nothing folds.
        {"noiseReductionFirst",
         [](EditorFilters& s) {
             setSlider(s, Type::noiseReducation, 0.5);
             setSlider(s, Type::exposure, 0.4);
         },
         false},
    };
    return cases;
}

struct PictureCase {
    std::string name;
    PixelFormat format;
    ColorSpaceId space;
    float alpha;
};

const PictureCase kPictures[] = {
    {"srgb16", PixelFormat::RGBA16, ColorSpaceId::SRGB, 1},
    {"srgb8", PixelFormat::RGBA8, ColorSpaceId::SRGB, 1},
    {"displayP3", PixelFormat::RGBA16, ColorSpaceId::DisplayP3, 1},
    {"translucent", PixelFormat::RGBA16, ColorSpaceId::SRGB, 0.6f},
};

} // namespace

TEST(ColorFold, FoldedGradesMatchTheDirectChain) {
    for (const PictureCase& picture : kPictures) {
        const ImageModel image =
            modelOf(cubePicture(picture.format, picture.space, picture.alpha), picture.alpha == 1);
        for (const GradeCase& grade : gradeCases()) {
            SCOPED_TRACE(picture.name + " / " + grade.name);
            EditorFilters store;
            grade.write(store);
            const Renders r = renderBoth(*store.snapshot(), image);
            ASSERT_TRUE(r.folded && r.direct);
            if (grade.folds)
                EXPECT_EQ(isFolded(r.folded), *grade.folds);
            EXPECT_FALSE(isFolded(r.direct));
            EXPECT_LE(maxDifference(renderEncoded(r.folded), renderEncoded(r.direct)), kTolerance);
        }
    }
}

TEST(ColorFold, NeutralSettingsChangeNothing) {
    const ImageModel image = modelOf(cubePicture(), true);
    RenderPipeline pipeline("fold", cubes().resolver());
    pipeline.foldColorSteps = true;
    EditorFilters neutral;
    EXPECT_EQ(pipeline.render(*neutral.snapshot(), image), image.originalImage);
    // Sliders moved and back, and a transform into its own space, fold nothing either.
    EditorFilters back;
    setSlider(back, Type::exposure, 0.5);
    setSlider(back, Type::exposure, 0);
    const ImagePtr out = pipeline.render(*back.snapshot(), image);
    EXPECT_FALSE(isFolded(out));
    EXPECT_EQ(maxDifference(renderEncoded(out), renderEncoded(image.originalImage)), 0);
}

TEST(ColorFold, PicturesOfFloatSamplesRenderEveryStep) {
    // Float samples may lie anywhere (here up to 4), beyond any lattice.
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 8, 8, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c)
                buffer->row<float>(y)[4 * x + c] = c == 3 ? 1.0f : 0.5f * static_cast<float>(x + c);
    const ImageModel image = modelOf(std::make_shared<const PixelBuffer>(std::move(*buffer)));
    EditorFilters store;
    setSlider(store, Type::exposure, -0.5);
    const Renders r = renderBoth(*store.snapshot(), image);
    EXPECT_FALSE(isFolded(r.folded));
    EXPECT_EQ(maxDifference(renderWorking(r.folded), renderWorking(r.direct)), 0);
}

TEST(ColorFold, EachChangeOfTheGradeIsBakedAgain) {
    // One pipeline renders a drag of exposure, saturation and a wheel moved,
    // the LUT's intensity moved and the transform turned off: each frame
    // must show its own grade, never the table of the one before.
    const ImageModel image = modelOf(cubePicture(), true);
    const CubeLibrary library = cubes();
    RenderPipeline folding("fold", library.resolver());
    folding.foldColorSteps = true;
    RenderPipeline direct("direct", library.resolver());
    EditorFilters store;
    typicalGrade(store);
    const std::vector<std::function<void(EditorFilters&)>> changes = {
        [](EditorFilters&) {},
        [](EditorFilters& s) { setSlider(s, Type::exposure, -0.2); },
        [](EditorFilters& s) { setSlider(s, Type::exposure, -0.35); },
        [](EditorFilters& s) { setSlider(s, Type::saturation, 0.3); },
        [](EditorFilters& s) {
            edit<payload::ColorGrading>(s, Type::colorGrade, [](auto& g) {
                g.midtoneColor.colorValue = RGB{0.9, 1, 0.95};
            });
        },
        [](EditorFilters& s) {
            edit<payload::Luts>(s, Type::luts, [](auto& l) { l.luts.back().intensity.currentValue = 0.4; });
        },
        [](EditorFilters& s) { s.setEnabled(false, Type::colorSpaceTransform); },
        [](EditorFilters&) {},
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        changes[i](store);
        const auto grade = store.snapshot();
        const ImagePtr folded = folding.render(*grade, image);
        EXPECT_TRUE(isFolded(folded));
        EXPECT_LE(maxDifference(renderEncoded(folded), renderEncoded(direct.render(*grade, image))),
                  kTolerance);
    }
}

} // namespace velisto::test
