// Memory of a thumbnail of a huge picture: a 14000 x 14000 PNG at 16 bits
// (a small file, a 1.5 GB image). The thumbnail reads the file in rows, so
// its memory beyond what the process held before must stay a small fraction
// of a full decode's (which at 16 bits is beyond the decode budget; the
// figure beside it is the full decode at 8 bits).
//
// Each measurement runs in a forked child (peak RSS is a high-water mark of
// the whole process):
//   compare png-14k-thumbnail-memory: ratio <thumbnail peak beyond start / full decode peak beyond start>

#include "BenchCases.h"

#include "Platform/ImageIO/ImageSource.h"

#include <OpenImageIO/imageio.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velisto::bench {

namespace {

constexpr int kSide = 14000;
constexpr int kThumbnailSize = 256;

std::int64_t residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<std::int64_t>(resident) * ::sysconf(_SC_PAGESIZE) / 1024;
}

// Written row by row, so making it needs no full-size buffer either.
bool writeHugePng(const std::filesystem::path& path) {
    auto out = OIIO::ImageOutput::create(path.string());
    OIIO::ImageSpec spec(kSide, kSide, 4, OIIO::TypeDesc::UINT16);
    spec.attribute("png:compressionLevel", 1);
    if (!out || !out->open(path.string(), spec))
        return false;
    std::vector<std::uint16_t> row(static_cast<std::size_t>(kSide) * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint16_t* p = row.data() + 4 * static_cast<std::size_t>(x);
            p[0] = static_cast<std::uint16_t>(x * 65535 / kSide);
            p[1] = static_cast<std::uint16_t>(y * 65535 / kSide);
            p[2] = 32768;
            p[3] = 65535;
        }
        if (!out->write_scanline(y, 0, OIIO::TypeDesc::UINT16, row.data()))
            return false;
    }
    return out->close();
}

struct Measured {
    bool ok = false;
    double extraMb = 0;
    double seconds = 0;
};

// Runs `decode` in a forked child; its peak RSS beyond its RSS at the start.
template <class Decode>
Measured inChild(Decode decode) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::int64_t startKb = residentKb();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = decode();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const std::string line = std::to_string(ok ? 1 : 0) + " " +
                                 std::to_string(usage.ru_maxrss - startKb) + " " + std::to_string(seconds) +
                                 "\n";
        // A short write shows as a line the parent cannot parse, which it reports.
        (void)!::write(fds[1], line.data(), line.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    char text[128] = {};
    (void)!::read(fds[0], text, sizeof text - 1); // a failed read leaves no line to parse: reported below
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int ok = 0;
    long long extraKb = 0;
    double seconds = 0;
    if (std::sscanf(text, "%d %lld %lf", &ok, &extraKb, &seconds) != 3)
        return {};
    return {ok == 1, double(extraKb) / 1024.0, seconds};
}

} // namespace

void compareHugePngThumbnailMemory(std::ostream& out) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("velisto_bench_huge_" + std::to_string(::getpid()) + ".png");
    if (!writeHugePng(path)) {
        out << "info png-14k-thumbnail-memory: the test picture could not be written\n" << std::flush;
        return;
    }
    const auto fileMb = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    const Measured thumbnail = inChild([&] {
        auto source = ImageSource::open(path);
        return source && source->thumbnail(kThumbnailSize).has_value();
    });
    const Measured full = inChild([&] {
        auto source = ImageSource::open(path);
        return source && source->decode({.format = PixelFormat::RGBA8}).has_value();
    });
    const Measured deep = inChild([&] {
        auto source = ImageSource::open(path);
        return source && source->decode().has_value();
    });
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!thumbnail.ok || !full.ok) {
        out << "info png-14k-thumbnail-memory: a decode failed\n" << std::flush;
        return;
    }
    char line[400];
    std::snprintf(line, sizeof line, "compare png-14k-thumbnail-memory: ratio %.4f\n",
                  thumbnail.extraMb / full.extraMb);
    out << line;
    std::snprintf(line, sizeof line,
                  "info png-14k-thumbnail-memory: %d x %d RGBA16 PNG of %.1f MB; thumbnail %d px: %.0f MB "
                  "peak beyond start in %.1f s; full decode to RGBA8: %.0f MB in %.1f s; full decode at 16 "
                  "bits: %s\n",
                  kSide, kSide, fileMb, kThumbnailSize, thumbnail.extraMb, thumbnail.seconds, full.extraMb,
                  full.seconds, deep.ok ? "decoded (over the budget!)" : "refused by the decode budget");
    out << line << std::flush;
}

} // namespace velisto::bench
