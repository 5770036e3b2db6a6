#include "Platform/ImageIO/Internal/IccProfile.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/PixelOps.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace velisto::imageio {

namespace {

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct ContextFree {
    void operator()(cmsContext c) const { cmsDeleteContext(c); }
};
using Context = std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextFree>;

struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};
constexpr cmsCIExyYTRIPLE kSrgbPrimaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
constexpr cmsCIExyYTRIPLE kP3Primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
constexpr cmsCIExyYTRIPLE kRec2020Primaries{{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};

// LittleCMS parametric curves: type 1 is a pure gamma, type 4 the ICC
// type 3 curve (gamma, a, b, c, d) of IEC 61966-2-1 and of the inverse of
// the BT.709 camera curve.
struct CurveRecipe {
    int type;
    std::array<double, 5> params;
};
constexpr CurveRecipe kLinear{1, {1.0}};
constexpr CurveRecipe kSrgbCurve{4, {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045}};
constexpr CurveRecipe kRec709Curve{4, {1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081}};

struct ProfileRecipe {
    cmsCIExyYTRIPLE primaries;
    CurveRecipe curve;
};

std::optional<ProfileRecipe> recipeFor(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
        return ProfileRecipe{kSrgbPrimaries, kSrgbCurve};
    case ColorSpaceId::LinearSRGB:
        return ProfileRecipe{kSrgbPrimaries, kLinear};
    case ColorSpaceId::DisplayP3:
        return ProfileRecipe{kP3Primaries, kSrgbCurve};
    case ColorSpaceId::LinearDisplayP3:
        return ProfileRecipe{kP3Primaries, kLinear};
    case ColorSpaceId::Rec709:
        return ProfileRecipe{kSrgbPrimaries, kRec709Curve};
    case ColorSpaceId::Rec2020:
        return ProfileRecipe{kRec2020Primaries, kRec709Curve};
    case ColorSpaceId::LinearRec2020:
        return ProfileRecipe{kRec2020Primaries, kLinear};
    case ColorSpaceId::Rec2020HLG:
    case ColorSpaceId::Rec2020PQ:
        return std::nullopt;
    }
    return std::nullopt;
}

bool writeText(cmsHPROFILE h, cmsTagSignature sig, std::string_view text) {
    std::unique_ptr<cmsMLU, decltype(&cmsMLUfree)> mlu(cmsMLUalloc(cmsGetProfileContextID(h), 1),
                                                       &cmsMLUfree);
    return mlu && cmsMLUsetASCII(mlu.get(), "en", "US", std::string(text).c_str()) &&
           cmsWriteTag(h, sig, mlu.get());
}

std::optional<std::vector<std::uint8_t>> makeProfile(ColorSpaceId id) {
    const auto recipe = recipeFor(id);
    if (!recipe)
        return std::nullopt;
    const Curve curve(cmsBuildParametricToneCurve(nullptr, recipe->curve.type, recipe->curve.params.data()));
    if (!curve)
        return std::nullopt;
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    const Profile profile(cmsCreateRGBProfile(&kD65, &recipe->primaries, curves));
    if (!profile || !writeText(profile.get(), cmsSigProfileDescriptionTag, colorSpaceName(id)) ||
        !writeText(profile.get(), cmsSigCopyrightTag, "No copyright, use freely"))
        return std::nullopt;
    cmsSetProfileVersion(profile.get(), 4.3);
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size) || size < 36)
        return std::nullopt;
    // LittleCMS stamps the time of creation; a fixed date keeps the files
    // we write reproducible.
    constexpr std::uint8_t kDate[12] = {0x07, 0xE8, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}; // 2024-01-01 00:00:00
    std::memcpy(bytes.data() + 24, kDate, sizeof kDate);
    return bytes;
}

constexpr std::array kProfileSpaces{
    ColorSpaceId::SRGB,   ColorSpaceId::LinearSRGB, ColorSpaceId::DisplayP3,    ColorSpaceId::LinearDisplayP3,
    ColorSpaceId::Rec709, ColorSpaceId::Rec2020,    ColorSpaceId::LinearRec2020};

