// Memory of a 48-megapixel render: 8000 x 6000 RGBA8 through the eight-stage
// chain, a Gaussian blur of sigma 20 and four more per-pixel stages. The
// engine keeps tiles, not a buffer per stage, so the memory beyond source and
// destination must stay a fraction of one full-size float frame (16 bytes a
// pixel), whatever the number of stages.
//
// The --compare line measures in a fresh child process (peak RSS is a
// high-water mark of the whole process, so only a new process shows the
// render alone):
//   compare render-48mp-memory: ratio <peak RSS beyond source and destination / one float frame>

#include "BenchCases.h"

#include "Platform/ImageCore/FilterRegistry.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands our environment on to the child process.
extern char** environ;

namespace velisto::bench {

namespace {

constexpr int kBigWidth = 8000;
constexpr int kBigHeight = 6000;
// Shared by the parent, which passes it, and isRender48mpChild(), which looks for it.
constexpr const char* kChildFlag = "--render-48mp-child";

// The second field of statm is the resident size in pages, so it is scaled by the page size: 1000
// pages of 4096 bytes give 4000 KB. Returns 0 if the file cannot be opened or parsed.
std::int64_t currentRssKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<std::int64_t>(resident) * ::sysconf(_SC_PAGESIZE) / 1024;
}

// Linux gives ru_maxrss in kilobytes, the unit of currentRssKb(), so the two can be subtracted.
// The value never falls during the life of the process.
std::int64_t peakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A red ramp across, a green ramp down and noise in blue, with alpha opaque. Integer division
// makes red 127 at x = 4000 and 254 at the last column.
std::shared_ptr<const PixelBuffer> bigPicture() {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, kBigWidth, kBigHeight, ColorSpaceId::SRGB);
    if (!buffer) {
        std::fprintf(stderr, "velisto_bench: %s\n", buffer.error().detail.c_str());
        std::exit(1);
    }
    tbb::parallel_for(0, kBigHeight, [&](int y) {
        auto* row = buffer->row<std::uint8_t>(y);
        // The seed depends on the row alone, so the picture is the same however the rows are
        // shared out among threads.
        std::uint32_t s = static_cast<std::uint32_t>(y) * 2654435761u + 1;
        for (int x = 0; x < kBigWidth; ++x) {
            // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition. Blue
            // takes the top byte because the low bits of such a generator repeat after short
            // periods.
            s = s * 1664525u + 1013904223u;
            row[4 * x] = static_cast<std::uint8_t>((x * 255) / kBigWidth);
            row[4 * x + 1] = static_cast<std::uint8_t>((y * 255) / kBigHeight);
            row[4 * x + 2] = static_cast<std::uint8_t>(s >> 24);
            row[4 * x + 3] = 255;
        }
    });
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// Stacks the filters into one recipe, which RenderContext::render() is later given to draw.
ImagePtr bigRecipe(const std::shared_ptr<const PixelBuffer>& picture) {
    const ImagePtr source = Image::fromBuffer(picture);
    ImagePtr image = withFusedChain(source);
    // The blur reads beyond the picture's border, so its input is clamped to supply edge colours
    // there. A failed filter becomes null and ends the process below.
    image = FilterRegistry::shared()
                .apply("CIGaussianBlur", {{"inputImage", image->clampedToExtent()}, {"inputRadius", 20.0}})
                .value_or(nullptr);
    if (!image) {
        std::fprintf(stderr, "velisto_bench: blur failed\n");
        std::exit(1);
    }
    // Brings the clamped, blurred image back to the source's rectangle for the stages that follow.
    image = image->cropped(source->extent());
    // Each stage takes the image of the one before. If a filter cannot be applied, value_or()
    // carries on from the image it was given.
    for (const auto& [name, key, value] :
         {std::tuple{"CIExposureAdjust", "inputEV", 0.2}, std::tuple{"CIVibrance", "inputAmount", -0.2},
          std::tuple{"CIColorControls", "inputContrast", 1.1},
          std::tuple{"CIExposureAdjust", "inputEV", -0.05}})
        image = FilterRegistry::shared().apply(name, {{"inputImage", image}, {key, value}}).value_or(image);
    return image;
}

struct RenderMemory {
    std::int64_t baseKb = 0; // source and destination in memory
    std::int64_t peakKb = 0;
};

// The order of steps decides what is counted: both pixel buffers and the recipe exist before the
// base reading, while the context is created after it, so its memory counts towards the render.
RenderMemory renderBig() {
    const auto picture = bigPicture();
    auto destination = PixelBuffer::make(PixelFormat::RGBA8, kBigWidth, kBigHeight, ColorSpaceId::SRGB);
    // Writing to the buffer makes its pages resident. Pages left untouched would first appear
    // during the render and be counted as its extra memory.
    std::memset(destination->data(), 0, destination->rowBytes() * kBigHeight);
    const ImagePtr recipe = bigRecipe(picture);
    RenderMemory memory;
    memory.baseKb = currentRssKb();
    RenderContext context;
    if (auto ok = context.render(recipe, Rect{0, 0, kBigWidth, kBigHeight}, *destination); !ok) {
        std::fprintf(stderr, "velisto_bench: 48 MP render failed: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
    memory.peakKb = peakRssKb();
    return memory;
}

void BM_Render48mpChainWithBlur(benchmark::State& state) {
    const auto picture = bigPicture();
    auto destination = PixelBuffer::make(PixelFormat::RGBA8, kBigWidth, kBigHeight, ColorSpaceId::SRGB);
    const ImagePtr recipe = bigRecipe(picture);
    RenderContext context;
    for (auto _ : state)
        if (auto rendered = context.render(recipe, Rect{0, 0, kBigWidth, kBigHeight}, *destination);
            !rendered)
            state.SkipWithError(rendered.error().detail.c_str());
    // Process-wide high-water mark: earlier cases count too.
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssKb()) / 1024.0;
}
BENCHMARK(BM_Render48mpChainWithBlur)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// Accepts the flag only as the sole argument, just as compareRender48mpMemory() passes it.
bool isRender48mpChild(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], kChildFlag) == 0;
}

