#include "BenchCases.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageIO/ImageWriter.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace velisto::bench {

namespace {

ImagePtr applyOrDie(const std::string& name, const FilterInputs& inputs) {
    auto out = FilterRegistry::shared().apply(name, inputs);
    if (!out || !*out) {
        std::fprintf(stderr, "velisto_bench: %s failed: %s\n", name.c_str(),
                     out ? "no image" : out.error().detail.c_str());
        std::exit(1);
    }
    return *out;
}

} // namespace

const std::shared_ptr<const PixelBuffer>& sourcePicture() {
    static const std::shared_ptr<const PixelBuffer> picture = makePicture(kWidth, kHeight);
    return picture;
}

std::shared_ptr<const PixelBuffer> makePicture(int width, int height) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA16, width, height, ColorSpaceId::SRGB);
    if (!buffer) {
        std::fprintf(stderr, "velisto_bench: %s\n", buffer.error().detail.c_str());
        std::exit(1);
    }
    std::uint32_t seed = 7;
    tbb::parallel_for(0, height, [&](int y) {
        auto* row = buffer->row<std::uint16_t>(y);
        std::uint32_t s = seed + static_cast<std::uint32_t>(y) * 2654435761u;
        for (int x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            const double u = double(x) / width, v = double(y) / height;
            const double noise = (s >> 16) / 65536.0 * 0.1;
            const double r = 0.5 + 0.45 * std::sin(9 * u + 2 * v) + noise - 0.05;
            const double g = 0.5 + 0.45 * std::sin(5 * v - 3 * u + 1) + noise - 0.05;
            const double b = 0.5 + 0.45 * std::cos(7 * u * v + 4 * u);
            auto code = [](double c) {
                return static_cast<std::uint16_t>(std::clamp(c, 0.0, 1.0) * 65535 + 0.5);
            };
            row[4 * x] = code(r);
            row[4 * x + 1] = code(g);
            row[4 * x + 2] = code(b);
            row[4 * x + 3] = 65535;
        }
    });
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

const std::vector<float>& cubeData() {
    static const std::vector<float> cube = [] {
        std::vector<float> data;
        data.reserve(kCubeSize * kCubeSize * kCubeSize * 4);
        for (int b = 0; b < kCubeSize; ++b)
            for (int g = 0; g < kCubeSize; ++g)
                for (int r = 0; r < kCubeSize; ++r) {
                    const double x = r / double(kCubeSize - 1), y = g / double(kCubeSize - 1),
                                 z = b / double(kCubeSize - 1);
                    // A warm, contrasty look with some cross-talk.
                    const double l = 0.3 * x + 0.6 * y + 0.1 * z;
                    auto s = [](double t) { return t * t * (3 - 2 * t); };
                    data.push_back(static_cast<float>(std::clamp(0.8 * s(x) + 0.2 * l + 0.03, 0.0, 1.0)));
                    data.push_back(static_cast<float>(std::clamp(0.85 * s(y) + 0.15 * l, 0.0, 1.0)));
                    data.push_back(
                        static_cast<float>(std::clamp(0.7 * std::pow(z, 1.2) + 0.2 * l, 0.0, 1.0)));
                    data.push_back(1.0f);
                }
        return data;
    }();
    return cube;
}

const std::filesystem::path& cubeFile() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("velisto_bench_" + std::to_string(::getpid()) + ".cube");
        std::ofstream out(p);
        out << "LUT_3D_SIZE " << kCubeSize << "\n";
        const auto& c = cubeData();
        char line[96];
        for (std::size_t i = 0; i < c.size(); i += 4) {
            std::snprintf(line, sizeof line, "%.9f %.9f %.9f\n", c[i], c[i + 1], c[i + 2]);
            out << line;
        }
        return p;
    }();
    return path;
}

Expected<void> writeSourcePhoto(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ImageWriteOptions options;
    options.format = ImageFileFormat::JPEG;
    return writeImage(*sourcePicture(), file, options);
}

PixelBuffer makeDestination() {
    return std::move(*PixelBuffer::make(PixelFormat::RGBA16, kWidth, kHeight, ColorSpaceId::SRGB));
}