// Our profiles are made once; files only ever embed these.
const std::optional<std::vector<std::uint8_t>>& cachedProfile(ColorSpaceId id) {
    static const auto profiles = [] {
        std::array<std::optional<std::vector<std::uint8_t>>, 9> all;
        for (ColorSpaceId space : kProfileSpaces)
            all[static_cast<std::size_t>(space)] = makeProfile(space);
        return all;
    }();
    return profiles[static_cast<std::size_t>(id)];
}

std::uint32_t readU32(std::span<const std::uint8_t> p, std::size_t at) {
    return (std::uint32_t{p[at]} << 24) | (std::uint32_t{p[at + 1]} << 16) | (std::uint32_t{p[at + 2]} << 8) |
           std::uint32_t{p[at + 3]};
}

std::uint16_t readU16(std::span<const std::uint8_t> p, std::size_t at) {
    return static_cast<std::uint16_t>((p[at] << 8) | p[at + 1]);
}

// Whether the records of a tag of one of the types decoders follow (text,
// descriptions, localised text, curves) lie inside the tag, `length` bytes
// at `at`. The decoder takes the type from the tag's first four bytes
// whatever the tag's signature, and reads these records unchecked.
bool tagRecordsInside(std::span<const std::uint8_t> p, std::size_t at, std::uint64_t length) {
    const std::string_view type(reinterpret_cast<const char*>(p.data() + at), 4);
    if (type == "text")
        return length >= 8;
    if (type == "desc")
        return length >= 12 && 12 + std::uint64_t{readU32(p, at + 8)} <= length;
    if (type == "curv")
        return length >= 12 && 12 + 2 * std::uint64_t{readU32(p, at + 8)} <= length;
    if (type == "para") {
        // The parameters of ICC parametric functions 0 to 4.
        constexpr std::array<std::uint64_t, 5> kParameters{1, 3, 4, 5, 7};
        if (length < 12)
            return false;
        const std::uint16_t function = readU16(p, at + 8);
        return function < kParameters.size() && 12 + 4 * kParameters[function] <= length;
    }
    if (type == "mluc") {
        // A count of records of 12 bytes (language, country, length and
        // offset of a string from the tag's start).
        if (length < 16 || readU32(p, at + 12) != 12)
            return false;
        const std::uint64_t records = readU32(p, at + 8);
        if (16 + 12 * records > length)
            return false;
        for (std::uint64_t r = 0; r < records; ++r) {
            const std::size_t record = at + 16 + 12 * r;
            if (std::uint64_t{readU32(p, record + 8)} + readU32(p, record + 4) > length)
                return false;
        }
        return true;
    }
    return true;
}

// Whether every entry of the tag table, known or not, lies inside the
// profile, and the records decoders follow inside their tags. LittleCMS
// skips tags it does not know; the decoders beneath us read them all.
bool recordsInside(std::span<const std::uint8_t> p) {
    if (p.size() < 132)
        return false;
    const std::uint64_t size = readU32(p, 0);
    if (size < 132 || size > p.size())
        return false;
    const std::uint64_t count = readU32(p, 128);
    if (132 + 12 * count > size)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t entry = 132 + 12 * i;
        const std::uint64_t at = readU32(p, entry + 4);
        const std::uint64_t length = readU32(p, entry + 8);
        // Its type signature is read even from a tag too short to hold one.
        if (at + std::max<std::uint64_t>(length, 4) > size || !tagRecordsInside(p, at, length))
            return false;
    }
    return true;
}

