// Writes the "DefaultLuts" bundle: the built-in LUT categories (our own
// looks, the Cineon print conversions in nested folders, and Rec. 709
// colour space transforms on the grading module's transform maths), the
// two example pictures of the image-LUT layouts as the LUT image reader
// decodes them, and the cube icon of the LUT export sheet.
//
//     velisto_default_luts <resource folder>
//
// The category folders hold LUT files only: the store lists every file in
// them as a LUT.

#include "GradingTools/Kernels/ColorSpaceTransformMath.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Luts/CubeWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<double, 3>;

// A display-referred look: lift, gain and a power per channel, then
// contrast about mid grey and saturation against Rec. 709 luma.
struct Grade {
    Rgb lift{0, 0, 0};
    Rgb gain{1, 1, 1};
    Rgb power{1, 1, 1};
    double contrast = 1;
    double saturation = 1;
};
// A print of a Cineon log scan: log codes to linear, then a soft shoulder
// of the given contrast.
struct CineonPrint {
    double contrast = 1;
    double saturation = 1;
};
// A camera-neutral encoding to Rec. 709 (codes of ColorSpaceTransformMath.h).
struct ToRec709 {
    int gamma = 0;
    int colorSpace = 0;
};
using Recipe = std::variant<Grade, CineonPrint, ToRec709>;

struct DefaultLut {
    const char* folder; // inside the bundle
    const char* name;   // the file's base name
    Recipe recipe;
};

// One line per built-in LUT.
const DefaultLut kDefaultLuts[] = {
    {"Creative", "Warm Fade", Grade{{0.05, 0.03, 0.0}, {1.02, 0.99, 0.92}, {1, 1, 1}, 0.92, 0.9}},
    {"Creative", "Teal Lift", Grade{{0.0, 0.03, 0.05}, {1.03, 1.0, 0.95}, {1.05, 1, 0.95}, 1.1, 1.05}},
    {"Creative", "Pastel Air", Grade{{0.06, 0.06, 0.07}, {0.98, 0.99, 1.0}, {0.95, 0.95, 0.95}, 0.85, 0.8}},
    {"Creative", "Night Blue", Grade{{0.0, 0.01, 0.04}, {0.9, 0.95, 1.05}, {1.1, 1.05, 0.95}, 1.15, 0.75}},
    {"Cineon", "Log To Display/Cineon Soft Print", CineonPrint{0.9, 1.0}},
    {"Cineon", "Log To Display/Cineon Neutral Print", CineonPrint{1.0, 1.0}},
    {"Cineon", "Log To Display/High Contrast/Cineon Punch Print", CineonPrint{1.25, 1.1}},
    {"Color Space Transform To Rec709", "ACEScct AP1 to Rec709", ToRec709{1, 1}},
    {"Color Space Transform To Rec709", "ACEScc AP1 to Rec709", ToRec709{0, 1}},
    {"Color Space Transform To Rec709", "Linear Rec2020 to Rec709", ToRec709{11, 12}},
    {"Color Space Transform To Rec709", "Gamma 2.6 P3-D65 to Rec709", ToRec709{10, 11}},
    {"Film", "Faded Print", Grade{{0.07, 0.06, 0.05}, {0.97, 0.95, 0.9}, {1, 1, 1}, 0.9, 0.85}},
    {"Film", "Warm Negative", Grade{{0.02, 0.01, 0.0}, {1.05, 1.0, 0.9}, {0.95, 1, 1.05}, 1.05, 0.95}},
    {"Film", "Cold Reversal", Grade{{0.0, 0.01, 0.02}, {0.95, 1.0, 1.05}, {1.05, 1, 0.95}, 1.2, 1.15}},
    {"Film", "Soft Monochrome", Grade{{0.03, 0.03, 0.03}, {1, 1, 1}, {1, 1, 1}, 1.05, 0.0}},
};

constexpr int kCubePoints = 33;

