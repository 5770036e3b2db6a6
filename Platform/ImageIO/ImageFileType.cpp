#include "Platform/ImageIO/ImageFileType.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>

namespace velisto {

namespace {

struct RawExtension {
    std::string_view extension;
    std::string_view identifier;
};

// RAW extensions LibRaw reads, with the vendor identifier where the vendor
// has one; the rest are the generic RAW type.
constexpr std::array kRawExtensions{
    RawExtension{"3fr", "com.hasselblad.3fr-raw-image"}, RawExtension{"arw", "com.sony.arw-raw-image"},
    RawExtension{"cr2", "com.canon.cr2-raw-image"},      RawExtension{"cr3", "com.canon.cr3-raw-image"},
    RawExtension{"crw", "com.canon.crw-raw-image"},      RawExtension{"dcr", "com.kodak.raw-image"},
    RawExtension{"dng", "com.adobe.raw-image"},          RawExtension{"erf", "com.epson.raw-image"},
    RawExtension{"fff", "com.hasselblad.fff-raw-image"}, RawExtension{"iiq", "com.phaseone.raw-image"},
    RawExtension{"kdc", "com.kodak.raw-image"},          RawExtension{"mos", "com.leafamerica.raw-image"},
    RawExtension{"mrw", "com.konicaminolta.raw-image"},  RawExtension{"nef", "com.nikon.raw-image"},
    RawExtension{"nrw", "com.nikon.nrw-raw-image"},      RawExtension{"orf", "com.olympus.raw-image"},
    RawExtension{"pef", "com.pentax.raw-image"},         RawExtension{"raf", "com.fuji.raw-image"},
    RawExtension{"raw", "com.panasonic.raw-image"},      RawExtension{"rw2", "com.panasonic.rw2-raw-image"},
    RawExtension{"rwl", "com.leica.rwl-raw-image"},      RawExtension{"sr2", "com.sony.sr2-raw-image"},
    RawExtension{"srf", "com.sony.raw-image"},           RawExtension{"srw", "com.samsung.raw-image"},
    RawExtension{"x3f", "com.sigma.raw-image"},
};

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    if (!ext.empty() && ext.front() == '.')
        ext.erase(ext.begin());
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::optional<std::string_view> rawIdentifierForExtension(std::string_view ext) {
    for (const auto& raw : kRawExtensions)
        if (raw.extension == ext)
            return raw.identifier;
    return std::nullopt;
}

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// ISO base media files name their kind in the "ftyp" box: a major brand,
// a minor version and a list of compatible brands.
std::optional<ImageFileFormat> formatFromFtyp(std::string_view bytes) {
    if (bytes.size() < 16 || bytes.substr(4, 4) != "ftyp")
        return std::nullopt;
    if (bytes.substr(8, 4) == "crx ")
        return ImageFileFormat::CameraRaw;
    std::size_t boxSize = 0;
    for (int i = 0; i < 4; ++i)
        boxSize = (boxSize << 8) | static_cast<unsigned char>(bytes[i]);
    boxSize = std::min(boxSize, bytes.size());
    static constexpr std::array<std::string_view, 6> hevcBrands{"heic", "heix", "heim",
                                                                "heis", "hevc", "hevx"};
    bool hevc = false;
    bool generic = false;
    bool av1 = false;
    for (std::size_t at = 8; at + 4 <= boxSize; at += (at == 8 ? 8 : 4)) {
        std::string_view brand = bytes.substr(at, 4);
        hevc = hevc || std::ranges::find(hevcBrands, brand) != hevcBrands.end();
        generic = generic || brand == "mif1" || brand == "msf1";
        av1 = av1 || brand == "avif" || brand == "avis";
    }
    // A bare "mif1" file may hold AV1 (AVIF) rather than HEVC.
    if (hevc || (generic && !av1))
        return ImageFileFormat::HEIC;
    return std::nullopt;
}

std::unexpected<Error> unreadable(const std::filesystem::path& path, const std::string& why) {
    return imageio::fail(ImageIOErrorCode::FileNotReadable, "The image file could not be opened.",
                         path.string() + ": " + why, "Check that the file exists and is not empty.");
}

struct TypeRow {
    std::string_view identifier;
    std::string_view parent;     // empty for the roots
    std::string_view extensions; // space-separated, the preferred one first
};

constexpr std::array kTypes{
    TypeRow{UTType::data, "", ""},
    TypeRow{UTType::image, UTType::data, ""},
    TypeRow{UTType::jpeg, UTType::image, "jpg jpeg jpe"},
    TypeRow{UTType::png, UTType::image, "png"},
    TypeRow{UTType::tiff, UTType::image, "tif tiff"},
    TypeRow{UTType::heic, UTType::image, "heic heif"},
    TypeRow{kCameraRawImageIdentifier, UTType::image, ""},
    TypeRow{UTType::audiovisualContent, UTType::data, ""},
    TypeRow{UTType::movie, UTType::audiovisualContent, ""},
    TypeRow{UTType::video, UTType::movie, ""},
    TypeRow{UTType::mpeg4Movie, UTType::movie, "mp4 mpg4"},
    TypeRow{UTType::quickTimeMovie, UTType::movie, "mov qt"},
    TypeRow{UTType::m4vVideo, UTType::movie, "m4v"},
    TypeRow{UTType::avi, UTType::movie, "avi"},
    // Further containers the FFmpeg-backed media layer opens and plays.
    TypeRow{UTType::matroska, UTType::movie, "mkv"},
    TypeRow{UTType::webm, UTType::movie, "webm"},
    TypeRow{UTType::mpegTransportStream, UTType::movie, "mts m2ts"},
    TypeRow{UTType::mpeg, UTType::movie, "mpg mpeg"},
    TypeRow{UTType::threeGpp, UTType::movie, "3gp"},
    TypeRow{UTType::windowsMediaVideo, UTType::movie, "wmv"},
    TypeRow{UTType::oggVideo, UTType::movie, "ogv"},
    TypeRow{UTType::text, UTType::data, ""},
    TypeRow{UTType::plainText, UTType::text, "txt text"},
};

std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool listsExtension(std::string_view extensions, std::string_view ext) {
    while (!extensions.empty()) {
        const std::size_t space = extensions.find(' ');
        if (extensions.substr(0, space) == ext)
            return true;
        if (space == std::string_view::npos)
            break;
        extensions.remove_prefix(space + 1);
    }
    return false;
}

// The parent of a type; RAW vendor types sit below the generic RAW type.
std::optional<std::string_view> parentOf(std::string_view identifier) {
    for (const auto& row : kTypes)
        if (row.identifier == identifier)
            return row.parent.empty() ? std::nullopt : std::optional(row.parent);
    if (isRawImageType(identifier))
        return kCameraRawImageIdentifier;
    return std::nullopt;
}

} // namespace

std::optional<std::string> typeIdentifierForExtension(std::string_view extension,
                                                      std::string_view conformingTo) {
    const std::string ext = lowered(extension);
    if (ext.empty())
        return std::nullopt;
    std::optional<std::string> found;
    for (const auto& row : kTypes)
        if (listsExtension(row.extensions, ext))
            found = std::string(row.identifier);
    if (!found)
        if (auto raw = rawIdentifierForExtension(ext))
            found = std::string(*raw);
    if (found && !typeConforms(*found, conformingTo))
        return std::nullopt;
    return found;
}

bool typeConforms(std::string_view identifier, std::string_view parent) {
    std::optional<std::string_view> at = identifier;
    for (int depth = 0; at && depth < 8; ++depth) {
        if (*at == parent)
            return true;
        at = parentOf(*at);
    }
    return false;
}

std::vector<std::string> extensionsConformingTo(std::string_view parent) {
    std::vector<std::string> found;
    const auto add = [&](std::string_view extension) {
        if (std::ranges::find(found, extension) == found.end())
            found.emplace_back(extension);
    };
    for (const auto& row : kTypes) {
        if (!typeConforms(row.identifier, parent))
            continue;
        for (std::string_view rest = row.extensions; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            add(rest.substr(0, space));
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
    }
    for (const auto& raw : kRawExtensions)
        if (typeConforms(raw.identifier, parent))
            add(raw.extension);
    return found;
}

bool isKnownType(std::string_view identifier) {
    return std::ranges::any_of(kTypes, [&](const TypeRow& r) { return r.identifier == identifier; }) ||
           isRawImageType(identifier);
}

std::optional<std::string> preferredExtension(std::string_view identifier) {
    for (const auto& row : kTypes)
        if (row.identifier == identifier && !row.extensions.empty())
            return std::string(row.extensions.substr(0, row.extensions.find(' ')));
    for (const auto& raw : kRawExtensions)
        if (raw.identifier == identifier)
            return std::string(raw.extension);
    return std::nullopt;
}

std::string_view typeIdentifier(ImageFileFormat format) {
    switch (format) {
    case ImageFileFormat::JPEG:
        return "public.jpeg";
    case ImageFileFormat::PNG:
        return "public.png";
    case ImageFileFormat::TIFF:
        return "public.tiff";
    case ImageFileFormat::HEIC:
        return "public.heic";
    case ImageFileFormat::CameraRaw:
        return kCameraRawImageIdentifier;
    }
    return "public.jpeg";
}

bool isRawImageType(std::string_view identifier) {
    return identifier == kCameraRawImageIdentifier ||
           std::ranges::any_of(kRawExtensions,
                               [&](const RawExtension& r) { return r.identifier == identifier; });
}

std::string_view fileExtension(ImageFileFormat format) {
    switch (format) {
    case ImageFileFormat::JPEG:
        return "jpg";
    case ImageFileFormat::PNG:
        return "png";
    case ImageFileFormat::TIFF:
        return "tif";
    case ImageFileFormat::HEIC:
        return "heic";
    case ImageFileFormat::CameraRaw:
        return "dng";
    }
    return "jpg";
}

Expected<ImageFileType> detectImageFileType(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return unreadable(path, "not a regular file");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return unreadable(path, "cannot open");
    std::string head(64, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (head.empty())
        return unreadable(path, "empty file");

    const std::string ext = lowerExtension(path);
    const auto rawId = rawIdentifierForExtension(ext);
    auto raw = [&] {
        return ImageFileType{ImageFileFormat::CameraRaw,
                             std::string(rawId.value_or(kCameraRawImageIdentifier))};
    };
    auto plain = [](ImageFileFormat f) { return ImageFileType{f, std::string(typeIdentifier(f))}; };

    if (startsWith(head, "\xFF\xD8\xFF"))
        return plain(ImageFileFormat::JPEG);
    if (startsWith(head, "\x89PNG\r\n\x1A\n"))
        return plain(ImageFileFormat::PNG);
    if (auto f = formatFromFtyp(head))
        return *f == ImageFileFormat::CameraRaw ? raw() : plain(*f);
    if (startsWith(head, "FUJIFILMCCD-RAW") || startsWith(head, "IIRO") || startsWith(head, "IIRS") ||
        startsWith(head, std::string_view("IIU\0", 4)))
        return raw();
    if (startsWith(head, std::string_view("II*\0", 4)) || startsWith(head, std::string_view("MM\0*", 4)))
        return rawId ? raw() : plain(ImageFileFormat::TIFF);
    // Other RAW containers (Sigma, Minolta...) have signatures of their own;
    // LibRaw decides whether it reads them.
    if (rawId)
        return raw();
    return imageio::fail(ImageIOErrorCode::UnknownFormat, "The file is not an image in a supported format.",
                         path.string(), "Choose a HEIC, JPEG, PNG, TIFF or camera RAW file.");
}

} // namespace velisto
