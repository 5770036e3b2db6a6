// Video export: decode -> 3D LUT grade (the bench cube, through the image
// engine) -> HEVC encode through ExportSession,
// side by side with the ffmpeg command doing decode -> lut3d -> libx265 with
// the same preset, bit rate and encoder thread pool, on a synthetic 1080p,
// 10-second clip. compareVideoExportHevc() prints the ratio (ours / ffmpeg) as
// the "compare video-export-hevc" line; the benchmark times our side alone.

#include "BenchCases.h"
#include "PairedTiming.h"

#include "Platform/Media/ExportSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace velisto::bench {

namespace {

constexpr const char* kPreset = "veryfast";
constexpr const char* kBitRate = "8M";
constexpr std::int64_t kBitRateValue = 8'000'000;

// One frame graded with the bench cube through the engine, in the frame's
// own encoding (as ffmpeg's lut3d works on the decoded values).
Expected<PixelBuffer> gradeFrame(RenderContext& context, const PixelBuffer& frame) {
    auto source = std::make_shared<const PixelBuffer>(frame.clone());
    const ImagePtr graded = withLut(Image::fromBuffer(source), frame.colorSpace());
    return context.render(graded, graded->extent(), frame.format(), frame.colorSpace());
}

struct Fixture {
    std::filesystem::path dir;
    std::filesystem::path source;
    std::filesystem::path cube;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture made;
        made.dir = std::filesystem::temp_directory_path() / "velisto-media-bench";
        std::filesystem::create_directories(made.dir);
        made.source = made.dir / "source-1080p-10s.mp4";
        made.cube = cubeFile();
        if (!std::filesystem::exists(made.source)) {
            const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 "
                                        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p '" +
                                        made.source.string() + "'";
            if (std::system(command.c_str()) != 0)
                std::cerr << "could not generate the benchmark clip\n";
        }
        return made;
    }();
    return f;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double runExportSession(const Fixture& f) {
    ExportSettings settings;
    settings.codec = VideoCodec::HEVC;
    settings.container = ContainerFormat::MP4;
    settings.bitRate = kBitRateValue;
    settings.encoderPreset = kPreset;
    settings.frameFormat = PixelFormat::RGBA8;
    settings.audio = AudioMode::None;
    ExportSession session(f.source, f.dir / "velisto.mp4", settings);
    RenderContext context;
    // The context renders from several threads at once, so frames are graded side by side.
    session.setFrameHook(
        [&](const PixelBuffer& frame, double) -> Expected<PixelBuffer> { return gradeFrame(context, frame); },
        FrameHookThreading::concurrent);
    const auto start = std::chrono::steady_clock::now();
    if (auto rc = session.run(); !rc)
        std::cerr << "export failed: " << rc.error().description << " / " << rc.error().detail << "\n";
    return secondsSince(start);
}

double runFfmpeg(const Fixture& f) {
    const std::string command = "ffmpeg -v error -y -i '" + f.source.string() + "' -vf \"lut3d=file='" +
                                f.cube.string() + "'\" -an -c:v libx265 -preset " + kPreset + " -b:v " +
                                kBitRate + " -x265-params log-level=error '" +
                                (f.dir / "ffmpeg.mp4").string() + "'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::cerr << "ffmpeg failed\n";
    return secondsSince(start);
}

void BM_VideoExportHevc(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state)
        state.SetIterationTime(runExportSession(f));
}
BENCHMARK(BM_VideoExportHevc)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// Interleaved runs of both sides; prints "compare video-export-hevc: ratio
// <r> spread ..." and returns the median ratio (<= 1.0: at least as fast as
// ffmpeg).
double compareVideoExportHevc(std::ostream& out) {
    const Fixture& f = fixture();
    // Each run takes seconds: the fewest pairs that still give a median and a spread.
    const PairedRatio ratio = pairedRatio([&] { runExportSession(f); }, [&] { runFfmpeg(f); }, 7);
    char extra[96];
    std::snprintf(extra, sizeof extra, " (velisto %.2f s, ffmpeg %.2f s)", ratio.oursSeconds,
                  ratio.theirsSeconds);
    out << compareLine("video-export-hevc", ratio, extra) << '\n';
    return ratio.median;
}

} // namespace velisto::bench
