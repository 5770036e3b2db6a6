#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The image file formats the app reads; all but CameraRaw are also written.
enum class ImageFileFormat { JPEG, PNG, TIFF, HEIC, CameraRaw };

// A file's format with its uniform type identifier ("public.jpeg",
// "public.png", "public.tiff", "public.heic", and for RAW files a vendor
// identifier such as "com.canon.cr2-raw-image" or the generic
// "public.camera-raw-image").
struct ImageFileType {
    ImageFileFormat format = ImageFileFormat::JPEG;
    std::string identifier = "public.jpeg";

    bool operator==(const ImageFileType&) const = default;
};

inline constexpr std::string_view kCameraRawImageIdentifier = "public.camera-raw-image";

// "public.jpeg", "public.png", "public.tiff", "public.heic", "public.camera-raw-image".
std::string_view typeIdentifier(ImageFileFormat format);

// True for "public.camera-raw-image" and every vendor RAW identifier that
// conforms to it.
bool isRawImageType(std::string_view identifier);

// The usual file extension, without the dot ("jpg", "png", "tif", "heic").
std::string_view fileExtension(ImageFileFormat format);

// The app's one table of uniform type identifiers: a lookup by file
// extension and the conformance between types, for images and movies alike.
// Every type conforms to itself and to the types above it:
//   public.jpeg, public.png, public.tiff, public.heic, every RAW type
//     -> public.image -> public.data
//   public.mpeg-4, com.apple.quicktime-movie, com.apple.m4v-video, public.avi,
//   Matroska, WebM, MPEG-2 transport streams, MPEG, 3GPP, WMV, Ogg video,
//   public.video -> public.movie -> public.audiovisual-content -> public.data
//   public.plain-text -> public.text -> public.data
namespace UTType {
inline constexpr std::string_view data = "public.data";
inline constexpr std::string_view image = "public.image";
inline constexpr std::string_view jpeg = "public.jpeg";
inline constexpr std::string_view png = "public.png";
inline constexpr std::string_view tiff = "public.tiff";
inline constexpr std::string_view heic = "public.heic";
inline constexpr std::string_view movie = "public.movie";
inline constexpr std::string_view video = "public.video";
inline constexpr std::string_view mpeg4Movie = "public.mpeg-4";
inline constexpr std::string_view quickTimeMovie = "com.apple.quicktime-movie";
inline constexpr std::string_view m4vVideo = "com.apple.m4v-video";
inline constexpr std::string_view avi = "public.avi";
inline constexpr std::string_view matroska = "org.matroska.mkv";
inline constexpr std::string_view webm = "org.webmproject.webm";
inline constexpr std::string_view mpegTransportStream = "public.mpeg-2-transport-stream";
inline constexpr std::string_view mpeg = "public.mpeg";
inline constexpr std::string_view threeGpp = "public.3gpp";
inline constexpr std::string_view windowsMediaVideo = "com.microsoft.windows-media-wmv";
inline constexpr std::string_view oggVideo = "org.xiph.ogv";
inline constexpr std::string_view audiovisualContent = "public.audiovisual-content";
inline constexpr std::string_view plainText = "public.plain-text";
inline constexpr std::string_view text = "public.text";
} // namespace UTType

// The type of a file extension (without the dot, any letter case) that
// conforms to `conformingTo` (public.data by default); none when the table
// has no such type.
std::optional<std::string> typeIdentifierForExtension(std::string_view extension,
                                                      std::string_view conformingTo = UTType::data);
// Whether `identifier` is `parent` or lies below it in the table; unknown
// identifiers conform only to themselves.
bool typeConforms(std::string_view identifier, std::string_view parent);
// Every extension (lower case, without the dot) of the types at or below
// `parent`, in table order: what the file dialogs offer for images or movies.
std::vector<std::string> extensionsConformingTo(std::string_view parent);
// Whether the table knows the identifier.
bool isKnownType(std::string_view identifier);
// The usual extension of a type ("jpg", "mov", "mp4"...); none when unknown.
std::optional<std::string> preferredExtension(std::string_view identifier);

// Works out a file's type from its leading bytes. TIFF-shaped RAW formats
// (CR2, NEF, ARW, DNG...) are told apart from TIFF by the extension, in any
// letter case. Fails for missing, empty and unrecognised files.
Expected<ImageFileType> detectImageFileType(const std::filesystem::path& path);

} // namespace velisto
