#include "CoreFolder/Editor/FrameReduction.h"

#include "CoreFolder/Editor/HistogramMath.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelConversion.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace velisto {

namespace {

// Source pixels an output pixel reads along one axis: two bilinear taps,
// each two source pixels after halving.
constexpr int kTaps = 4;
// Fewer source pixels than this a task cost more to schedule than to read.
constexpr int kMinTaskPixels = 16384;

// The taps of one axis, kTaps per output pixel; a tap outside the source
// (the engine reads transparent black there) weighs 0 and names pixel 0.
struct AxisTaps {
    std::vector<int> index;
    std::vector<float> weight;
};

// As the engine's scale transform samples: output centre i + 1/2 maps to
// f = (i + 1/2) / scale - 1/2, blended between floor(f) and floor(f) + 1.
// After halving those are pixels of the 2 x 2 box average, each two source
// pixels at half the weight. The engine counts rows from the bottom, our
// buffers from the top: `flip` turns both ends.
AxisTaps axisTaps(int sourceSize, int outputSize, double scale, bool halved, bool flip) {
    AxisTaps taps{std::vector<int>(static_cast<std::size_t>(kTaps) * outputSize, 0),
                  std::vector<float>(static_cast<std::size_t>(kTaps) * outputSize, 0.0f)};
    const int group = halved ? 2 : 1;
    for (int i = 0; i < outputSize; ++i) {
        const double f = (i + 0.5) / (scale * group) - 0.5;
        const double lower = std::floor(f);
        const double fraction = f - lower;
        std::size_t k = static_cast<std::size_t>(kTaps) * (flip ? outputSize - 1 - i : i);
        for (int side = 0; side < 2; ++side)
            for (int j = 0; j < group; ++j, ++k) {
                const long long source = (static_cast<long long>(lower) + side) * group + j;
                if (source < 0 || source >= sourceSize)
                    continue;
                taps.index[k] = static_cast<int>(flip ? sourceSize - 1 - source : source);
                taps.weight[k] = static_cast<float>((side == 0 ? 1 - fraction : fraction) / group);
            }
    }
    return taps;
}

// Linear light of the primaries a colour space has.
ColorSpaceId linearSpaceOf(ColorSpaceId space) {
    switch (colorSpacePrimaries(space)) {
    case Primaries::DisplayP3:
        return ColorSpaceId::LinearDisplayP3;
    case Primaries::Rec2020:
        return ColorSpaceId::LinearRec2020;
    case Primaries::SRGB:
        break;
    }
    return ColorSpaceId::LinearSRGB;
}

bool isOpaqueRow(const std::uint8_t* rgba, int width) {
    for (int x = 0; x < width; ++x)
        if (rgba[4 * x + 3] != 255)
            return false;
    return true;
}

// Rows of the frame as the engine's buffer source reads them, decoded to
// premultiplied linear RGBA of the frame's own primaries (the change of
// primaries is linear, so it waits for the reduced row). Opaque 8-bit rows
// (every composed video frame) decode by table; the rest through the
// engine's converter.
class FrameRows {
public:
    FrameRows(const PixelBuffer& frame, BufferImageOptions options)
        : m_frame(frame), m_options(options),
          m_decode(frame.colorSpace(), linearSpaceOf(frame.colorSpace())) {
        if (frame.format() != PixelFormat::RGBA8)
            return;
        std::vector<float> levels(4 * m_table.size());
        for (std::size_t k = 0; k < m_table.size(); ++k) {
            const float v = static_cast<float>(k) / 255.0f;
            levels[4 * k] = levels[4 * k + 1] = levels[4 * k + 2] = v;
            levels[4 * k + 3] = 1;
        }
        m_decode.convertRow(levels.data(), static_cast<int>(m_table.size()));
        for (std::size_t k = 0; k < m_table.size(); ++k)
            m_table[k] = levels[4 * k];
        m_hasTable = true;
    }

