// JPEG and HEIC encode and decode of the benchmark picture (4032 x 3024)
// through ImageIO: Google Benchmark cases, and reportImageFiles() for the
// --compare report (times only: there is no second implementation to
// compare with in-process). "jpg-adobe" is the same JPEG with an Adobe RGB
// profile, written by another app: its decode is converted into Rec. 2020
// by LittleCMS.

#include "BenchCases.h"
#include "PairedTiming.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "tests/support/TestIccProfiles.h"

#include <OpenImageIO/imageio.h>
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace velisto::bench {

namespace {

// One kind of file to measure. `name` goes into error messages, `label` into the report line, and
// `extension` is the whole tail of the file name, so "_adobe.jpg" keeps that file apart from the
// plain JPEG.
struct FileCase {
    const char* name;
    ImageFileFormat format;
    const char* extension;
    const char* label;
    bool adobeRgb = false;
};

constexpr FileCase kJpeg{"JPEG", ImageFileFormat::JPEG, ".jpg", "jpg"};
constexpr FileCase kHeic{"HEIC", ImageFileFormat::HEIC, ".heic", "heic"};
constexpr FileCase kAdobeJpeg{"Adobe RGB JPEG", ImageFileFormat::JPEG, "_adobe.jpg", "jpg-adobe", true};

// encode() and decode() find the same file by building this path alike. The process id keeps two
// running benchmarks apart: process 1234 gets velisto_bench_1234.jpg and
// velisto_bench_1234_adobe.jpg.
std::filesystem::path filePath(const FileCase& c) {
    return std::filesystem::temp_directory_path() /
           ("velisto_bench_" + std::to_string(::getpid()) + c.extension);
}

// The picture's samples as they are, tagged Adobe RGB by OpenImageIO's writer.
void encodeAdobe(const FileCase& c) {
    // Static, so that repeated encodes build the profile once.
    static const std::vector<std::uint8_t> profile = test::adobeRgbIccBytes();
    const PixelBuffer& pixels = *sourcePicture();
    auto out = OIIO::ImageOutput::create("jpeg");
    OIIO::ImageSpec spec(pixels.width(), pixels.height(), 3, OIIO::TypeDesc::UINT8);
    spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile.size())),
                   profile.data());
    spec.attribute("CompressionQuality", 90);
    // The spec asks for three channels while the pixel stride is 8 bytes, four 16-bit samples, so
    // the fourth sample is stepped over. OpenImageIO converts the 16-bit input to the spec's 8
    // bits. The chain stops at the first failure, and close() is part of it because an encoder may
    // finish its output there.
    if (!out || !out->open(filePath(c).string(), spec) ||
        !out->write_image(OIIO::TypeDesc::UINT16, pixels.data(), 8,
                          static_cast<OIIO::stride_t>(pixels.rowBytes())) ||
        !out->close()) {
        std::fprintf(stderr, "velisto_bench: %s encode failed\n", c.name);
        std::exit(1);
    }
}

// Writes the case's file, the one decode() reads. Quality is 0.9 here and 90 in encodeAdobe(). A
// failure ends the process, so no time is reported for a file that was not written.
void encode(const FileCase& c) {
    if (c.adobeRgb)
        return encodeAdobe(c);
    ImageWriteOptions options;
    options.format = c.format;
    options.quality = 0.9;
    if (auto ok = writeImage(*sourcePicture(), filePath(c), options); !ok) {
        std::fprintf(stderr, "velisto_bench: %s encode failed: %s\n", c.name, ok.error().detail.c_str());
        std::exit(1);
    }
}

// Needs the file from an earlier encode() of the same case. Opening the file is part of the
// measured work.
void decode(const FileCase& c) {
    auto source = ImageSource::open(filePath(c));
    if (!source) {
        std::fprintf(stderr, "velisto_bench: %s open failed: %s\n", c.name, source.error().detail.c_str());
        std::exit(1);
    }
    auto pixels = source->decode();
    if (!pixels) {
        std::fprintf(stderr, "velisto_bench: %s decode failed: %s\n", c.name, pixels.error().detail.c_str());
        std::exit(1);
    }
    // Uses the result, so the compiler cannot drop the decode as unused.
    benchmark::DoNotOptimize(pixels->data());
}

