// Video export: decode -> 3D LUT grade -> HEVC encode through ExportSession,
// side by side with the ffmpeg command doing decode -> lut3d -> libx265 with
// the same preset, bit rate and encoder thread pool, on a synthetic 1080p,
// 10-second clip. compareVideoExportHevc() prints the ratio (ours / ffmpeg) as
// the "compare video-export-hevc" line; the benchmark times our side alone.

#include "Platform/Media/ExportSession.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace velisto::bench {

namespace {

constexpr int kLutSize = 33;
constexpr const char* kPreset = "veryfast";
constexpr const char* kBitRate = "8M";
constexpr std::int64_t kBitRateValue = 8'000'000;
constexpr int kEncodeThreads = 4;

// A warm, slightly crushed look: enough work per entry to be a real cube.
std::array<float, 3> look(float r, float g, float b) {
    const auto curve = [](float v) {
        return std::clamp(v * v * (3.0f - 2.0f * v) * 0.9f + 0.05f, 0.0f, 1.0f);
    };
    return {curve(std::min(1.0f, r * 1.08f)), curve(g), curve(b * 0.9f)};
}

struct Lut {
    std::vector<float> table; // r fastest, as in .cube files
};

Lut makeLut() {
    Lut lut;
    lut.table.reserve(kLutSize * kLutSize * kLutSize * 3);
    for (int b = 0; b < kLutSize; ++b)
        for (int g = 0; g < kLutSize; ++g)
            for (int r = 0; r < kLutSize; ++r) {
                const float n = kLutSize - 1;
                auto rgb = look(r / n, g / n, b / n);
                lut.table.insert(lut.table.end(), rgb.begin(), rgb.end());
            }
    return lut;
}

void writeCube(const Lut& lut, const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "LUT_3D_SIZE " << kLutSize << "\n";
    for (std::size_t i = 0; i < lut.table.size(); i += 3)
        out << lut.table[i] << ' ' << lut.table[i + 1] << ' ' << lut.table[i + 2] << '\n';
}

// Trilinear lookup of an RGBA8 frame, rows in parallel.
PixelBuffer applyLut(const Lut& lut, const PixelBuffer& frame) {
    PixelBuffer out = frame.clone();
    const float scale = (kLutSize - 1) / 255.0f;
    const auto at = [&](int r, int g, int b) { return &lut.table[3 * ((b * kLutSize + g) * kLutSize + r)]; };
    tbb::parallel_for(0, out.height(), [&](int y) {
        auto* row = out.row<std::uint8_t>(y);
        for (int x = 0; x < out.width(); ++x) {
            std::uint8_t* p = row + 4 * x;
            const float fr = p[0] * scale, fg = p[1] * scale, fb = p[2] * scale;
            const int r0 = std::min(static_cast<int>(fr), kLutSize - 2);
            const int g0 = std::min(static_cast<int>(fg), kLutSize - 2);
            const int b0 = std::min(static_cast<int>(fb), kLutSize - 2);
            const float dr = fr - r0, dg = fg - g0, db = fb - b0;
            for (int c = 0; c < 3; ++c) {
                const float c00 = at(r0, g0, b0)[c] * (1 - dr) + at(r0 + 1, g0, b0)[c] * dr;
                const float c10 = at(r0, g0 + 1, b0)[c] * (1 - dr) + at(r0 + 1, g0 + 1, b0)[c] * dr;
                const float c01 = at(r0, g0, b0 + 1)[c] * (1 - dr) + at(r0 + 1, g0, b0 + 1)[c] * dr;
                const float c11 = at(r0, g0 + 1, b0 + 1)[c] * (1 - dr) + at(r0 + 1, g0 + 1, b0 + 1)[c] * dr;
                const float v = (c00 * (1 - dg) + c10 * dg) * (1 - db) + (c01 * (1 - dg) + c11 * dg) * db;
                p[c] = static_cast<std::uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
            }
        }
    });
    return out;
}

struct Fixture {
    std::filesystem::path dir;
    std::filesystem::path source;
    std::filesystem::path cube;
    Lut lut;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture made;
        made.dir = std::filesystem::temp_directory_path() / "velisto-media-bench";
        std::filesystem::create_directories(made.dir);
        made.source = made.dir / "source-1080p-10s.mp4";
        made.cube = made.dir / "look.cube";
        made.lut = makeLut();
        writeCube(made.lut, made.cube);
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
    settings.encodeThreads = kEncodeThreads;
    settings.frameFormat = PixelFormat::RGBA8;
    settings.audio = AudioMode::None;
    ExportSession session(f.source, f.dir / "velisto.mp4", settings);
    session.setFrameHook(
        [&](const PixelBuffer& frame, double) -> Expected<PixelBuffer> { return applyLut(f.lut, frame); });
    const auto start = std::chrono::steady_clock::now();
    if (auto rc = session.run(); !rc)
        std::cerr << "export failed: " << rc.error().description << " / " << rc.error().detail << "\n";
    return secondsSince(start);
}

double runFfmpeg(const Fixture& f) {
    const std::string command = "ffmpeg -v error -y -i '" + f.source.string() + "' -vf \"lut3d=file='" +
                                f.cube.string() + "'\" -an -c:v libx265 -preset " + kPreset + " -b:v " +
                                kBitRate +
                                " -x265-params log-level=error:pools=" + std::to_string(kEncodeThreads) +
                                " '" + (f.dir / "ffmpeg.mp4").string() + "'";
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

// One side-by-side run; prints "compare video-export-hevc: ratio <r> ..." and
// returns the ratio (<= 1.0: at least as fast as ffmpeg).
double compareVideoExportHevc(std::ostream& out) {
    const Fixture& f = fixture();
    const double ffmpeg = runFfmpeg(f);
    const double ours = runExportSession(f);
    const double ratio = ffmpeg > 0 ? ours / ffmpeg : 0;
    char line[160];
    std::snprintf(line, sizeof line, "compare video-export-hevc: ratio %.3f (velisto %.2f s, ffmpeg %.2f s)",
                  ratio, ours, ffmpeg);
    out << line << '\n';
    return ratio;
}

} // namespace velisto::bench