    // Row y into `line` (4 x width floats).
    void read(int y, std::vector<float>& line) const {
        const int width = m_frame.width();
        if (m_hasTable) {
            const auto* bytes = m_frame.row<std::uint8_t>(y);
            if (m_options.opaque || isOpaqueRow(bytes, width)) {
                for (std::size_t i = 0; i < line.size(); i += 4) {
                    line[i] = m_table[bytes[i]];
                    line[i + 1] = m_table[bytes[i + 1]];
                    line[i + 2] = m_table[bytes[i + 2]];
                    line[i + 3] = 1;
                }
                return;
            }
        }
        readBlock(m_frame, 0, y, width, 1, line.data(), 0);
        for (std::size_t i = 0; i < line.size(); i += 4) {
            float* p = &line[i];
            if (m_options.opaque)
                p[3] = 1;
            else if (!m_options.alphaPremultiplied)
                for (int c = 0; c < 3; ++c)
                    p[c] *= p[3];
        }
        m_decode.convertRow(line.data(), width);
    }

private:
    const PixelBuffer& m_frame;
    BufferImageOptions m_options;
    ColorSpaceConverter m_decode;
    std::array<float, 256> m_table{};
    bool m_hasTable = false;
};

} // namespace

std::optional<PixelBuffer> reduceFrameForMeasurement(const PixelBuffer& frame, BufferImageOptions options,
                                                     int maxSide) {
    if (frame.empty())
        return std::nullopt;
    const int width = frame.width();
    const MeasureSize size = measureSize(width, frame.height(), maxSide);
    auto raster = PixelBuffer::make(PixelFormat::RGBA8, size.width, size.height, ColorSpaceId::SRGB);
    if (!raster)
        return std::nullopt;
    // As renderForMeasurement() scales: halved first when both sides shrink
    // below a quarter.
    const double sx = static_cast<double>(size.width) / width;
    const double sy = static_cast<double>(size.height) / frame.height();
    const bool halved = sx < 0.25 && sy < 0.25;
    const AxisTaps columns = axisTaps(width, size.width, sx, halved, false);
    const AxisTaps rows = axisTaps(frame.height(), size.height, sy, halved, true);
    const FrameRows frameRows(frame, options);
    const ColorSpaceConverter toSrgb(linearSpaceOf(frame.colorSpace()), ColorSpaceId::SRGB);

    const int rowsRead = halved ? 4 : 2;
    const int grain = std::max(1, (kMinTaskPixels + rowsRead * width - 1) / (rowsRead * width));
    tbb::parallel_for(
        tbb::blocked_range<int>(0, size.height, grain), [&](const tbb::blocked_range<int>& band) {
            // Rows first: each source row read once into a line, the lines
            // blended down (loops the compiler vectorises), then the columns.
            std::array<std::vector<float>, kTaps> lines;
            std::vector<float> blended(4 * static_cast<std::size_t>(width));
            std::vector<float> out(4 * static_cast<std::size_t>(size.width));
            for (int y = band.begin(); y != band.end(); ++y) {
                std::ranges::fill(blended, 0.0f);
                for (std::size_t k = kTaps * static_cast<std::size_t>(y);
                     k < kTaps * static_cast<std::size_t>(y + 1); ++k) {
                    // Skipped, not multiplied: a row of weight 0 may hold infinities.
                    const float w = rows.weight[k];
                    if (w == 0)
                        continue;
                    std::vector<float>& line = lines[k % kTaps];
                    line.resize(blended.size());
                    frameRows.read(rows.index[k], line);
                    for (std::size_t i = 0; i < blended.size(); ++i)
                        blended[i] += w * line[i];
                }
                for (std::size_t x = 0; 4 * x < out.size(); ++x) {
                    float r = 0, g = 0, b = 0, a = 0;
                    for (std::size_t k = kTaps * x; k < kTaps * (x + 1); ++k) {
                        const float w = columns.weight[k];
                        if (w == 0)
                            continue;
                        const float* p = &blended[4 * static_cast<std::size_t>(columns.index[k])];
                        r += w * p[0];
                        g += w * p[1];
                        b += w * p[2];
                        a += w * p[3];
                    }
                    out[4 * x] = r;
                    out[4 * x + 1] = g;
                    out[4 * x + 2] = b;
                    out[4 * x + 3] = a;
                }
                toSrgb.convertRow(out.data(), size.width);
                for (std::size_t i = 0; i < out.size(); i += 4) {
                    const float k = out[i + 3] > 0 ? 1 / out[i + 3] : 0;
                    for (int c = 0; c < 3; ++c)
                        out[i + c] *= k;
                }
                writeBlock(*raster, 0, y, size.width, 1, out.data(), 0);
            }
        });
    return std::move(*raster);
}

} // namespace velisto