// Takes the minimum, not the mean, because interruptions by other work only add time. The first
// run replaces the 1e30 start value; with `runs` at 0 that value would come back.
double fastest(void (*fn)(const FileCase&), const FileCase& c, int runs) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn(c);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ImageEncode(benchmark::State& state, FileCase c) {
    // Called ahead of the loop so that any first-use cost of the picture stays out of the timed
    // passes.
    sourcePicture();
    for (auto _ : state)
        encode(c);
    // With an error_code the filesystem calls report failure through it instead of throwing. The
    // size is read before the file is removed.
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(filePath(c), ignored));
    std::filesystem::remove(filePath(c), ignored);
}

void BM_ImageDecode(benchmark::State& state, FileCase c) {
    // One untimed encode supplies the file for all the decode passes.
    encode(c);
    for (auto _ : state)
        decode(c);
    std::error_code ignored;
    std::filesystem::remove(filePath(c), ignored);
}

// Real time, because the default CPU time covers the calling thread and would miss work done on
// others.
BENCHMARK_CAPTURE(BM_ImageEncode, Jpeg, kJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageDecode, Jpeg, kJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageEncode, Heic, kHeic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageDecode, Heic, kHeic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageDecode, AdobeRgbJpeg, kAdobeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Writes one line per case. The encode has to be timed first, since it leaves the file that the
// decode reads; each figure is the better of two runs.
void reportImageFiles(std::ostream& out) {
    char line[256];
    for (const FileCase* c : {&kJpeg, &kHeic, &kAdobeJpeg}) {
        const double encodeSeconds = fastest(encode, *c, 2);
        const double decodeSeconds = fastest(decode, *c, 2);
        std::error_code ignored;
        // Taken before the removal below, and divided by 1e6 for the report, so the MB here are
        // decimal.
        const auto bytes = std::filesystem::file_size(filePath(*c), ignored);
        std::filesystem::remove(filePath(*c), ignored);
        std::snprintf(line, sizeof line,
                      "info image-file-%s: %d x %d, encode %.1f ms, decode %.1f ms, %.1f MB\n", c->label,
                      kWidth, kHeight, encodeSeconds * 1e3, decodeSeconds * 1e3,
                      static_cast<double>(bytes) / 1e6);
        out << line << std::flush;
    }
}

// Times two decoders on one PNG, written once before the timing starts. Any failure in setup or in
// a timed pass exits the process, so a ratio is printed only when both sides decoded each time.
void comparePngDecode(std::ostream& out) {
    // A 24 MP 8-bit RGB PNG of the benchmark's kind of picture.
    constexpr int kPngWidth = 6000, kPngHeight = 4000;
    const auto path =
        std::filesystem::temp_directory_path() / ("velisto_bench_" + std::to_string(::getpid()) + ".png");
    if (auto ok = writeImage(*makePicture(kPngWidth, kPngHeight), path,
                             {.format = ImageFileFormat::PNG, .bitsPerComponent = 8});
        !ok) {
        std::fprintf(stderr, "velisto_bench: PNG encode failed: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
    // Ours: the app's decode, through the one-pass reader. Theirs: libpng
    // through OpenImageIO into the same RGBA layout.
    auto theirs = PixelBuffer::make(PixelFormat::RGBA8, kPngWidth, kPngHeight, ColorSpaceId::SRGB);
    if (!theirs)
        std::exit(1);
    // The first callable is our side and the second the one it is measured against.
    const PairedRatio ratio = pairedRatio(
        [&] {
            auto source = ImageSource::open(path);
            if (!source)
                std::exit(1);
            // Asks for RGBA8 so that both sides produce 8-bit, four-byte pixels.
            auto pixels = source->decode({.format = PixelFormat::RGBA8});
            if (!pixels)
                std::exit(1);
            benchmark::DoNotOptimize(pixels->data());
        },
        [&] {
            auto in = OIIO::ImageInput::open(path.string());
            // Reads channels 0 to 2 with a pixel stride of 4: pixel 1 fills bytes 4 to 6 and byte
            // 7 is left as it was. The row stride comes from the buffer, which may pad its rows.
            if (!in || !in->read_image(0, 0, 0, 3, OIIO::TypeDesc::UINT8, theirs->data(), 4,
                                       static_cast<OIIO::stride_t>(theirs->rowBytes())))
                std::exit(1);
        },
        11);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    out << compareLine("png-decode-24mp", ratio) << std::endl;
}

} // namespace velisto::bench
