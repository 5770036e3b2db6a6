// velisto_bench: Google Benchmark cases of the image engine, and with
// --compare the side-by-side report, one line per comparison:
//   compare <name>: ratio <our time / their time> [maxdiff <largest difference>]
// Both sides of a comparison use every core and run alternately in one
// process; each time is the fastest of several runs.

#include "BenchCases.h"
#include "FfmpegLut3d.h"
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

int threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::unique_ptr<FfmpegLut3d> makeFfmpeg() {
    auto lut = FfmpegLut3d::make(cubeFile(), kWidth, kHeight, threads());
    if (!lut) {
        std::fprintf(stderr, "velisto_bench: %s\n", lut.error().detail.c_str());
        std::exit(1);
    }
    (*lut)->setSource(*sourcePicture());
    return std::move(*lut);
}

void runFfmpeg(FfmpegLut3d& lut) {
    if (auto ok = lut.run(); !ok) {
        std::fprintf(stderr, "velisto_bench: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
}

double secondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fastest of `runs` alternating runs of each side, after one warm-up each.
std::pair<double, double> sideBySide(const std::function<void()>& ours, const std::function<void()>& theirs,
                                     int runs) {
    ours();
    theirs();
    double a = 1e30, b = 1e30;
    for (int i = 0; i < runs; ++i) {
        a = std::min(a, secondsOf(ours));
        b = std::min(b, secondsOf(theirs));
    }
    return {a, b};
}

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

int runComparisons() {
    RenderContext context;
    PixelBuffer ours = makeDestination();
    PixelBuffer theirs = makeDestination();

    auto ffmpeg = makeFfmpeg();
    const ImagePtr lut = lutRecipe();
    auto [lutOurs, lutTheirs] =
        sideBySide([&] { renderInto(context, lut, ours); }, [&] { runFfmpeg(*ffmpeg); }, 7);
    ffmpeg->copyResult(theirs);
    std::printf("compare lut3d: ratio %.3f maxdiff %.6f\n", lutOurs / lutTheirs,
                maxDifference16(ours, theirs));

    const ImagePtr chain = fusedChainRecipe();
    auto [chainOurs, memory] =
        sideBySide([&] { renderInto(context, chain, ours); }, [&] { memoryBaseline(theirs); }, 7);
    std::printf("compare fused-chain-vs-memory: ratio %.3f\n", chainOurs / memory);

    const ImagePtr blur = blurRecipe();
    auto [blurOurs, memory2] =
        sideBySide([&] { renderInto(context, blur, ours); }, [&] { memoryBaseline(theirs); }, 5);
    std::printf("compare gaussian-blur: ratio %.3f\n", blurOurs / memory2);
    std::fflush(stdout);

    compareRender48mpMemory(std::cout);
    reportImageFiles(std::cout);
    compareHugePngThumbnailMemory(std::cout);

    comparePipeline(std::cout);
    compareVideoExportHevc(std::cout);
    return 0;
}

void BM_LutEngine(benchmark::State& state) {
    RenderContext context;
    PixelBuffer out = makeDestination();
    const ImagePtr recipe = lutRecipe();
    for (auto _ : state)
        renderInto(context, recipe, out);
}
BENCHMARK(BM_LutEngine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LutFfmpeg(benchmark::State& state) {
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
    if (velisto::bench::isRender48mpChild(argc, argv))
        return velisto::bench::runRender48mpChild();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--compare") == 0) {
            const int rc = velisto::bench::runComparisons();
            std::error_code ignored;
            std::filesystem::remove(velisto::bench::cubeFile(), ignored);
            return rc;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(velisto::bench::cubeFile(), ignored);
    return 0;
}
