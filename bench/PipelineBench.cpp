// A typical full grade through RenderPipeline (colour space transform, LUT
// at 80 %, exposure, contrast, whites and blacks, saturation, colour-grade
// wheels, bloom, halation, grain) at preview size (2160 x 1440) and at full
// size (4032 x 3024), and the LUT-only path, each against FFmpeg's lut3d alone
// on the same picture with the same 33-point cube. Each of our runs builds the
// recipe from the store snapshot and renders it into an RGBA16 sRGB buffer,
// as a preview frame or an export does.

#include "PipelineBench.h"

#include "BenchCases.h"
#include "FfmpegLut3d.h"
#include "PairedTiming.h"

#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/FilterRegistry.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace velisto::bench {

namespace {

using Type = EditorFilterTypes;

constexpr int kPreviewWidth = 2160;
constexpr int kPreviewHeight = 1440;

// The bench picture resampled to preview size (nearest), RGBA16 sRGB.
std::shared_ptr<const PixelBuffer> previewPicture() {
    static const std::shared_ptr<const PixelBuffer> picture = [] {
        const PixelBuffer& full = *sourcePicture();
        auto buffer =
            PixelBuffer::make(PixelFormat::RGBA16, kPreviewWidth, kPreviewHeight, ColorSpaceId::SRGB);
        tbb::parallel_for(0, kPreviewHeight, [&](int y) {
            const auto* in = full.row<std::uint16_t>(y * kHeight / kPreviewHeight);
            auto* out = buffer->row<std::uint16_t>(y);
            for (int x = 0; x < kPreviewWidth; ++x)
                std::copy_n(in + 4 * (x * kWidth / kPreviewWidth), 4, out + 4 * x);
        });
        return std::make_shared<const PixelBuffer>(std::move(*buffer));
    }();
    return picture;
}

LutFilterResolver benchResolver() {
    auto cube = std::make_shared<LutCube>();
    cube->dimension = kCubeSize;
    cube->data = makeByteBlock(cubeData().data(), cubeData().size() * sizeof(float));
    return [cube = std::shared_ptr<const LutCube>(cube)](const LUTValue&) -> Expected<ResolvedLut> {
        return ResolvedLut{cube};
    };
}

template <class Payload, class Edit>
void edit(EditorFilters& store, Type type, Edit&& change) {
    store.modify(keyPathByFilterType(type), [&](FilterSliderConfig& record) {
        if (Payload* payload = record.value.get<Payload>())
            change(*payload);
    });
}

void setSlider(EditorFilters& store, Type type, double value) {
    edit<SliderConfig>(store, type, [&](SliderConfig& s) { s.currentValue = value; });
}

void addLut(EditorFilters& store, double intensity,
            const std::filesystem::path& lutPath = "/bench/look.cube") {
    edit<payload::Luts>(store, Type::luts, [&](payload::Luts& luts) {
        payload::Luts::Data entry;
        entry.lut.path = lutPath;
        entry.intensity.currentValue = intensity;
        luts.luts.push_back(entry);
    });
}

void writeTypicalGrade(EditorFilters& store, int off = -1,
                       const std::filesystem::path& lutPath = "/bench/look.cube",
                       BenchGradeLooks looks = BenchGradeLooks::none) {
    auto on = [off](int i) { return off != i; };
    edit<payload::ColorSpaceTransform>(store, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputColorSpace = payload::ColorSpaceTransform::ColorSpace::p3D65;
        cst.inputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
    });
    if (on(1))
        addLut(store, 0.8, lutPath);
    if (on(2))
        setSlider(store, Type::exposure, 0.1);
    if (on(3))
        setSlider(store, Type::contrast, 0.15);
    if (on(4))
        setSlider(store, Type::whites, 0.15);
    if (on(4))
        setSlider(store, Type::blacks, -0.1);
    if (on(5))
        setSlider(store, Type::saturation, 0.15);
    if (on(6))
        edit<payload::ColorGrading>(store, Type::colorGrade, [](auto& g) {
            g.shadowColor.colorValue = RGB{0.8, 0.95, 1.0};
            g.midtoneColor.colorValue = RGB{1.0, 0.97, 0.92};
            g.highlightColor.colorValue = RGB{1.0, 0.9, 0.78};
        });
    if (on(7))
        edit<payload::BloomV2>(store, Type::bloom, [](auto& b) { b.intensity.currentValue = 0.3; });
    if (on(8))
        edit<payload::Halation>(store, Type::halation, [](auto& h) { h.intensity.currentValue = 0.3; });
    if (on(9))
        edit<payload::Grain>(store, Type::grain, [](auto& g) { g.grainIntensity.currentValue = 0.25; });
    if (looks == BenchGradeLooks::none)
        return;
    edit<payload::Textures>(store, Type::textures, [](auto& t) {
        t.selected = GrainOverlayFiltersOptions::ripped;
        t.intensity.currentValue = 0.4;
    });
    // An S curve on the master channel.
    edit<payload::ToneCurves>(store, Type::toneCurves, [](auto& c) {
        c.rgb.points = {0.0, 0.2, 0.5, 0.8, 1.0};
    });
    // Oranges warmer and richer, blues a little towards cyan.
    edit<HSLFilterCore>(store, Type::hsv, [](auto& hsl) {
        hsl.inputShift[1].vector = {0.03, 1.15, 1.0};
        hsl.inputShift[5].vector = {-0.04, 1.05, 0.95};
    });
}