struct TransformFree {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformFree>;

int channelsOf(IccConversion::Data data) {
    return data == IccConversion::Data::Grey ? 1 : data == IccConversion::Data::Rgb ? 3 : 4;
}

cmsUInt32Number deepFormat(IccConversion::Data data) {
    switch (data) {
    case IccConversion::Data::Rgb:
        return TYPE_RGB_16;
    case IccConversion::Data::Grey:
        return TYPE_GRAY_16;
    case IccConversion::Data::Cmyk:
        return TYPE_CMYK_16;
    }
    return TYPE_RGB_16;
}

// Colours of the profile's data at 16 bits a channel that measure it: for
// RGB a grid through the whole cube (its outer faces are the most saturated
// colours, dark steps tell the curves apart), for grey a ramp, for CMYK the
// inks alone, in pairs and with black.
std::vector<std::uint16_t> probeColours(IccConversion::Data data) {
    constexpr std::array<std::uint16_t, 8> kLevels{0, 1311, 6554, 16384, 32768, 49151, 58982, 65535};
    constexpr std::array<std::uint16_t, 3> kInks{0, 32768, 65535};
    std::vector<std::uint16_t> out;
    switch (data) {
    case IccConversion::Data::Rgb:
        for (std::uint16_t r : kLevels)
            for (std::uint16_t g : kLevels)
                for (std::uint16_t b : kLevels)
                    out.insert(out.end(), {r, g, b});
        break;
    case IccConversion::Data::Grey:
        out.assign(kLevels.begin(), kLevels.end());
        break;
    case IccConversion::Data::Cmyk:
        for (std::uint16_t c : kInks)
            for (std::uint16_t m : kInks)
                for (std::uint16_t y : kInks)
                    for (std::uint16_t k : kInks)
                        out.insert(out.end(), {c, m, y, k});
        break;
    }
    return out;
}

// The pixels a profile of a picture describes: one of the input, display,
// output or colour space class, of RGB, grey or CMYK data. None for any
// other profile (a device link, Lab data), which pictures set aside.
std::optional<IccConversion::Data> pictureData(cmsHPROFILE h) {
    switch (cmsGetDeviceClass(h)) {
    case cmsSigInputClass:
    case cmsSigDisplayClass:
    case cmsSigOutputClass:
    case cmsSigColorSpaceClass:
        break;
    default:
        return std::nullopt;
    }
    switch (cmsGetColorSpace(h)) {
    case cmsSigRgbData:
        return IccConversion::Data::Rgb;
    case cmsSigGrayData:
        return IccConversion::Data::Grey;
    case cmsSigCmykData:
        return IccConversion::Data::Cmyk;
    default:
        return std::nullopt;
    }
}

// Less apart than this (as 0..1) the values of a curve are one: under a
// step of 8 bits. Real curves span the whole range.
constexpr float kFlatCurve = 1.0f / 255.0f;

// A curve that maps every value to one (all-zero samples, a gamma of zero)
// or to no number at all, sampled across its range. A curve tag of a type
// LittleCMS does not know reads as none: it then makes no transform of the
// profile, which pictures set aside.
bool flatCurve(const cmsToneCurve* curve) {
    if (!curve)
        return false;
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i <= 16; ++i) {
        const float v = cmsEvalToneCurveFloat(curve, static_cast<float>(i) / 16.0f);
        if (!std::isfinite(v))
            return true;
        low = i == 0 ? v : std::min(low, v);
        high = i == 0 ? v : std::max(high, v);
    }
    return high - low < kFlatCurve;
}

// A colorant matrix that cannot be inverted folds different colours into
// one (a zero colorant, two alike). Its determinant is measured against the
// lengths of its columns, so the bound holds whatever the white's scale:
// real matrices come to 0.5 or more, a singular one to 0.
bool singularMatrix(cmsHPROFILE h) {
    const auto* r = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigRedColorantTag));
    const auto* g = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigGreenColorantTag));
    const auto* b = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigBlueColorantTag));
    if (!r || !g || !b) // LittleCMS then uses no matrix
        return false;
    const double det = r->X * (g->Y * b->Z - g->Z * b->Y) - g->X * (r->Y * b->Z - r->Z * b->Y) +
                       b->X * (r->Y * g->Z - r->Z * g->Y);
    const auto length = [](const cmsCIEXYZ* v) { return std::sqrt(v->X * v->X + v->Y * v->Y + v->Z * v->Z); };
    return !(std::abs(det) > 0.01 * length(r) * length(g) * length(b));
}

