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
// The clip is tagged BT.709, as a camera's is, and ffmpeg's conversion after
// lut3d is told the BT.709 matrix: ffmpeg decodes an untagged clip as BT.601
// where the app takes HD video as BT.709, and converts for the encoder with
// BT.601 whatever the output's tags say. Either way it would encode other
// pictures than the app's, and an encoder's time depends on the picture.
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

#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/AssetProbe.h"
#include "TuCommon/DefaultsStore.h"
#include "tests/support/TestIccProfiles.h"

#include <OpenImageIO/imageio.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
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
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 "
            "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 "
            "-ac 2 -vf scale=out_color_matrix=bt709:out_range=tv -c:v libx264 -preset ultrafast "
            "-pix_fmt yuv420p -colorspace bt709 -color_primaries bt709 -color_trc bt709 "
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

// The seconds a reference command line takes; its output file is deleted.
// Negative when it fails.
double timedCommand(const std::string& command, const fs::path& output, const char* line) {
    const auto start = Clock::now();
    const int rc = std::system(command.c_str());
    const double seconds = secondsSince(start);
    std::error_code ignored;
    fs::remove(output, ignored);
    if (rc != 0) {
        std::cerr << "velisto_bench: " << line << ": the reference command failed: " << command << '\n';
        return -1;
    }
    return seconds;
}

double runFfmpeg(const Fixture& f, const SheetCase& c) {
    const fs::path output = f.dir / (std::string("ffmpeg") + c.extension);
    const std::string command = "ffmpeg -v error -y -i '" + f.clip.string() + "' -vf \"lut3d=file='" +
                                cubeFile().string() + "',scale=out_color_matrix=bt709:out_range=tv\" " +
                                c.ffmpegVideo +
                                " -colorspace bt709 -color_primaries bt709 -color_trc bt709"
                                " -c:a aac '" +
                                output.string() + "'";
    return timedCommand(command, output, c.line);
}

// Times pairs of runs (ours, then theirs; negative: failed, the line is
// dropped) and prints the line.
void comparePairs(std::ostream& out, const char* line, const std::function<double()>& ours,
                  const std::function<double()>& theirs) {
    std::vector<double> oursSeconds, theirsSeconds, ratios;
    for (int pair = 0; pair < kShortRunPairs; ++pair) {
        const double a = ours();
        const double b = theirs();
        if (a <= 0 || b <= 0)
            return;
        oursSeconds.push_back(a);
        theirsSeconds.push_back(b);
        ratios.push_back(a / b);
        if (std::max(a, b) > kLongRunSeconds)
            break;
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const PairedRatio ratio{medianOf(ratios), *low, *high, medianOf(oursSeconds), medianOf(theirsSeconds)};
    char extra[128];
    std::snprintf(extra, sizeof extra, " pairs %zu (velisto %.2f s, %s %.2f s)", ratios.size(),
                  ratio.oursSeconds, std::strncmp(line, "export-heic", 11) == 0 ? "heif-enc" : "ffmpeg",
                  ratio.theirsSeconds);
    out << compareLine(line, ratio, extra) << std::endl;
}

// ---- export-heic-4k --------------------------------------------------------
//
// Ours: the photo export sheet (ExportImageSheetModel) over the editor open
// on a 3840 x 2160 PNG graded with the bench cube, with its defaults (HEIC,
// quality 100 %, 8 bits): from the Export tap until the sheet shows the
// share page (load, grade, encode, write, read back the thumbnail).
// Theirs: heif-enc at the same quality on the same PNG, ungraded.
//
//   compare export-heic-4k: ratio <ours / heif-enc> spread <min>-<max> pairs <n> (...)
//
// export-heic-4k-adobe is the same with the picture saved in Adobe RGB (its
// colours converted by LittleCMS, the profile embedded), as a camera's: the
// app opens it in Rec. 2020 and writes the HEIC in the smallest space that
// holds the graded pixels. Its ratio over export-heic-4k's is the cost of
// such a source.

constexpr const char* kHeicLine = "export-heic-4k";
constexpr const char* kAdobeHeicLine = "export-heic-4k-adobe";
constexpr int kHeicWidth = 3840;
constexpr int kHeicHeight = 2160;

// The picture's colours in Adobe RGB, as an 8-bit PNG with the profile.
bool writeAdobeRgbPng(const PixelBuffer& picture, const fs::path& file) {
    const test::IccProfile adobe = test::adobeRgbProfile();
    const test::IccProfile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform =
        cmsCreateTransform(srgb.get(), TYPE_RGBA_16, adobe.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                           cmsFLAGS_BLACKPOINTCOMPENSATION);
    if (!transform)
        return false;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(kHeicWidth) * kHeicHeight * 3);
    for (int y = 0; y < kHeicHeight; ++y)
        cmsDoTransform(transform, picture.row<std::uint16_t>(y),
                       samples.data() + static_cast<std::size_t>(y) * kHeicWidth * 3, kHeicWidth);
    cmsDeleteTransform(transform);
    const std::vector<std::uint8_t> profile = test::iccBytes(adobe.get());
    auto out = OIIO::ImageOutput::create("png");
    OIIO::ImageSpec spec(kHeicWidth, kHeicHeight, 3, OIIO::TypeDesc::UINT8);
    spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile.size())),
                   profile.data());
    return out && out->open(file.string(), spec) && out->write_image(OIIO::TypeDesc::UINT8, samples.data()) &&
           out->close();
}

