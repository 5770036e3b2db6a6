#include "Platform/ImageIO/Internal/IccProfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

namespace velisto::imageio {

namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;
using Vec3 = std::array<double, 3>;

struct Chromaticity {
    double x, y;
};
struct Primaries {
    Chromaticity r, g, b;
};

constexpr Chromaticity kD65{0.3127, 0.3290};
// The ICC connection-space white, exactly as its s15Fixed16 encoding (0xF6D6,
// 0x10000, 0xD32D) that validators compare against.
constexpr Vec3 kD50{63190.0 / 65536.0, 1.0, 54061.0 / 65536.0};
constexpr Primaries kSrgbPrimaries{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
constexpr Primaries kP3Primaries{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}};
constexpr Primaries kRec2020Primaries{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}};

enum class Curve { Srgb, Rec709, Linear };

struct ProfileRecipe {
    Primaries primaries;
    Curve curve;
};

std::optional<ProfileRecipe> recipeFor(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
        return ProfileRecipe{kSrgbPrimaries, Curve::Srgb};
    case ColorSpaceId::LinearSRGB:
        return ProfileRecipe{kSrgbPrimaries, Curve::Linear};
    case ColorSpaceId::DisplayP3:
        return ProfileRecipe{kP3Primaries, Curve::Srgb};
    case ColorSpaceId::LinearDisplayP3:
        return ProfileRecipe{kP3Primaries, Curve::Linear};
    case ColorSpaceId::Rec709:
        return ProfileRecipe{kSrgbPrimaries, Curve::Rec709};
    case ColorSpaceId::Rec2020:
        return ProfileRecipe{kRec2020Primaries, Curve::Rec709};
    case ColorSpaceId::LinearRec2020:
        return ProfileRecipe{kRec2020Primaries, Curve::Linear};
    case ColorSpaceId::Rec2020HLG:
    case ColorSpaceId::Rec2020PQ:
        return std::nullopt;
    }
    return std::nullopt;
}

Vec3 xyzOf(Chromaticity c) {
    return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y};
}

Mat3 multiply(const Mat3& a, const Mat3& b) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