// Whether all the probe colours of the profile's data come out of it as
// one colour (within a unit of CIE Lab), whatever the profile is made of
// (matrix and curves or tables).
bool collapses(cmsContext context, cmsHPROFILE h, IccConversion::Data data) {
    const Profile lab(cmsCreateLab4ProfileTHR(context, nullptr));
    if (!lab)
        return false;
    const Transform transform(cmsCreateTransformTHR(context, h, deepFormat(data), lab.get(), TYPE_Lab_DBL,
                                                    INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE));
    // No transform: the picture reads as sRGB, its profile set aside.
    if (!transform)
        return false;
    const auto colours = probeColours(data);
    std::vector<cmsCIELab> measured(colours.size() / static_cast<std::size_t>(channelsOf(data)));
    cmsDoTransform(transform.get(), colours.data(), measured.data(), static_cast<cmsUInt32Number>(measured.size()));
    return std::ranges::all_of(measured, [&](const cmsCIELab& c) { return cmsDeltaE(&c, &measured.front()) < 1.0; });
}

// A picture's profile that turns every picture into one colour, or cannot
// tell some of their colours apart: curves that map everything to one
// value, a colorant matrix that cannot be inverted.
bool degenerate(cmsContext context, cmsHPROFILE h) {
    const auto data = pictureData(h);
    if (!data)
        return false;
    if (cmsIsMatrixShaper(h)) {
        constexpr cmsTagSignature kGrey[] = {cmsSigGrayTRCTag};
        constexpr cmsTagSignature kRgb[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
        const std::span<const cmsTagSignature> curves =
            *data == IccConversion::Data::Grey ? std::span<const cmsTagSignature>(kGrey) : kRgb;
        for (cmsTagSignature sig : curves)
            if (flatCurve(static_cast<const cmsToneCurve*>(cmsReadTag(h, sig))))
                return true;
        if (*data == IccConversion::Data::Rgb && singularMatrix(h))
            return true;
    }
    return collapses(context, h, *data);
}

// What LittleCMS reported while reading one profile. An unknown tag or
// tag type (a vendor's private one) is no damage.
struct ReadReport {
    bool damaged = false;
};

void noteError(cmsContext context, cmsUInt32Number code, const char*) {
    if (code != cmsERROR_UNKNOWN_EXTENSION)
        static_cast<ReadReport*>(cmsGetContextUserData(context))->damaged = true;
}

// A profile LittleCMS opened and read every tag of without finding damage,
// with its own context (which the profile uses, so it is freed after it).
struct SoundProfile {
    ReadReport report;
    Context context;
    Profile profile;
};

std::unique_ptr<SoundProfile> openSound(std::span<const std::uint8_t> bytes) {
    // LittleCMS trims a declared size past the bytes and skips tags that lie
    // outside the profile; decoders beneath us trust both, so such a
    // profile is refused here before LittleCMS sees it.
    if (bytes.size() < 132 || std::string_view(reinterpret_cast<const char*>(bytes.data() + 36), 4) != "acsp")
        return nullptr;
    const std::uint32_t declared = readU32(bytes, 0);
    if (declared < 132 || declared > bytes.size())
        return nullptr;
    auto sound = std::make_unique<SoundProfile>();
    sound->context.reset(cmsCreateContext(nullptr, &sound->report));
    if (!sound->context)
        return nullptr;
    cmsSetLogErrorHandlerTHR(sound->context.get(), &noteError);
    sound->profile.reset(cmsOpenProfileFromMemTHR(sound->context.get(), bytes.data(), declared));
    if (!sound->profile || sound->report.damaged)
        return nullptr;
    cmsHPROFILE h = sound->profile.get();
    const cmsInt32Number count = cmsGetTagCount(h);
    if (count < 0 || static_cast<std::uint32_t>(count) != readU32(bytes, 128))
        return nullptr;
    for (cmsInt32Number i = 0; i < count; ++i)
        cmsReadTag(h, cmsGetTagSignature(h, static_cast<cmsUInt32Number>(i)));
    // A degenerate profile spoils every picture it comes with as a damaged
    // one would.
    if (sound->report.damaged || degenerate(sound->context.get(), h))
        return nullptr;
    return sound;
}

} // namespace

bool isSoundIccProfile(std::span<const std::uint8_t> profile) {
    return recordsInside(profile) && openSound(profile) != nullptr;
}