double luma(const Rgb& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

Rgb finish(Rgb c, double contrast, double saturation) {
    for (auto& v : c)
        v = 0.5 + (v - 0.5) * contrast;
    const double y = luma(c);
    for (auto& v : c)
        v = std::clamp(y + (v - y) * saturation, 0.0, 1.0);
    return c;
}

Rgb gradeColor(const Grade& grade, Rgb c) {
    for (int i = 0; i < 3; ++i)
        c[i] = std::pow(std::clamp(grade.lift[i] + c[i] * (grade.gain[i] - grade.lift[i]), 0.0, 1.0),
                        grade.power[i]);
    return finish(c, grade.contrast, grade.saturation);
}

Rgb gradeColor(const CineonPrint& print, Rgb c) {
    // Cineon: 95 black, 685 white of 1023 codes, 0.002 density per code, 0.6 negative gamma.
    const double blackOffset = std::pow(10.0, (95.0 - 685.0) * 0.002 / 0.6);
    for (auto& v : c) {
        const double linear =
            (std::pow(10.0, (v * 1023.0 - 685.0) * 0.002 / 0.6) - blackOffset) / (1 - blackOffset);
        const double shouldered = linear / (1.0 + 0.15 * std::max(linear, 0.0)); // roll highlights off
        v = velisto::cst::encode(velisto::cst::kRec709Gamma, std::max(shouldered * 1.15, 0.0));
    }
    return finish(c, print.contrast, print.saturation);
}

Rgb gradeColor(const ToRec709& transform, Rgb c) {
    for (auto& v : c)
        v = velisto::cst::decode(transform.gamma, v);
    const auto matrix = velisto::cst::gamutConversion(transform.colorSpace, velisto::cst::kRec709ColorSpace);
    c = velisto::colormath::apply(matrix, c);
    for (auto& v : c)
        v = std::clamp(velisto::cst::encode(velisto::cst::kRec709Gamma, std::max(v, 0.0)), 0.0, 1.0);
    return c;
}

Rgb gradeColor(const Recipe& recipe, const Rgb& c) {
    return std::visit([&](const auto& r) { return gradeColor(r, c); }, recipe);
}

bool writeCube(const fs::path& bundle, const DefaultLut& lut) {
    const fs::path file = bundle / lut.folder / (std::string(lut.name) + ".cube");
    const std::string title = file.stem().string();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const auto text = velisto::bakeCubeText(
        [&](std::span<const float> in, std::span<float> out) -> velisto::Expected<void> {
            for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
                const auto graded = gradeColor(lut.recipe, Rgb{in[i], in[i + 1], in[i + 2]});
                for (int k = 0; k < 3; ++k)
                    out[i + k] = static_cast<float>(graded[k]);
            }
            return {};
        },
        kCubePoints, title);
    if (!text) {
        std::cerr << "velisto_default_luts: " << lut.name << ": " << text.error().description << "\n";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *text;
    return static_cast<bool>(out);
}

// An 8-bit RGBA picture from a pixel function.
template <class Pixel>
bool writePicture(const fs::path& file, int width, int height, Pixel&& pixel) {
    auto buffer =
        velisto::PixelBuffer::make(velisto::PixelFormat::RGBA8, width, height, velisto::ColorSpaceId::SRGB);
    if (!buffer)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            const std::array<double, 4> rgba = pixel(x, y);
            for (int k = 0; k < 4; ++k)
                row[x * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba[k], 0.0, 1.0) * 255));
        }
    }
    velisto::ImageWriteOptions options;
    options.format = velisto::ImageFileFormat::PNG;
    options.embedColorProfile = false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const auto written = velisto::writeImage(*buffer, file, options);
    if (!written)
        std::cerr << "velisto_default_luts: " << file << ": " << written.error().detail << "\n";
    return written.has_value();
}

bool writePictures(const fs::path& images) {
    // "Square": the identity of 64 points as 8 x 8 tiles of 64 x 64 (tile
    // number blue, x red, y green).
    const bool square = writePicture(images / "identity_8_8_512.png", 512, 512, [](int x, int y) {
        const int blue = (y / 64) * 8 + x / 64;
        return std::array<double, 4>{(x % 64) / 63.0, (y % 64) / 63.0, blue / 63.0, 1.0};
    });
    // "Horizontal": a look of 64 points whose entries are the pixels in
    // raster order, red fastest (a Hald CLUT picture).
    const Recipe look = kDefaultLuts[0].recipe;
    const bool horizontal = writePicture(images / "horizontal_example.png", 512, 512, [&](int x, int y) {
        const int index = y * 512 + x;
        const auto graded =
            gradeColor(look, Rgb{(index % 64) / 63.0, (index / 64 % 64) / 63.0, (index / 4096) / 63.0});
        return std::array<double, 4>{graded[0], graded[1], graded[2], 1.0};
    });
    // The export sheet's badge: an isometric cube, its three faces shaded.
    const bool icon = writePicture(images / "cube_icon.png", 128, 128, [](int x, int y) {
        const double px = (x - 64) / 56.0;
        const double py = (y - 64) / 56.0;
        const double s = std::sqrt(3.0) / 2;
        // The hexagon's three rhombi around the centre.
        const double u = px / s;
        const double top = py + 0.5 * std::abs(u);
        if (std::abs(u) > 1 || py < -1 + 0.5 * std::abs(u) || py > 1 - 0.5 * std::abs(u))
            return std::array<double, 4>{0, 0, 0, 0};
        if (top < 0)
            return std::array<double, 4>{0.98, 0.78, 0.35, 1};
        return u < 0 ? std::array<double, 4>{0.35, 0.65, 0.95, 1}
                     : std::array<double, 4>{0.85, 0.35, 0.55, 1};
    });
    return square && horizontal && icon;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velisto_default_luts <resource folder>\n";
        return 2;
    }
    const fs::path bundle = fs::path(argv[1]) / "DefaultLuts.bundle";
    bool ok = true;
    for (const auto& lut : kDefaultLuts)
        ok = writeCube(bundle, lut) && ok;
    ok = writePictures(bundle / "Images") && ok;
    return ok ? 0 : 1;
}