Vec3 apply(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// Bradford adaptation from D65 to the D50 connection space (ICC v4 Annex E).
Mat3 bradfordD65ToD50() {
    constexpr Mat3 cone{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const Vec3 src = apply(cone, xyzOf(kD65));
    const Vec3 dst = apply(cone, kD50);
    Mat3 scale{};
    for (int i = 0; i < 3; ++i)
        scale[i][i] = dst[i] / src[i];
    return multiply(inverse(cone), multiply(scale, cone));
}

// Columns are the D50-adapted XYZ of the red, green and blue primaries.
Mat3 colorants(const Primaries& p) {
    const Vec3 r = xyzOf(p.r), g = xyzOf(p.g), b = xyzOf(p.b);
    const Mat3 m{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    const Vec3 s = apply(inverse(m), xyzOf(kD65));
    Mat3 rgbToXyz{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rgbToXyz[i][j] = m[i][j] * s[j];
    return multiply(bradfordD65ToD50(), rgbToXyz);
}

class Writer {
public:
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v >> 8));
        u8(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v >> 16));
        u16(static_cast<std::uint16_t>(v));
    }
    void s15Fixed16(double v) {
        u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536.0))));
    }
    void tag(std::string_view sig) {
        for (char c : sig)
            u8(static_cast<std::uint8_t>(c));
    }
    void pad() {
        while (m_bytes.size() % 4)
            u8(0);
    }
    void putU32At(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

void writeMluc(Writer& w, std::string_view text) {
    w.tag("mluc");
    w.u32(0);
    w.u32(1);  // one record
    w.u32(12); // record size
    w.tag("enUS");
    w.u32(static_cast<std::uint32_t>(text.size() * 2));
    w.u32(28); // offset of the string from the tag start
    for (char c : text)
        w.u16(static_cast<std::uint8_t>(c));
}

void writeXyz(Writer& w, const Vec3& v) {
    w.tag("XYZ ");
    w.u32(0);
    for (double c : v)
        w.s15Fixed16(c);
}

void writeCurve(Writer& w, Curve curve) {
    w.tag("para");
    w.u32(0);
    switch (curve) {
    case Curve::Linear:
        w.u16(0);
        w.u16(0);
        w.s15Fixed16(1.0);
        return;
    case Curve::Srgb: // IEC 61966-2-1
        w.u16(3);
        w.u16(0);
        for (double v : {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045})
            w.s15Fixed16(v);
        return;
    case Curve::Rec709: // inverse of the BT.709 camera curve
        w.u16(3);
        w.u16(0);
        for (double v : {1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081})
            w.s15Fixed16(v);
        return;
    }
}

// --- reading ----------------------------------------------------------------

std::uint32_t readU32(std::span<const std::uint8_t> p, std::size_t at) {
    return (std::uint32_t{p[at]} << 24) | (std::uint32_t{p[at + 1]} << 16) | (std::uint32_t{p[at + 2]} << 8) |
           std::uint32_t{p[at + 3]};
}

struct TagRef {
    std::size_t offset = 0;
    std::size_t size = 0;
};

std::optional<TagRef> findTag(std::span<const std::uint8_t> p, std::string_view sig) {
    const std::uint32_t count = readU32(p, 128);
    for (std::uint64_t i = 0; i < count && 132 + (i + 1) * 12 <= p.size(); ++i) {
        const std::size_t entry = 132 + i * 12;
        if (std::string_view(reinterpret_cast<const char*>(p.data() + entry), 4) != sig)
            continue;
        const std::size_t offset = readU32(p, entry + 4);
        const std::size_t size = readU32(p, entry + 8);
        if (offset > p.size() || size > p.size() - offset || size < 8)
            return std::nullopt;
        return TagRef{offset, size};
    }
    return std::nullopt;
}

std::string description(std::span<const std::uint8_t> p) {
    const auto tag = findTag(p, "desc");
    if (!tag)
        return {};
    const auto body = p.subspan(tag->offset, tag->size);
    const std::string_view type(reinterpret_cast<const char*>(body.data()), 4);
    std::string text;
    if (type == "desc" && body.size() >= 12) {
        const std::size_t n = std::min<std::size_t>(readU32(body, 8), body.size() - 12);
        for (std::size_t i = 0; i < n && body[12 + i] != 0; ++i)
            text.push_back(static_cast<char>(body[12 + i]));
    } else if (type == "mluc" && body.size() >= 28) {
        const std::size_t length = readU32(body, 20);
        const std::size_t offset = readU32(body, 24);
        for (std::size_t i = 0; offset + i + 1 < body.size() && i + 1 < length; i += 2)
            if (body[offset + i] == 0)
                text.push_back(static_cast<char>(body[offset + i + 1]));
    }
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::optional<Vec3> readXyzTag(std::span<const std::uint8_t> p, std::string_view sig) {
    const auto tag = findTag(p, sig);
    if (!tag || tag->size < 20)
        return std::nullopt;
    Vec3 v{};
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<std::int32_t>(readU32(p, tag->offset + 8 + 4 * i)) / 65536.0;
    return v;
}

bool matchesPrimaries(std::span<const std::uint8_t> p, const Primaries& primaries) {
    const Mat3 expected = colorants(primaries);
    const char* sigs[3] = {"rXYZ", "gXYZ", "bXYZ"};
    for (int c = 0; c < 3; ++c) {
        const auto v = readXyzTag(p, sigs[c]);
        if (!v)
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::abs((*v)[i] - expected[i][c]) > 0.01)
                return false;
    }
    return true;
}

// A curve of gamma 1: a parametric curve of type 0 with exponent 1, or an
// identity 'curv' (no entries, or one entry of gamma 1.0).
bool linearCurve(std::span<const std::uint8_t> p) {
    const auto tag = findTag(p, "rTRC");
    if (!tag || tag->size < 12)
        return false;
    const auto body = p.subspan(tag->offset, tag->size);
    const std::string_view type(reinterpret_cast<const char*>(body.data()), 4);
    if (type == "para" && body.size() >= 16 && body[8] == 0 && body[9] == 0)
        return std::abs(static_cast<std::int32_t>(readU32(body, 12)) / 65536.0 - 1.0) < 0.01;
    if (type == "curv") {
        const std::uint32_t n = readU32(body, 8);
        return n == 0 || (n == 1 && body.size() >= 14 && body[12] == 1 && body[13] == 0);
    }
    return false;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

bool soundTagBody(std::span<const std::uint8_t> body) {
    const std::string_view type(reinterpret_cast<const char*>(body.data()), 4);
    if (type == "desc") {
        return body.size() >= 12 && readU32(body, 8) <= body.size() - 12;
    }
    if (type == "mluc") {
        if (body.size() < 16)
            return false;
        const std::uint64_t count = readU32(body, 8);
        const std::uint64_t recordSize = readU32(body, 12);
        if (recordSize < 12 || 16 + count * recordSize > body.size())
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t record = static_cast<std::size_t>(16 + i * recordSize);
            const std::uint64_t length = readU32(body, record + 4);
            const std::uint64_t offset = readU32(body, record + 8);
            if (offset > body.size() || length > body.size() - offset)
                return false;
        }
        return true;
    }
    if (type == "curv") {
        return body.size() >= 12 && 12 + 2ull * readU32(body, 8) <= body.size();
    }
    return true;
}

} // namespace

