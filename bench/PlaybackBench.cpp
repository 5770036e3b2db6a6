// Editor playback: decoding a generated 1080p 30 fps clip and grading every
// frame with the pipeline's typical grade at the size the editor composes its
// preview at (the composition plan for the app's default window), as the
// player and the editor's composition hook do: frames decoded at the plan's
// frame size, graded, rendered at its output size. Side by side with the
// ffmpeg command decoding and scaling the same clip to RGBA of that size
// alone. comparePlaybackPreview() prints
//   compare playback-preview: ratio <ours / ffmpeg> (... ms a frame against a 33.3 ms frame ...)
// The target is a frame graded in at most half its duration.

#include "BenchCases.h"
#include "PipelineBench.h"

#include "CoreFolder/Editor/VideoCompositionPlan.h"
#include "Platform/Media/Player.h"
#include "Platform/Media/VideoFrameReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

// The editor's preview plan for the clip: smooth playback on (its default)
// in the app's default window, 390 x 844 points at one pixel a point, the
// largest area the preview is shown in.
CompositionSizes previewPlan() {
    constexpr PixelSize kAppWindowPixels{390, 844};
    const bool fullResolution = rendersFullResolution(CompositionQuality::preview, true);
    return compositionSizes({1920, 1080}, fullResolution, payload::Crop{}, kAppWindowPixels);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Decodes and grades every frame; returns the seconds taken and the frame count.
std::pair<double, int> decodeAndGrade() {
    const CompositionSizes plan = previewPlan();
    const PlayerOptions player; // the editor's player, its box set to the plan's frame size
    VideoReaderOptions options;
    options.format = player.frameFormat;
    options.orientation = FrameOrientation::Upright;
    options.maximumWidth = decodeBox(plan.frame).width;
    options.maximumHeight = decodeBox(plan.frame).height;
    options.threadCount = player.threadCount;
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
        const Rect output{0, 0, std::round(plan.render.width), std::round(plan.render.height)};
        auto graded = context.render(recipe, output, PixelFormat::RGBA8, ColorSpaceId::SRGB);
        if (!graded) {
            std::cerr << "velisto_bench: grading failed: " << graded.error().detail << "\n";
            std::exit(1);
        }
        ++frames;
    }
    return {secondsSince(start), frames};
}

double ffmpegDecodeAndScale() {
    const PixelSize size = previewPlan().frame;
    const std::string command = "ffmpeg -v error -threads " + std::to_string(PlayerOptions{}.threadCount) +
                                " -i '" + playbackClip().string() +
                                "' -vf scale=" + std::to_string(size.width) + ":" +
                                std::to_string(size.height) + ",format=rgba -f null -";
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
    const PixelSize size = previewPlan().frame;
    char line[260];
    std::snprintf(
        line, sizeof line,
        "compare playback-preview: ratio %.3f (velisto %.2f s, ffmpeg %.2f s at %d x %d; %.1f ms a frame "
        "against a %.1f ms frame: %.2f of it, target at most 0.5)",
        ratio, ours, ffmpeg, size.width, size.height, perFrameMs, frameMs, perFrameMs / frameMs);
    out << line << '\n';
    return ratio;
}

} // namespace velisto::bench
