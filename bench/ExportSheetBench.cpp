// The video export sheet's own run against the ffmpeg command line.
//
// Ours: the editor's media view model holds a generated 10 s 1080p clip with
// a sound track, graded with the bench cube at full strength through its
// store and LUT store; the sheet (ExportVideoSheetModel) exports it with its
// defaults (original resolution, Medium = 16 Mbit/s; ProRes 422 in MOV) and
// the codec of the line. Theirs: ffmpeg decoding the same clip, lut3d with
// the same cube, the same encoder, preset, bit rate, bit depth and colour
// tags, and AAC sound.
//
//   compare export-<codec>-sheet: ratio <ours / ffmpeg> spread <min>-<max>
//     pairs <n> (velisto <s> s, ffmpeg <s> s)
//
// Runs are long, so a line times as few pairs as still say something: one
// pair when a run takes over 10 s, else three.

#include "BenchCases.h"
#include "BenchEditor.h"
#include "PairedTiming.h"
#include "PipelineBench.h"

#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"
#include "Platform/Media/AssetProbe.h"
#include "TuCommon/DefaultsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velisto::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ExportConfig::Codec;

constexpr double kLongRunSeconds = 10;
constexpr int kShortRunPairs = 3;

struct SheetCase {
    const char* line;
    Codec codec;
    ExportConfig::FileTypes fileType;
    // The ffmpeg side's video encoder arguments.
    const char* ffmpegVideo;
    const char* extension;
};

// The sheet's defaults per codec: original size, Medium (16 Mbit/s) for the
// bit-rate codecs at the encoder's "medium" speed, HEVC in Main 10, ProRes
// 422 in MOV; AAC sound and Rec. 709 tags throughout.
const SheetCase kCases[] = {
    {"export-hevc-sheet", Codec::hevc, ExportConfig::FileTypes::mp4,
     "-c:v libx265 -preset medium -b:v 16M -pix_fmt yuv420p10le -tag:v hvc1 -x265-params log-level=error",
     ".mp4"},
    {"export-h264-sheet", Codec::h264, ExportConfig::FileTypes::mp4,
     "-c:v libx264 -preset medium -b:v 16M -pix_fmt yuv420p", ".mp4"},
    {"export-prores-sheet", Codec::proRes422, ExportConfig::FileTypes::mov,
     "-c:v prores_ks -profile:v 2 -pix_fmt yuv422p10le", ".mov"},
};

struct Fixture {
    fs::path dir;
    fs::path clip;
};

// The clip, made once per bench run in a folder of its own.
const Fixture* fixture() {
    static const Fixture made = [] {
        Fixture f;
        f.dir = fs::temp_directory_path() / ("velisto-export-sheet-bench-" + std::to_string(::getpid()));
        fs::create_directories(f.dir);
        // The exports' temporary files go under the app's home: this run's own.
        setenv("VELISTO_HOME", (f.dir / "home").c_str(), 0);
        f.clip = f.dir / "source-1080p-10s-sound.mp4";
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 "
                                    "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 "
                                    "-ac 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
                                    "-c:a aac -b:a 128k -shortest '" +
                                    f.clip.string() + "'";
        if (std::system(command.c_str()) != 0) {
            std::cerr << "velisto_bench: could not generate the export sheet clip\n";
            f.clip.clear();
        }
        return f;
    }();
    return made.clip.empty() ? nullptr : &made;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One run of the sheet, from the Export tap until the sheet shows the
// result; the file is deleted when the sheet closes. Negative on failure.
double runSheet(BenchEditor& graded, const SheetCase& c) {
    DefaultsStore defaults{fs::path{}};
    ExportVideoSheetModel::Dependencies dependencies;
    dependencies.engine.userDefaults = &defaults;
    dependencies.engine.dispatcher = &graded.dispatcher();
    dependencies.engine.keepAwake = [] { return std::shared_ptr<void>(); };
    dependencies.shareExport = [](const fs::path&) {};
    ExportVideoSheetModel sheet(graded.editor(), std::move(dependencies));
    sheet.appear();
    sheet.showSettings();
    VideoExportSettings settings;
    settings.codec = c.codec;
    settings.fileType = c.fileType;
    sheet.engine().setExportSettings(settings);

    const auto start = Clock::now();
    sheet.startVideoExport();
    const bool ended = runUntil([&] { return !sheet.engine().isRunning(); }, std::chrono::minutes(10));
    const double seconds = secondsSince(start);
    if (!ended || sheet.showError() || sheet.engine().exportedURLs().empty()) {
        std::cerr << "velisto_bench: " << c.line
                  << ": the sheet's export failed: " << sheet.errorMessage().toStdString() << '\n';
        return -1;
    }
    // A file without its sound or its pictures would time less work than ffmpeg's.
    const auto written = probeAsset(sheet.engine().exportedURLs().front());
    const bool complete = written && written->hasVideo() && !written->audioTracks.empty();
    if (!complete)
        std::cerr << "velisto_bench: " << c.line << ": the sheet's file lacks its video or sound\n";
    sheet.close();
    sheet.engine().removeTemporaryExports();
    return complete ? seconds : -1;
}

double runFfmpeg(const Fixture& f, const SheetCase& c) {
    const fs::path output = f.dir / (std::string("ffmpeg") + c.extension);
    const std::string command = "ffmpeg -v error -y -i '" + f.clip.string() + "' -vf \"lut3d=file='" +
                                cubeFile().string() + "'\" " + c.ffmpegVideo +
                                " -colorspace bt709 -color_primaries bt709 -color_trc bt709"
                                " -c:a aac '" +
                                output.string() + "'";
    const auto start = Clock::now();
    const int rc = std::system(command.c_str());
    const double seconds = secondsSince(start);
    std::error_code ignored;
    fs::remove(output, ignored);
    if (rc != 0) {
        std::cerr << "velisto_bench: " << c.line << ": ffmpeg failed\n";
        return -1;
    }
    return seconds;
}

void compareSheet(std::ostream& out, const Fixture& f, BenchEditor& graded, const SheetCase& c) {
    std::vector<double> ours, theirs, ratios;
    for (int pair = 0; pair < kShortRunPairs; ++pair) {
        const double a = runSheet(graded, c);
        const double b = runFfmpeg(f, c);
        if (a <= 0 || b <= 0)
            return;
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
        if (std::max(a, b) > kLongRunSeconds)
            break;
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const PairedRatio ratio{medianOf(ratios), *low, *high, medianOf(ours), medianOf(theirs)};
    char extra[128];
    std::snprintf(extra, sizeof extra, " pairs %zu (velisto %.2f s, ffmpeg %.2f s)", ratios.size(),
                  ratio.oursSeconds, ratio.theirsSeconds);
    out << compareLine(c.line, ratio, extra) << std::endl;
}

} // namespace

void compareExportSheets(std::ostream& out) {
    if (std::none_of(std::begin(kCases), std::end(kCases),
                     [](const SheetCase& c) { return isCompareLineSelected(c.line); }))
        return;
    const auto app = ensureApplication();
    const Fixture* f = fixture();
    if (!f)
        return;
    {
        // The editor over the clip, graded with the cube, ready to export.
        BenchEditor graded(f->clip, BenchEditor::MediaType::video);
        if (graded.ok()) {
            writeBenchLut(*graded.editor()->renderController().filters(), cubeFile());
            graded.editor()->applyEdits();
            for (const SheetCase& c : kCases)
                if (isCompareLineSelected(c.line))
                    compareSheet(out, *f, graded, c);
        }
    }
    std::error_code ignored;
    fs::remove_all(f->dir, ignored);
}

} // namespace velisto::bench