bool isSoundIccProfile(std::span<const std::uint8_t> profile) {
    if (profile.size() < 132 ||
        std::string_view(reinterpret_cast<const char*>(profile.data() + 36), 4) != "acsp")
        return false;
    const std::uint32_t declared = readU32(profile, 0);
    if (declared < 132 || declared > profile.size())
        return false;
    const auto p = profile.first(declared);
    const std::uint64_t count = readU32(p, 128);
    if (132 + count * 12 > p.size())
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(132 + i * 12);
        const std::uint64_t offset = readU32(p, entry + 4);
        const std::uint64_t size = readU32(p, entry + 8);
        if (size < 8 || offset > p.size() || size > p.size() - offset)
            return false;
        if (!soundTagBody(p.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size))))
            return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> iccProfile(ColorSpaceId id) {
    const auto recipe = recipeFor(id);
    if (!recipe)
        return std::nullopt;
    const Mat3 m = colorants(recipe->primaries);
    const Mat3 chad = bradfordD65ToD50();

    Writer w;
    w.u32(0); // size, patched below
    w.u32(0);
    w.u32(0x04300000); // version 4.3
    w.tag("mntr");
    w.tag("RGB ");
    w.tag("XYZ ");
    for (std::uint16_t v : {2024, 1, 1, 0, 0, 0}) // a fixed date keeps files reproducible
        w.u16(v);
    w.tag("acsp");
    for (int i = 0; i < 6; ++i) // platform, flags, manufacturer, model, attributes (8 bytes)
        w.u32(0);
    w.u32(0); // perceptual intent
    for (double v : kD50)
        w.s15Fixed16(v);
    while (w.size() < 128)
        w.u8(0);

    constexpr std::array<std::string_view, 10> sigs{"desc", "cprt", "wtpt", "chad", "rXYZ",
                                                    "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"};
    w.u32(sigs.size());
    const std::size_t table = w.size();
    for (std::size_t i = 0; i < sigs.size() * 3; ++i)
        w.u32(0);

    std::array<std::size_t, sigs.size()> offsets{}, sizes{};
    auto begin = [&](std::size_t i) { offsets[i] = w.size(); };
    auto end = [&](std::size_t i) {
        sizes[i] = w.size() - offsets[i];
        w.pad();
    };
    begin(0), writeMluc(w, colorSpaceName(id)), end(0);
    begin(1), writeMluc(w, "No copyright, use freely"), end(1);
    begin(2), writeXyz(w, kD50), end(2);
    begin(3);
    w.tag("sf32");
    w.u32(0);
    for (const auto& row : chad)
        for (double v : row)
            w.s15Fixed16(v);
    end(3);
    for (int c = 0; c < 3; ++c)
        begin(4 + c), writeXyz(w, {m[0][c], m[1][c], m[2][c]}), end(4 + c);
    begin(7), writeCurve(w, recipe->curve), end(7);
    for (std::size_t i : {8, 9}) // the three channels share one curve
        offsets[i] = offsets[7], sizes[i] = sizes[7];

    for (std::size_t i = 0; i < sigs.size(); ++i) {
        const std::size_t entry = table + i * 12;
        std::uint32_t sig = 0;
        for (char c : sigs[i])
            sig = (sig << 8) | static_cast<std::uint8_t>(c);
        w.putU32At(entry, sig);
        w.putU32At(entry + 4, static_cast<std::uint32_t>(offsets[i]));
        w.putU32At(entry + 8, static_cast<std::uint32_t>(sizes[i]));
    }
    w.putU32At(0, static_cast<std::uint32_t>(w.size()));
    return w.take();
}

ColorSpaceId colorSpaceFromIcc(std::span<const std::uint8_t> profile) {
    if (profile.size() < 132 ||
        std::string_view(reinterpret_cast<const char*>(profile.data() + 36), 4) != "acsp")
        return ColorSpaceId::SRGB;
    const std::string name = description(profile);
    const bool linear = linearCurve(profile);
    // Our own profiles carry colorSpaceName(); others are recognised by the
    // words vendors use, then by their primaries.
    for (ColorSpaceId id : {ColorSpaceId::SRGB, ColorSpaceId::LinearSRGB, ColorSpaceId::DisplayP3,
                            ColorSpaceId::LinearDisplayP3, ColorSpaceId::Rec709, ColorSpaceId::Rec2020,
                            ColorSpaceId::LinearRec2020}) {
        std::string ours(colorSpaceName(id));
        std::ranges::transform(ours, ours.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == ours)
            return id;
    }
    if (contains(name, "p3") || matchesPrimaries(profile, kP3Primaries))
        return linear ? ColorSpaceId::LinearDisplayP3 : ColorSpaceId::DisplayP3;
    if (contains(name, "2020") || matchesPrimaries(profile, kRec2020Primaries))
        return linear ? ColorSpaceId::LinearRec2020 : ColorSpaceId::Rec2020;
    if (contains(name, "709"))
        return ColorSpaceId::Rec709;
    if (matchesPrimaries(profile, kSrgbPrimaries) && linear)
        return ColorSpaceId::LinearSRGB;
    return ColorSpaceId::SRGB;
}

} // namespace velisto::imageio