ImagePtr lutRecipe(LutVariant variant) {
    return withLut(Image::fromBuffer(sourcePicture()), ColorSpaceId::SRGB, variant);
}

ImagePtr withLut(ImagePtr image, ColorSpaceId colorSpace, LutVariant variant) {
    static const ByteBlock cube = [] {
        const auto& c = cubeData();
        return makeByteBlock(c.data(), c.size() * sizeof(float));
    }();
    // A gentle per-channel lift, as a log shaper of a camera look would be.
    static const ByteBlock shaper = [] {
        constexpr int kEntries = 4096;
        std::vector<float> rgb;
        for (int i = 0; i < kEntries; ++i) {
            const float x = static_cast<float>(i) / (kEntries - 1);
            rgb.insert(rgb.end(), {std::pow(x, 0.9f), std::pow(x, 0.95f), x});
        }
        return makeByteBlock(rgb.data(), rgb.size() * sizeof(float));
    }();
    FilterInputs inputs{{"inputImage", std::move(image)},
                        {"inputCubeDimension", double(kCubeSize)},
                        {"inputCubeData", cube},
                        {"inputColorSpace", colorSpace}};
    if (variant == LutVariant::Domain) {
        inputs.set("inputCubeDomainMin", Vec3{-0.1f, -0.1f, -0.1f});
        inputs.set("inputCubeDomainMax", Vec3{1.1f, 1.1f, 1.1f});
    } else if (variant == LutVariant::Shaper) {
        inputs.set("inputShaperData", shaper);
    }
    return applyOrDie("CIColorCubeWithColorSpace", inputs);
}

ImagePtr fusedChainRecipe() {
    return withFusedChain(Image::fromBuffer(sourcePicture()));
}

ImagePtr withFusedChain(ImagePtr image) {
    image = applyOrDie("CIExposureAdjust", {{"inputImage", image}, {"inputEV", 0.3}});
    image = applyOrDie("CITemperatureAndTint", {{"inputImage", image}, {"inputNeutral", Vec2{7200, 5}}});
    image = applyOrDie("CIColorControls",
                       {{"inputImage", image}, {"inputSaturation", 1.15}, {"inputContrast", 1.05}});
    image = applyOrDie("CIVibrance", {{"inputImage", image}, {"inputAmount", 0.3}});
    image = applyOrDie("CIColorMatrix", {{"inputImage", image},
                                         {"inputRVector", Vec4{0.95f, 0.05f, 0, 0}},
                                         {"inputBiasVector", Vec4{0.01f, 0, 0, 0}}});
    image = applyOrDie("CIExposureAdjust", {{"inputImage", image}, {"inputEV", -0.1}});
    image = applyOrDie("CIColorMatrix", {{"inputImage", image}, {"inputBVector", Vec4{0, 0.05f, 0.95f, 0}}});
    image = applyOrDie("CIColorControls", {{"inputImage", image}, {"inputBrightness", 0.01}});
    return image;
}

ImagePtr blurRecipe() {
    ImagePtr image = Image::fromBuffer(sourcePicture());
    return applyOrDie("CIGaussianBlur", {{"inputImage", image->clampedToExtent()}, {"inputRadius", 20.0}})
        ->cropped(image->extent());
}

void renderInto(RenderContext& context, const ImagePtr& recipe, PixelBuffer& destination) {
    auto ok = context.render(recipe, Rect{0, 0, kWidth, kHeight}, destination);
    if (!ok) {
        std::fprintf(stderr, "velisto_bench: render failed: %s\n", ok.error().detail.c_str());
        std::exit(1);
    }
}

void memoryBaseline(PixelBuffer& destination) {
    const PixelBuffer& source = *sourcePicture();
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 8;
    tbb::parallel_for(tbb::blocked_range<int>(0, kHeight, 16), [&](const tbb::blocked_range<int>& r) {
        for (int y = r.begin(); y != r.end(); ++y)
            std::memcpy(destination.row<std::byte>(y), source.row<std::byte>(y), rowBytes);
    });
}

} // namespace velisto::bench