// The bench picture's top-left 3840 x 2160 as an 8-bit PNG, in sRGB or in
// Adobe RGB.
bool writeHeicPicture(const fs::path& file, bool adobeRgb) {
    const PixelBuffer& source = *sourcePicture();
    auto picture = PixelBuffer::make(source.format(), kHeicWidth, kHeicHeight, source.colorSpace());
    if (!picture)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(kHeicWidth) * 4 * sizeof(std::uint16_t);
    for (int y = 0; y < kHeicHeight; ++y)
        std::memcpy(picture->row<std::uint16_t>(y), source.row<std::uint16_t>(y), rowBytes);
    if (adobeRgb)
        return writeAdobeRgbPng(*picture, file);
    ImageWriteOptions options;
    options.format = ImageFileFormat::PNG;
    options.bitsPerComponent = 8;
    return static_cast<bool>(writeImage(*picture, file, options));
}

double runPhotoSheet(BenchEditor& graded, const char* line) {
    DefaultsStore defaults{fs::path{}};
    ExportImageSheetModel::Dependencies dependencies;
    dependencies.engine.userDefaults = &defaults;
    dependencies.engine.dispatcher = &graded.dispatcher();
    dependencies.shareExport = [](const fs::path&) {};
    ExportImageSheetModel sheet(graded.editor(), std::move(dependencies));
    sheet.appear();
    const ImageExportConfiguration configuration = sheet.engine().exportConfiguration();
    if (configuration.format != ImageExportFormat::heic) {
        std::cerr << "velisto_bench: " << line << ": the sheet's default format is not HEIC\n";
        return -1;
    }
    const auto start = Clock::now();
    sheet.startExport();
    const bool ended =
        runUntil([&] { return sheet.state() != QStringLiteral("loading"); }, std::chrono::minutes(5));
    const double seconds = secondsSince(start);
    const bool written =
        ended && sheet.state() == QStringLiteral("exported") && !sheet.engine().exportedImages().empty();
    if (!written)
        std::cerr << "velisto_bench: " << line << ": the sheet's export failed\n";
    sheet.close();
    return written ? seconds : -1;
}

double runHeifEnc(const fs::path& picture, double quality, const char* line) {
    const fs::path output = picture.parent_path() / "heif-enc.heic";
    const std::string command = "heif-enc -q " + std::to_string(std::lround(quality * 100)) + " -o '" +
                                output.string() + "' '" + picture.string() + "' > /dev/null";
    return timedCommand(command, output, line);
}

void compareHeicExport(std::ostream& out, const char* line, bool adobeRgb) {
    if (std::system("command -v heif-enc > /dev/null 2>&1") != 0) {
        out << "info " << line
            << ": skipped: heif-enc is missing (Debian package libheif-examples; scripts/setup installs it)"
            << std::endl;
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("velisto-heic-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The exports' files go under the app's home: this run's own, unless one is set.
    const bool ownHome = std::getenv("VELISTO_HOME") == nullptr;
    if (ownHome)
        setenv("VELISTO_HOME", (dir / "home").c_str(), 1);
    const fs::path picture = dir / "picture-3840x2160.png";
    if (!writeHeicPicture(picture, adobeRgb)) {
        std::cerr << "velisto_bench: " << line << ": could not write the picture\n";
    } else {
        BenchEditor graded(picture, BenchEditor::MediaType::photo);
        if (graded.ok()) {
            writeBenchLut(*graded.editor()->renderController().filters(), cubeFile());
            graded.editor()->applyEdits();
            const double quality = ImageExportConfiguration{}.quality;
            comparePairs(
                out, line, [&] { return runPhotoSheet(graded, line); },
                [&] { return runHeifEnc(picture, quality, line); });
        }
    }
    if (ownHome)
        unsetenv("VELISTO_HOME");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace

void compareExportSheets(std::ostream& out) {
    const bool videos = std::any_of(std::begin(kCases), std::end(kCases),
                                    [](const SheetCase& c) { return isCompareLineSelected(c.line); });
    if (!videos && !isCompareLineSelected(kHeicLine) && !isCompareLineSelected(kAdobeHeicLine))
        return;
    const auto app = ensureApplication();
    if (isCompareLineSelected(kHeicLine))
        compareHeicExport(out, kHeicLine, false);
    if (isCompareLineSelected(kAdobeHeicLine))
        compareHeicExport(out, kAdobeHeicLine, true);
    if (!videos)
        return;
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
                    comparePairs(
                        out, c.line, [&] { return runSheet(graded, c); }, [&] { return runFfmpeg(*f, c); });
        }
    }
    std::error_code ignored;
    fs::remove_all(f->dir, ignored);
}

} // namespace velisto::bench
