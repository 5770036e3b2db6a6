#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <string>
#include <string_view>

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

// Works out a file's type from its leading bytes. TIFF-shaped RAW formats
// (CR2, NEF, ARW, DNG...) are told apart from TIFF by the extension, in any
// letter case. Fails for missing, empty and unrecognised files.
Expected<ImageFileType> detectImageFileType(const std::filesystem::path& path);

} // namespace velisto