std::shared_ptr<const FilterSnapshot> typicalGrade(int off = -1) {
    EditorFilters store;
    writeTypicalGrade(store, off);
    return store.snapshot();
}

std::shared_ptr<const FilterSnapshot> lutOnly() {
    EditorFilters store;
    addLut(store, 1.0);
    return store.snapshot();
}

int threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

struct Side {
    std::shared_ptr<const PixelBuffer> picture;
    PixelBuffer destination;
    std::unique_ptr<FfmpegLut3d> lut3d;
};

Side makeSide(std::shared_ptr<const PixelBuffer> picture) {
    auto lut = FfmpegLut3d::make(cubeFile(), picture->width(), picture->height(), threads());
    if (!lut) {
        std::fprintf(stderr, "velisto_bench: %s\n", lut.error().detail.c_str());
        std::exit(1);
    }
    (*lut)->setSource(*picture);
    auto destination =
        PixelBuffer::make(PixelFormat::RGBA16, picture->width(), picture->height(), ColorSpaceId::SRGB);
    return {std::move(picture), std::move(*destination), std::move(*lut)};
}

void runLut3d(FfmpegLut3d& lut) {
    if (auto ok = lut.run(); !ok) {
        std::fprintf(stderr, "velisto_bench: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
}

PixelBuffer destinationFor(const PixelBuffer& picture) {
    return std::move(
        *PixelBuffer::make(PixelFormat::RGBA16, picture.width(), picture.height(), ColorSpaceId::SRGB));
}

// Largest difference of two RGBA16 buffers of one size, in code values / 65535.
double maxDifference(const PixelBuffer& a, const PixelBuffer& b) {
    double worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = a.row<std::uint16_t>(y);
        const auto* q = b.row<std::uint16_t>(y);
        for (int i = 0; i < a.width() * 4; ++i)
            worst = std::max(worst, std::abs(double(p[i]) - double(q[i])) / 65535.0);
    }
    return worst;
}

// Largest difference between our last render and lut3d's.
double lutDifference(Side& side) {
    PixelBuffer theirs = destinationFor(*side.picture);
    side.lut3d->copyResult(theirs);
    return maxDifference(side.destination, theirs);
}

void renderGrade(RenderContext& context, RenderPipeline& pipeline, const FilterSnapshot& grade,
                 const std::shared_ptr<const PixelBuffer>& picture, PixelBuffer& destination,
                 bool lutsOnly = false) {
    const ImageModel image = ImageModel::make(Image::fromBuffer(picture));
    const ImagePtr recipe = lutsOnly ? pipeline.renderLutsOnly(grade, image) : pipeline.render(grade, image);
    const Rect region{0, 0, double(picture->width()), double(picture->height())};
    if (auto ok = context.render(recipe, region, destination); !ok) {
        std::fprintf(stderr, "velisto_bench: render failed: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
}

void renderGrade(RenderContext& context, RenderPipeline& pipeline, const FilterSnapshot& grade, Side& side,
                 bool lutsOnly) {
    renderGrade(context, pipeline, grade, side.picture, side.destination, lutsOnly);
}

// The same grade with its colour steps folded (RenderPipeline::
// foldColorSteps) against lut3d, and how far that render is from our last
// render of `side` (every step as it is):
// " folded <ratio> maxdiff <d> (<n> 8-bit steps)".
std::string foldedComparison(RenderContext& context, const FilterSnapshot& grade, Side& side) {
    RenderPipeline folding("bench-folded", benchResolver());
    folding.foldColorSteps = true;
    PixelBuffer direct = side.destination.clone();
    PixelBuffer folded = destinationFor(*side.picture);
    const PairedRatio ratio = pairedRatio([&] { renderGrade(context, folding, grade, side.picture, folded); },
                                          [&] { runLut3d(*side.lut3d); });
    const double worst = maxDifference(folded, direct);
    char text[128];
    std::snprintf(text, sizeof text, " folded %.3f maxdiff %.6f (%.2f 8-bit steps)", ratio.median, worst,
                  worst * 255);
    return text;
}

void BM_FullGradePreview(benchmark::State& state) {
    RenderContext context;
    RenderPipeline pipeline("bench", benchResolver());
    Side side = makeSide(previewPicture());
    const auto grade = typicalGrade();
    for (auto _ : state)
        renderGrade(context, pipeline, *grade, side, false);
}
BENCHMARK(BM_FullGradePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GradeWithout(benchmark::State& state) {
    RenderContextOptions o;
    o.threadCount = 1;
    RenderContext context(o);
    RenderPipeline pipeline("bench", benchResolver());
    Side side = makeSide(previewPicture());
    const auto grade = typicalGrade(static_cast<int>(state.range(0)));
    for (auto _ : state)
        renderGrade(context, pipeline, *grade, side, false);
}
BENCHMARK(BM_GradeWithout)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole grade on one thread, its colour steps folded (first argument 1)
// or each run as it is (0), over the bench picture (second argument 0) or a
// smooth one without its per-pixel noise (1), whose neighbouring pixels
// look up neighbouring cells of the lattice as a photo's mostly do.
void BM_GradeFolded(benchmark::State& state) {
    RenderContextOptions o;
    o.threadCount = 1;
    RenderContext context(o);
    RenderPipeline pipeline("bench", benchResolver());
    pipeline.foldColorSteps = state.range(0) != 0;
    std::shared_ptr<const PixelBuffer> picture = previewPicture();
    if (state.range(1) != 0) {
        auto smooth =
            PixelBuffer::make(PixelFormat::RGBA16, picture->width(), picture->height(), ColorSpaceId::SRGB);
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                for (int c = 0; c < 4; ++c)
                    smooth->row<std::uint16_t>(y)[4 * x + c] = static_cast<std::uint16_t>(
                        c == 3 ? 65535
                               : 65535 * (0.5 + 0.45 * std::sin(3.0 * x / picture->width() * (c + 2) +
                                                                2.0 * y / picture->height())));
        picture = std::make_shared<const PixelBuffer>(std::move(*smooth));
    }
    PixelBuffer destination = destinationFor(*picture);
    const auto grade = typicalGrade();
    for (auto _ : state)
        renderGrade(context, pipeline, *grade, picture, destination);
}
BENCHMARK(BM_GradeFolded)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullGradeFull(benchmark::State& state) {
    RenderContext context;
    RenderPipeline pipeline("bench", benchResolver());
    Side side = makeSide(sourcePicture());
    const auto grade = typicalGrade();
    for (auto _ : state)
        renderGrade(context, pipeline, *grade, side, false);
}
BENCHMARK(BM_FullGradeFull)->Unit(benchmark::kMillisecond)->UseRealTime();

// FFmpeg's lut3d alone on the same pictures: the other side of the compare lines.
void BM_Lut3dPreview(benchmark::State& state) {
    Side side = makeSide(previewPicture());
    for (auto _ : state)
        runLut3d(*side.lut3d);
}
BENCHMARK(BM_Lut3dPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Lut3dFull(benchmark::State& state) {
    Side side = makeSide(sourcePicture());
    for (auto _ : state)
        runLut3d(*side.lut3d);
}
BENCHMARK(BM_Lut3dFull)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

void comparePipeline(std::ostream& out) {
    RenderContext context;
    RenderPipeline pipeline("bench", benchResolver());
    RenderPipeline lutPipeline("bench-luts", benchResolver());
    const auto grade = typicalGrade();
    const auto luts = lutOnly();

    if (isCompareLineSelected("full-grade-preview")) {
        Side preview = makeSide(previewPicture());
        const PairedRatio previewRatio =
            pairedRatio([&] { renderGrade(context, pipeline, *grade, preview, false); },
                        [&] { runLut3d(*preview.lut3d); });
        out << compareLine("full-grade-preview", previewRatio, foldedComparison(context, *grade, preview))
            << std::endl;
    }

    // Cost grows with the pixels, not faster: one 48-megapixel render against
    // four of 12 megapixels, the same content drawn at each size.
    if (isCompareLineSelected("grade-scaling")) {
        const auto big = makePicture(2 * kWidth, 2 * kHeight);
        PixelBuffer bigOut = destinationFor(*big);
        PixelBuffer fullOut = destinationFor(*sourcePicture());
        const PairedRatio scaling =
            pairedRatio([&] { renderGrade(context, pipeline, *grade, big, bigOut); },
                        [&] {
                            for (int i = 0; i < 4; ++i)
                                renderGrade(context, pipeline, *grade, sourcePicture(), fullOut);
                        });
        char times[96];
        std::snprintf(times, sizeof times, " 48mp %.1f ms, 12mp %.1f ms", scaling.oursSeconds * 1e3,
                      scaling.theirsSeconds * 1e3 / 4);
        out << compareLine("grade-scaling", scaling, times) << std::endl;
    }

    Side full = makeSide(sourcePicture());
    if (isCompareLineSelected("full-grade-full")) {
        const PairedRatio fullRatio = pairedRatio(
            [&] { renderGrade(context, pipeline, *grade, full, false); }, [&] { runLut3d(*full.lut3d); });
        out << compareLine("full-grade-full", fullRatio) << std::endl;
    }

    if (!isCompareLineSelected("lut-only"))
        return;
    const PairedRatio lutRatio = pairedRatio([&] { renderGrade(context, lutPipeline, *luts, full, true); },
                                             [&] { runLut3d(*full.lut3d); });
    char diff[64];
    std::snprintf(diff, sizeof diff, " maxdiff %.6f", lutDifference(full));
    out << compareLine("lut-only", lutRatio, diff) << std::endl;
}

std::shared_ptr<const FilterSnapshot> benchTypicalGrade() {
    return typicalGrade();
}

LutFilterResolver benchLutResolver() {
    return benchResolver();
}

LutFilterReader benchCubeFileReader() {
    return [](const LUTValue&,
              std::optional<ColorSpaceId> colorSpace) -> Expected<std::shared_ptr<const Filter>> {
        auto filter = FilterRegistry::shared().make("CIColorCubeWithColorSpace");
        if (!filter)
            return std::unexpected(filter.error());
        const auto& cube = cubeData();
        for (auto [key, value] :
             {std::pair<const char*, FilterValue>{"inputCubeDimension", double(kCubeSize)},
              {"inputCubeData", makeByteBlock(cube.data(), cube.size() * sizeof(float))},
              {"inputColorSpace", colorSpace.value_or(ColorSpaceId::SRGB)}})
            if (auto ok = (*filter)->setValue(key, std::move(value)); !ok)
                return std::unexpected(ok.error());
        return std::shared_ptr<const Filter>(std::move(*filter));
    };
}

void writeBenchLut(EditorFilters& store, const std::filesystem::path& lutPath) {
    addLut(store, 1.0, lutPath);
}

void writeBenchTypicalGrade(EditorFilters& store, const std::filesystem::path& lutPath,
                            BenchGradeLooks looks) {
    writeTypicalGrade(store, -1, lutPath, looks);
}

} // namespace velisto::bench
