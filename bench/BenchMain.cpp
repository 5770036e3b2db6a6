// velisto_bench: Google Benchmark cases of the image engine, and with
// --compare the side-by-side report, one line per comparison:
//   compare <name>: ratio <our time / their time> spread <min>-<max> [maxdiff <largest difference>]
// (--compare name... runs only the named lines).
// Both sides of a comparison use every core and run interleaved in one
// process; the ratio is the median of the pairs (PairedTiming.h).

#include "BenchCases.h"
#include "FfmpegLut3d.h"
#include "PairedTiming.h"
#include "PhasedRenderBench.h"
#include "PipelineBench.h"

#include "Platform/ImageCore/PixelConversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace velisto::bench {
namespace {

// hardware_concurrency() may return 0 when the count is unknown; the floor of 1 keeps the thread
// count valid.
int threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The source picture is set once here, so callers can time run() alone. A failure ends the
// process, so the returned pointer needs no check.
std::unique_ptr<FfmpegLut3d> makeFfmpeg() {
    auto lut = FfmpegLut3d::make(cubeFile(), kWidth, kHeight, threads());
    if (!lut) {
        std::fprintf(stderr, "velisto_bench: %s\n", lut.error().detail.c_str());
        std::exit(1);
    }
    (*lut)->setSource(*sourcePicture());
    // *lut is not a local variable, so the unique_ptr has to be moved out explicitly.
    return std::move(*lut);
}

// Exits on failure, because a failed run would still yield a time and distort the ratio.
void runFfmpeg(FfmpegLut3d& lut) {
    if (auto ok = lut.run(); !ok) {
        std::fprintf(stderr, "velisto_bench: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
}

// Largest difference of any sample, alpha included, as a fraction of full scale: samples 1000 and
// 1257 differ by 257 / 65535, about 0.003922. Both buffers must be kWidth x kHeight with four
// 16-bit channels. Rows are fetched one by one, so no assumption is made about the bytes between
// them.
double maxDifference16(const PixelBuffer& a, const PixelBuffer& b) {
    double worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* p = a.row<std::uint16_t>(y);
        const auto* q = b.row<std::uint16_t>(y);
        for (int i = 0; i < kWidth * 4; ++i)
            worst = std::max(worst, std::abs(double(p[i]) - double(q[i])) / 65535.0);
    }
    return worst;
}

// The context and the two buffers serve all the comparisons made directly here, and each render
// overwrites the last. Any check of pixels must therefore come right after its own timing, as the
// lut3d one does.
int runComparisons() {
    RenderContext context;
    PixelBuffer ours = makeDestination();
    PixelBuffer theirs = makeDestination();

    // Made before any selection check because the lut3d line and both variant lines run it.
    auto ffmpeg = makeFfmpeg();
    if (isCompareLineSelected("lut3d")) {
        const ImagePtr lut = lutRecipe();
        const PairedRatio lut3d =
            pairedRatio([&] { renderInto(context, lut, ours); }, [&] { runFfmpeg(*ffmpeg); });
        // Fetched after the timing, so the copy is not charged to FFmpeg. Six decimals are enough
        // to show a single 16-bit step, 1 / 65535 or about 0.000015.
        ffmpeg->copyResult(theirs);
        char diff[64];
        std::snprintf(diff, sizeof diff, " maxdiff %.6f", maxDifference16(ours, theirs));
        std::cout << compareLine("lut3d", lut3d, diff) << std::endl;
    }

    // FFmpeg reads the same table with a 0..1 domain, and the 3D part alone:
    // speed only. What the domain or the shaper adds to our plain cube is
    // timed the same way, against the plain cube, and printed after it.
    const ImagePtr plain = lutRecipe();
    for (const auto& [name, variant] :
         {std::pair{"lut-domain", LutVariant::Domain}, std::pair{"lut-shaper", LutVariant::Shaper}}) {
        if (!isCompareLineSelected(name))
            continue;
        const ImagePtr recipe = lutRecipe(variant);
        const PairedRatio ratio =
            pairedRatio([&] { renderInto(context, recipe, ours); }, [&] { runFfmpeg(*ffmpeg); });
        // The plain cube renders into `theirs`, which is free here since no pixels are compared. A
        // median of 1.250 means the variant takes a quarter longer than the plain cube.
        const PairedRatio overPlain = pairedRatio([&] { renderInto(context, recipe, ours); },
                                                  [&] { renderInto(context, plain, theirs); });
        char extra[64];
        std::snprintf(extra, sizeof extra, " plain-cube %.3f", overPlain.median);
        std::cout << compareLine(name, ratio, extra) << std::endl;
    }

    if (isCompareLineSelected("fused-chain-vs-memory")) {
        const ImagePtr chain = fusedChainRecipe();
        // The other side is one pass over memory, not a rival engine: a ratio of 3 means the eight
        // filters cost as much time as three such passes.
        const PairedRatio fused =
            pairedRatio([&] { renderInto(context, chain, ours); }, [&] { memoryBaseline(theirs); });
        std::cout << compareLine("fused-chain-vs-memory", fused) << std::endl;
    }

    if (isCompareLineSelected("gaussian-blur")) {
        const ImagePtr blur = blurRecipe();
        const PairedRatio blurred =
            pairedRatio([&] { renderInto(context, blur, ours); }, [&] { memoryBaseline(theirs); });
        std::cout << compareLine("gaussian-blur", blurred) << std::endl;
    }

    if (isCompareLineSelected("render-48mp-memory"))
        compareRender48mpMemory(std::cout);
    if (isCompareLineSelected("image-files"))
        reportImageFiles(std::cout);
    if (isCompareLineSelected("png-decode-24mp"))
        comparePngDecode(std::cout);
    if (isCompareLineSelected("png-14k-thumbnail-memory"))
        compareHugePngThumbnailMemory(std::cout);

    comparePipeline(std::cout);
    compareMeasurements(std::cout);
    if (isCompareLineSelected("video-export-hevc"))
        compareVideoExportHevc(std::cout);
    if (isCompareLineSelected("playback-preview"))
        comparePlaybackPreview(std::cout);
    // Called without a check here because it prints several lines and tests the selection for each
    // of them, returning early when none is wanted.
    compareExportSheets(std::cout);
    if (isCompareLineSelected("slider-drag"))
        compareSliderDrag(std::cout);
    if (isCompareLineSelected("phased-render"))
        comparePhasedRender(std::cout);
    compareMaskedGrade(std::cout);
    // The ratios do not affect the exit status; a slow result still returns 0.
    return 0;
}

// Argument: the LutVariant (plain, over a domain, after a shaper).
void BM_LutEngine(benchmark::State& state) {
    RenderContext context;
    PixelBuffer out = makeDestination();
    // The argument is cast straight to LutVariant: 0 is Plain, 1 Domain, 2 Shaper. Reordering or
    // extending the enum means revisiting the range registered below.
    const ImagePtr recipe = lutRecipe(static_cast<LutVariant>(state.range(0)));
    for (auto _ : state)
        renderInto(context, recipe, out);
}
// UseRealTime() reports wall time. The default counts the main thread's CPU time, which would miss
// work done on other threads.
BENCHMARK(BM_LutEngine)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LutFfmpeg(benchmark::State& state) {
    // Built outside the loop, so reading the cube and setting the source are not timed.
    auto lut = makeFfmpeg();
    for (auto _ : state)
        runFfmpeg(*lut);
}
BENCHMARK(BM_LutFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FusedChain8(benchmark::State& state) {
    RenderContext context;
    PixelBuffer out = makeDestination();
    const ImagePtr recipe = fusedChainRecipe();
    for (auto _ : state)
        renderInto(context, recipe, out);
}
BENCHMARK(BM_FusedChain8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemoryBaseline(benchmark::State& state) {
    PixelBuffer out = makeDestination();
    // The picture is made on first use; asking for it here keeps that cost out of the first
    // iteration.
    sourcePicture();
    for (auto _ : state)
        memoryBaseline(out);
}
BENCHMARK(BM_MemoryBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GaussianBlurSigma20(benchmark::State& state) {
    RenderContext context;
    PixelBuffer out = makeDestination();
    const ImagePtr recipe = blurRecipe();
    for (auto _ : state)
        renderInto(context, recipe, out);
}
BENCHMARK(BM_GaussianBlurSigma20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velisto::bench

int main(int argc, char** argv) {
    // Checked before anything else: the child process runs this same program, and must do its one
    // render without parsing benchmark flags or starting a report.
    if (velisto::bench::isRender48mpChild(argc, argv))
        return velisto::bench::runRender48mpChild();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--compare") == 0) {
            // Everything after --compare is taken as a line name: "--compare lut3d gaussian-blur"
            // gives those two, and a bare --compare gives an empty list. Arguments before it are
            // not looked at.
            velisto::bench::selectCompareLines(std::vector<std::string>(argv + i + 1, argv + argc));
            const int rc = velisto::bench::runComparisons();
            std::error_code ignored;
            // The error_code overload does not throw when removal fails, so a leftover cube file
            // cannot change the exit status.
            std::filesystem::remove(velisto::bench::cubeFile(), ignored);
            return rc;
        }
    // Initialize() takes the flags it knows out of argv, so whatever remains is reported as
    // unrecognized and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(velisto::bench::cubeFile(), ignored);
    return 0;
}
