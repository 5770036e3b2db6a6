// The editor's measurements against the memory floor of their input:
//   compare histogram-hsl, compare scope-<mode>: one HSL count or one scope
//     picture of a 2160 x 1440 preview buffer / one parallel read and write
//     of that buffer, then the same through the engine ("engine-path");
//   compare smart-crop: one suggestion for the 4032 x 3024 picture / the
//     memory baseline of that picture.
// The video feed runs up to ten of these a second beside playback. Each
// line times its two sides in pairs (PairedTiming.h).

#include "BenchCases.h"
#include "PairedTiming.h"

#include "CoreFolder/Editor/FrameReduction.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/ScopeRender.h"
#include "CoreFolder/Editor/SmartCropEngine.h"
#include "CoreFolder/RenderController/EditorState.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace velisto::bench {

namespace {

constexpr int kPreviewWidth = 2160;
constexpr int kPreviewHeight = 1440;

std::shared_ptr<const PixelBuffer> previewBuffer() {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, kPreviewWidth, kPreviewHeight).value();
    for (int y = 0; y < kPreviewHeight; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < kPreviewWidth; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(x * 255 / kPreviewWidth);
            row[4 * x + 1] = static_cast<std::uint8_t>(y * 255 / kPreviewHeight);
            row[4 * x + 2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(buffer));
}

void copyRows(const PixelBuffer& source, PixelBuffer& destination) {
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * 4;
    tbb::parallel_for(tbb::blocked_range<int>(0, source.height(), 16), [&](const tbb::blocked_range<int>& r) {
        for (int y = r.begin(); y != r.end(); ++y)
            std::memcpy(destination.row<std::byte>(y), source.row<std::byte>(y), rowBytes);
    });
}

// The measurement raster of the preview buffer alone, at the scopes' size
// and at the histogram's (state.range(0)), on one thread: the part of each
// line above that the frame's vector kernels do.
void BM_FrameReduction(benchmark::State& state) {
    const auto buffer = previewBuffer();
    constexpr BufferImageOptions kFrame{.alphaPremultiplied = true, .opaque = true};
    const int maxSide = static_cast<int>(state.range(0));
    FrameReduction reduction(*buffer, kFrame, maxSide);
    for (auto _ : state) {
        for (int band = 0; band < reduction.bands(); ++band)
            reduction.reduceBand(band);
        benchmark::DoNotOptimize(reduction.raster());
    }
}
BENCHMARK(BM_FrameReduction)->Arg(ScopeRender::kMaxRasterSide)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

void compareMeasurements(std::ostream& out) {
    RenderContext context;
    const auto buffer = previewBuffer();
    PixelBuffer copy = PixelBuffer::make(PixelFormat::RGBA8, kPreviewWidth, kPreviewHeight).value();
    const auto memory = [&] { copyRows(*buffer, copy); };
    constexpr BufferImageOptions kFrame{.alphaPremultiplied = true, .opaque = true};
    const ImagePtr preview = Image::fromBuffer(buffer, kFrame);
    // The video feed reads its frames directly; the same count through the
    // engine (what a still costs) follows as "engine-path".
    const auto line = [&](std::string_view name, const std::function<void()>& direct,
                          const std::function<void()>& engine) {
        const PairedRatio ratio = pairedRatio(direct, memory);
        char extra[48];
        std::snprintf(extra, sizeof extra, " engine-path %.3f", pairedRatio(engine, memory).median);
        out << compareLine(name, ratio, extra) << std::endl;
    };

    if (isCompareLineSelected("histogram-hsl"))
        line(
            "histogram-hsl", [&] { measureFrameHSL(*buffer, kFrame); },
            [&] { measureHSL(preview, context); });
    for (HistogramViewMode mode : {HistogramViewMode::luma, HistogramViewMode::rgbWaveform,
                                   HistogramViewMode::parade, HistogramViewMode::vectorscope}) {
        const std::string name = "scope-" + std::string(rawValue(mode));
        if (isCompareLineSelected(name))
            line(
                name, [&] { ScopeRender::renderFrame(mode, *buffer, kFrame); },
                [&] { ScopeRender::render(mode, preview, context); });
    }

    if (!isCompareLineSelected("smart-crop"))
        return;
    const ImagePtr photo =
        Image::fromBuffer(sourcePicture(), BufferImageOptions{.alphaPremultiplied = true, .opaque = true});
    PixelBuffer destination = makeDestination();
    const PairedRatio crop =
        pairedRatio([&] { SmartCropEngine::cropRect(photo, SmartCropEngine::Options{}, 4.0 / 3, context); },
                    [&] { memoryBaseline(destination); });
    out << compareLine("smart-crop", crop) << std::endl;
}

} // namespace velisto::bench
