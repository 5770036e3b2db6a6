/*
 * Builds what the pipeline tests share: filter stores, a generated picture, LUT cubes made from
 * formulas, and the measures that compare results. A test fills an EditorFilters store through the
 * setters, renders its snapshot, then turns the image into float pixels with renderWorking and
 * reduces two such buffers to one number with maxDifference. LUTs come from CubeLibrary, whose
 * resolver reads no file but looks up the file name and counts each request, so a test can tell a
 * rebuilt stack from a reused one.
 */
#include "PipelineTestSupport.h"

#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto::test {

// The value is in slider units and stored as given; setFilterValue takes the filter's units and
// converts.
void setSlider(EditorFilters& store, EditorFilterTypes type, double value) {
    edit<SliderConfig>(store, type, [&](SliderConfig& slider) { slider.currentValue = value; });
}

void setFilterValue(SliderConfig& slider, double filterValue) {
    slider.currentValue = slider.sliderValue(filterValue);
}

void turnOnColorSpaceTransform(EditorFilters& store) {
    edit<payload::ColorSpaceTransform>(
        store, EditorFilterTypes::colorSpaceTransform, [](payload::ColorSpaceTransform& cst) {
            cst.inputColorSpace = payload::ColorSpaceTransform::ColorSpace::p3D65;
            cst.inputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
        });
}

void addLut(EditorFilters& store, const std::string& path, double intensity) {
    edit<payload::Luts>(store, EditorFilterTypes::luts, [&](payload::Luts& luts) {
        payload::Luts::Data entry;
        entry.lut.path = path;
        entry.intensity.currentValue = intensity;
        luts.luts.push_back(entry);
    });
}

// All records are copied and one slot is replaced, with the disabled set carried over; base stays
// as it was. The record is not checked against the property, which lets a test plant a mismatched
// payload.
FilterSnapshot snapshotWith(const FilterSnapshot& base, FilterProperty property, FilterSliderConfig record) {
    FilterSnapshot::Records records;
    for (FilterProperty p : allFilterProperties())
        records[static_cast<std::size_t>(p)] = std::make_shared<const FilterSliderConfig>(base.record(p));
    records[static_cast<std::size_t>(property)] =
        std::make_shared<const FilterSliderConfig>(std::move(record));
    return FilterSnapshot(records, std::make_shared<const DisabledFilters>(base.disabled()));
}

std::shared_ptr<const PixelBuffer> gradientPicture(int width, int height) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::SRGB);
    for (int y = 0; y < height; ++y) {
        float* row = buffer->row<float>(y);
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            row[4 * x] = u;
            row[4 * x + 1] = 0.15f + 0.7f * v;
            row[4 * x + 2] = 0.5f + 0.4f * std::sin(6.0f * u * v);
            row[4 * x + 3] = 1;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

ImageModel modelOf(const std::shared_ptr<const PixelBuffer>& picture) {
    return ImageModel::make(Image::fromBuffer(picture));
}

// One context serves all calls. A failed render marks the test as failed, and the 1 by 1 buffer
// returned lets it run on.
PixelBuffer renderWorking(const ImagePtr& image) {
    static RenderContext context;
    auto out = context.renderWorking(image, image->extent());
    EXPECT_TRUE(out.has_value());
    return out ? std::move(*out) : *PixelBuffer::make(PixelFormat::RGBAFloat, 1, 1, ColorSpaceId::LinearSRGB);
}

double maxDifference(const PixelBuffer& a, const PixelBuffer& b) {
    // Infinity makes a size mismatch fail every upper bound instead of comparing rows of unequal
    // length.
    if (a.width() != b.width() || a.height() != b.height())
        return std::numeric_limits<double>::infinity();
    double worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < a.width() * 4; ++i)
            worst = std::max(worst, double(std::abs(a.row<float>(y)[i] - b.row<float>(y)[i])));
    return worst;
}

std::shared_ptr<const LutCube>
makeCube(const std::function<std::array<float, 3>(float, float, float)>& look) {
    auto cube = std::make_shared<LutCube>();
    const int n = 17;
    cube->dimension = n;
    std::vector<float> entries;
    // Red runs fastest and blue slowest. Each index is divided by 16, so index 8 means 0.5; the
    // table holds 17 * 17 * 17 = 4913 RGBA entries.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const auto c = look(r / float(n - 1), g / float(n - 1), b / float(n - 1));
                entries.insert(entries.end(), {c[0], c[1], c[2], 1.0f});
            }
    cube->data = makeByteBlock(entries.data(), entries.size() * sizeof(float));
    return cube;
}

std::shared_ptr<const LutCube> warmCube() {
    return makeCube([](float r, float g, float b) {
        auto s = [](float t) { return t * t * (3 - 2 * t); };
        // At white the red sum is 0.85 + 0.15 + 0.04 = 1.04, so it needs the clamp.
        return std::array<float, 3>{std::min(1.0f, 0.85f * s(r) + 0.15f * r + 0.04f), 0.9f * s(g) + 0.08f * g,
                                    0.8f * s(b) + 0.1f * b};
    });
}

std::shared_ptr<const LutCube> invertCube() {
    return makeCube([](float r, float g, float b) { return std::array<float, 3>{1 - r, 1 - g, 1 - b}; });
}

LutFilterResolver CubeLibrary::resolver() const {
    // The cubes are copied but the counters are shared: a cube added later is unknown to this
    // resolver, while its calls still show in the library.
    return [cubes = cubes, calls = calls](const LUTValue& lut) -> Expected<ResolvedLut> {
        const std::string name = lut.path.filename().string();
        // Counted before the lookup, so failed requests count as well.
        ++(*calls)[name];
        if (auto found = cubes.find(name); found != cubes.end())
            return ResolvedLut{found->second};
        return makeError("Test", 1, "The LUT could not be loaded.", "no cube named " + name);
    };
}

int CubeLibrary::callCount() const {
    int total = 0;
    for (const auto& [name, count] : *calls)
        total += count;
    return total;
}

std::string joined(const StageRecording& recording) {
    std::string text;
    for (const auto& name : recording)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

} // namespace velisto::test
