// Editor playback: decoding a generated 1080p 30 fps clip and grading every
// frame with the pipeline's typical grade at the composition's preview size
// (1080p stays 1920 x 1080), as the player and the editor's composition hook
// do, side by side with the ffmpeg command decoding and scaling the same
// clip to RGBA alone. comparePlaybackPreview() prints
//   compare playback-preview: ratio <ours / ffmpeg> (... ms a frame against a 33.3 ms frame ...)
// The target is a frame graded in at most half its duration.

#include "BenchCases.h"
#include "PipelineBench.h"

#include "Platform/Media/VideoFrameReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace velisto::bench {

namespace {

constexpr int kFps = 30;
constexpr int kSeconds = 2;

const std::filesystem::path& playbackClip() {
    static const std::filesystem::path clip = [] {
        const auto dir = std::filesystem::temp_directory_path() / "velisto-media-bench";
        std::filesystem::create_directories(dir);
        const auto path = dir / "playback-1080p-2s.mp4";
        if (!std::filesystem::exists(path)) {
            const std::string command =
                "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=" + std::to_string(kFps) +
                ":d=" + std::to_string(kSeconds) + " -c:v libx264 -preset ultrafast -pix_fmt yuv420p '" +
                path.string() + "'";
            if (std::system(command.c_str()) != 0)
                std::cerr << "could not generate the playback clip\n";
        }
        return path;
    }();
    return clip;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Decodes and grades every frame; returns the seconds taken and the frame count.
std::pair<double, int> decodeAndGrade() {
    VideoReaderOptions options;
    options.format = PixelFormat::RGBA8;
    options.orientation = FrameOrientation::Upright;
    options.maximumWidth = 1920; // the preview composition's cap
    options.maximumHeight = 1920;
    options.threadCount = 2; // the player's decoder threads
    auto reader = VideoFrameReader::open(playbackClip(), options);
    if (!reader) {
        std::cerr << "velisto_bench: " << reader.error().detail << "\n";
        std::exit(1);
    }
    RenderContext context;
    RenderPipeline pipeline("bench-playback", benchLutResolver());
    const auto grade = benchTypicalGrade();
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        auto frame = reader->readFrame();
        if (!frame || !*frame)
            break;
        auto source = std::make_shared<const PixelBuffer>(std::move((*frame)->buffer));
        const ImagePtr recipe = pipeline.render(*grade, ImageModel::make(Image::fromBuffer(source)));
        auto graded = context.render(recipe, recipe->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB);
        if (!graded) {
            std::cerr << "velisto_bench: grading failed: " << graded.error().detail << "\n";
            std::exit(1);
        }
        ++frames;
    }
    return {secondsSince(start), frames};
}

double ffmpegDecodeAndScale() {
    const std::string command = "ffmpeg -v error -threads 2 -i '" + playbackClip().string() +
                                "' -vf scale=1920:1080,format=rgba -f null -";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::cerr << "ffmpeg failed\n";
    return secondsSince(start);
}

void BM_PlaybackPreview(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(decodeAndGrade().first);
}
BENCHMARK(BM_PlaybackPreview)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

double comparePlaybackPreview(std::ostream& out) {
    const double ffmpeg = ffmpegDecodeAndScale();
    const auto [ours, frames] = decodeAndGrade();
    const double ratio = ffmpeg > 0 ? ours / ffmpeg : 0;
    const double perFrameMs = frames > 0 ? 1000 * ours / frames : 0;
    const double frameMs = 1000.0 / kFps;
    char line[240];
    std::snprintf(
        line, sizeof line,
        "compare playback-preview: ratio %.3f (velisto %.2f s, ffmpeg %.2f s; %.1f ms a frame against "
        "a %.1f ms frame: %.2f of it, target at most 0.5)",
        ratio, ours, ffmpeg, perFrameMs, frameMs, perFrameMs / frameMs);
    out << line << '\n';
    return ratio;
}

} // namespace velisto::bench