// Prints base then peak, in KB, to standard output, which the parent has joined to its pipe. The
// parent parses the start of that text, so nothing else may be printed ahead of the numbers.
int runRender48mpChild() {
    const RenderMemory memory = renderBig();
    std::printf("%lld %lld\n", static_cast<long long>(memory.baseKb), static_cast<long long>(memory.peakKb));
    return 0;
}

// Starts this same program again with the child flag, collects its two numbers through a pipe and
// turns them into the ratio.
void compareRender48mpMemory(std::ostream& out) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end it has no use
    // for is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Resolves the running binary itself, whatever the working directory or argv[0].
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // read() reports the end only when no write end is open, which is why the parent closed its
    // own copy first. A short read is normal, so chunks are gathered until then.
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    // Waits after draining the pipe, so the child cannot block on a full one. Skipped when the
    // spawn failed, as there is no child to wait for.
    if (spawned == 0)
        ::waitpid(child, &status, 0);
    long long baseKb = 0, peakKb = 0;
    // The numbers count only if the child started, exited normally with 0 and printed both of
    // them.
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lld %lld", &baseKb, &peakKb) != 2) {
        out << "info render-48mp-memory: the measuring process failed\n" << std::flush;
        return;
    }
    // 8000 x 6000 x 16 bytes is about 732.4 MB. With a base of 500000 KB and a peak of 750000 KB
    // the extra is 244.1 MB, a ratio of 0.333.
    const double frameMb = double(kBigWidth) * kBigHeight * 16 / (1024.0 * 1024.0);
    const double extraMb = double(peakKb - baseKb) / 1024.0;
    char line[320];
    std::snprintf(line, sizeof line, "compare render-48mp-memory: ratio %.3f\n", extraMb / frameMb);
    out << line;
    std::snprintf(
        line, sizeof line,
        "info render-48mp-memory: %d x %d RGBA8, 12 per-pixel filters and a blur; peak RSS %.0f MB, "
        "%.0f MB beyond source and destination; one float frame is %.0f MB\n",
        kBigWidth, kBigHeight, double(peakKb) / 1024.0, extraMb, frameMb);
    out << line << std::flush;
}

} // namespace velisto::bench