std::optional<std::vector<std::uint8_t>> iccProfile(ColorSpaceId id) {
    return cachedProfile(id);
}

ColorSpaceId colorSpaceFromIcc(std::span<const std::uint8_t> profile) {
    return sourceColorFromIcc(profile).space;
}

namespace {

// Relative colorimetric with black-point compensation, as photo editors
// convert; no cache, so one transform serves every row of a picture at once.
constexpr cmsUInt32Number kConversionFlags = cmsFLAGS_NOCACHE | cmsFLAGS_BLACKPOINTCOMPENSATION;

// Colours within half a step of 8 bits (as 0..1) are the same colour: room
// for the rounding of profiles' fixed-point colorants and sampled curves,
// too little for any other primaries or curve to pass.
constexpr float kSameColour = 0.5f / 255.0f;

Profile openBytes(std::span<const std::uint8_t> bytes) {
    return Profile(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

Profile openOurs(ColorSpaceId id) {
    const auto& bytes = cachedProfile(id);
    return bytes ? openBytes(*bytes) : Profile();
}

// The colours through LittleCMS from `source` into our profile of `to`, as
// unbounded encoded RGB; none when LittleCMS makes no such transform.
std::optional<std::vector<float>> measure(cmsHPROFILE source, IccConversion::Data data,
                                          const std::vector<std::uint16_t>& colours, ColorSpaceId to) {
    const Profile target = openOurs(to);
    if (!target)
        return std::nullopt;
    const Transform transform(cmsCreateTransform(source, deepFormat(data), target.get(), TYPE_RGB_FLT,
                                                 INTENT_RELATIVE_COLORIMETRIC,
                                                 kConversionFlags | cmsFLAGS_NOOPTIMIZE));
    if (!transform)
        return std::nullopt;
    const std::size_t count = colours.size() / static_cast<std::size_t>(channelsOf(data));
    std::vector<float> out(3 * count);
    cmsDoTransform(transform.get(), colours.data(), out.data(), static_cast<cmsUInt32Number>(count));
    return out;
}

bool sameColours(const std::vector<std::uint16_t>& rgb, const std::vector<float>& measured) {
    for (std::size_t i = 0; i < rgb.size(); ++i)
        if (!(std::abs(measured[i] - static_cast<float>(rgb[i]) / 65535.0f) < kSameColour))
            return false;
    return true;
}

bool withinGamut(const std::vector<float>& measured) {
    return std::ranges::all_of(measured, [](float v) { return v > -kSameColour && v < 1.0f + kSameColour; });
}

SourceColor readSourceColor(std::span<const std::uint8_t> bytes) {
    // Every record checked first: a profile from a decoder (libheif's, a
    // PNG chunk) reaches here without passing the file's own pre-check.
    if (!recordsInside(bytes))
        return {};
    const auto sound = openSound(bytes);
    if (!sound)
        return {};
    cmsHPROFILE h = sound->profile.get();
    const auto kind = pictureData(h);
    if (!kind)
        return {};
    const IccConversion::Data data = *kind;
    const auto colours = probeColours(data);
    const auto inSrgb = measure(h, data, colours, ColorSpaceId::SRGB);
    if (!inSrgb)
        return {};
    // A profile of one of our spaces is that space, whatever it is called.
    if (data == IccConversion::Data::Rgb)
        for (ColorSpaceId id : kProfileSpaces)
            if (const auto measured = id == ColorSpaceId::SRGB ? inSrgb : measure(h, data, colours, id);
                measured && sameColours(colours, *measured))
                return {id, nullptr};
    ColorSpaceId target = ColorSpaceId::Rec2020;
    if (withinGamut(*inSrgb))
        target = ColorSpaceId::SRGB;
    else if (const auto inP3 = measure(h, data, colours, ColorSpaceId::DisplayP3); inP3 && withinGamut(*inP3))
        target = ColorSpaceId::DisplayP3;
    return {target, std::make_shared<IccConversion>(std::vector(bytes.begin(), bytes.end()), data, target)};
}

cmsUInt32Number packedFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8:
        return TYPE_RGBA_8;
    case PixelFormat::RGBA16:
        return TYPE_RGBA_16;
    case PixelFormat::RGBAHalf:
        return TYPE_RGBA_HALF_FLT;
    case PixelFormat::RGBAFloat:
        return TYPE_RGBA_FLT;
    default:
        return 0;
    }
}

std::unexpected<Error> conversionFailed(std::string_view why) {
    return fail(ImageIOErrorCode::CorruptFile, "The picture's colour profile could not be applied.",
                "colour conversion: " + std::string(why), "Save the picture again in another app.");
}

// Grey in 8 or 16 bits spread to RGB: every code value's colour from
// LittleCMS, looked up.
template <class T>
void convertGrey(PixelBuffer& pixels, cmsHTRANSFORM transform) {
    constexpr std::uint32_t kTop = std::numeric_limits<T>::max();
    std::vector<std::uint16_t> grey(std::size_t{kTop} + 1);
    for (std::uint32_t v = 0; v <= kTop; ++v)
        grey[v] = static_cast<std::uint16_t>(v * (65535u / kTop));
    std::vector<std::uint16_t> rgb(3 * grey.size());
    cmsDoTransform(transform, grey.data(), rgb.data(), static_cast<cmsUInt32Number>(grey.size()));
    std::vector<T> table(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
        table[i] = static_cast<T>((rgb[i] * kTop + 32767u) / 65535u);
    parallelRows(pixels.height(), [&](int y) {
        T* row = pixels.row<T>(y);
        for (int x = 0; x < pixels.width(); ++x)
            std::copy_n(table.data() + 3 * std::size_t{row[4 * x]}, 3, row + 4 * x);
    });
}

template <class T>
void makeOpaque(T* row, int width) {
    for (int x = 0; x < width; ++x)
        row[4 * x + 3] = std::numeric_limits<T>::max();
}

} // namespace

SourceColor sourceColorFromIcc(std::span<const std::uint8_t> profile) {
    // Every open of a picture (each thumbnail too) reads its profile; the
    // few profiles a library of photos carries are measured once.
    static std::mutex mutex;
    static std::map<std::vector<std::uint8_t>, SourceColor, std::less<>> known;
    std::vector<std::uint8_t> key(profile.begin(), profile.end());
    {
        std::lock_guard lock(mutex);
        if (const auto found = known.find(key); found != known.end())
            return found->second;
    }
    SourceColor color = readSourceColor(profile);
    // Profiles of a few kilobytes are the rule; a rare large one (a
    // scanner's tables) is measured each time rather than held.
    constexpr std::size_t kKeptBytes = 1u << 20;
    if (key.size() > kKeptBytes)
        return color;
    std::lock_guard lock(mutex);
    if (known.size() >= 32)
        known.clear();
    known.emplace(std::move(key), color);
    return color;
}

IccConversion::IccConversion(std::vector<std::uint8_t> profile, Data data, ColorSpaceId target)
    : m_profile(std::move(profile)), m_data(data), m_target(target) {}

Expected<void> IccConversion::convert(PixelBuffer& pixels) const {
    const PixelFormat format = pixels.format();
    if (packedFormat(format) == 0)
        return conversionFailed("pixels of a format other than RGBA");
    const bool deep = format == PixelFormat::RGBAHalf || format == PixelFormat::RGBAFloat;
    if (m_data != Data::Rgb && deep)
        return convertDeep(pixels);
    const Profile source = openBytes(m_profile);
    const Profile target = openOurs(m_target);
    if (!source || !target)
        return conversionFailed("the profile could not be opened");
    const bool bytes = format == PixelFormat::RGBA8;
    if (m_data == Data::Grey) {
        const Transform transform(cmsCreateTransform(source.get(), TYPE_GRAY_16, target.get(), TYPE_RGB_16,
                                                     INTENT_RELATIVE_COLORIMETRIC, kConversionFlags));
        if (!transform)
            return conversionFailed("no transform from the grey profile");
        if (bytes)
            convertGrey<std::uint8_t>(pixels, transform.get());
        else
            convertGrey<std::uint16_t>(pixels, transform.get());
        pixels.setColorSpace(m_target);
        return {};
    }
    const bool cmyk = m_data == Data::Cmyk;
    const cmsUInt32Number input = !cmyk ? packedFormat(format) : bytes ? TYPE_CMYK_8 : TYPE_CMYK_16;
    // LittleCMS resamples a 16-bit conversion into a grid, whose
    // interpolation is off by up to two steps of 8 bits between wide spaces
    // of different curves; evaluated whole, it stays within the rounding of
    // 16 bits. At 8 bits its fused matrix and curves are exact to the step.
    const cmsUInt32Number exact = bytes ? 0 : cmsFLAGS_NOOPTIMIZE;
    const Transform transform(cmsCreateTransform(
        source.get(), input, target.get(), packedFormat(format), INTENT_RELATIVE_COLORIMETRIC,
        kConversionFlags | exact | (cmyk ? 0 : cmsFLAGS_COPY_ALPHA)));
    if (!transform)
        return conversionFailed("no transform from the profile");
    // In place: every pixel takes as many bytes in as out.
    parallelRows(pixels.height(), [&](int y) {
        std::byte* row = pixels.data() + static_cast<std::size_t>(y) * pixels.rowBytes();
        cmsDoTransform(transform.get(), row, row, static_cast<cmsUInt32Number>(pixels.width()));
        if (cmyk && bytes)
            makeOpaque(reinterpret_cast<std::uint8_t*>(row), pixels.width());
        else if (cmyk)
            makeOpaque(reinterpret_cast<std::uint16_t*>(row), pixels.width());
    });
    pixels.setColorSpace(m_target);
    return {};
}

Expected<PixelBuffer> IccConversion::convert(PixelBuffer&& pixels, PixelFormat format) const {
    if (m_data != Data::Grey && pixels.format() == PixelFormat::RGBA8 && format == PixelFormat::RGBA16) {
        const Profile source = openBytes(m_profile);
        const Profile target = openOurs(m_target);
        if (!source || !target)
            return conversionFailed("the profile could not be opened");
        const bool cmyk = m_data == Data::Cmyk;
        const Transform transform(cmsCreateTransform(source.get(), cmyk ? TYPE_CMYK_8 : TYPE_RGBA_8,
                                                     target.get(), TYPE_RGBA_16, INTENT_RELATIVE_COLORIMETRIC,
                                                     kConversionFlags | (cmyk ? 0 : cmsFLAGS_COPY_ALPHA)));
        if (!transform)
            return conversionFailed("no transform from the profile");
        auto out = PixelBuffer::makeForOverwrite(format, pixels.width(), pixels.height(), m_target);
        if (!out)
            return std::unexpected(out.error());
        parallelRows(pixels.height(), [&](int y) {
            std::uint16_t* row = out->row<std::uint16_t>(y);
            cmsDoTransform(transform.get(), pixels.row<std::uint8_t>(y), row,
                           static_cast<cmsUInt32Number>(pixels.width()));
            if (cmyk)
                makeOpaque(row, pixels.width());
        });
        return out;
    }
    PixelBuffer working = std::move(pixels);
    // Grey is looked up at the depth it is asked for.
    if (m_data == Data::Grey && working.format() != format) {
        auto widened = convertPixels(std::move(working), format);
        if (!widened)
            return std::unexpected(widened.error());
        working = std::move(*widened);
    }
    if (auto converted = convert(working); !converted)
        return std::unexpected(converted.error());
    if (working.format() == format)
        return working;
    return convertPixels(std::move(working), format);
}

// Grey and CMYK at half or full float go through 16 bits, more than any
// such file holds.
Expected<void> IccConversion::convertDeep(PixelBuffer& pixels) const {
    const PixelFormat format = pixels.format();
    auto deep = convertPixels(std::move(pixels), PixelFormat::RGBA16);
    if (!deep)
        return std::unexpected(deep.error());
    if (auto converted = convert(*deep); !converted)
        return converted;
    auto back = convertPixels(std::move(*deep), format);
    if (!back)
        return std::unexpected(back.error());
    pixels = std::move(*back);
    return {};
}

} // namespace velisto::imageio
