#pragma once

// The records of the folder-backed photo library: assets, their resources,
// the adjustment data of in-place edits and the access levels of the
// authorisation the user grants.

#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Json/RecordList.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

inline constexpr const char* kPhotosErrorDomain = "Velisto.Photos";

enum class PhotosErrorCode {
    indexUnreadable = 1, // the index exists but cannot be read; it is kept as it is
    libraryUnavailable,  // the library folder cannot be made or listed
    fileMissing,         // a file the index names is gone
    invalidRequest,      // a change request that cannot be carried out
    writeFailed,         // copying a file or writing the index failed
    cancelled,
    typeUnavailable, // an item provider has no data of the asked type
};

enum class PhotoMediaType { image, video };

// The stand-in of a Photos asset subtype: a Live Photo is an image with a
// paired motion file.
enum class PhotoAccessLevel { addOnly, readWrite };

enum class PhotoAuthorizationStatus { notDetermined, restricted, denied, authorized, limited };

std::string_view rawValue(PhotoAuthorizationStatus status);
std::optional<PhotoAuthorizationStatus> photoAuthorizationStatusFromRawValue(std::string_view raw);

// What an app stores with an in-place edit so that it can re-open or revert
// it; the library keeps it and hands it back unchanged.
struct AdjustmentData {
    std::string formatIdentifier;
    std::string formatVersion;
    std::string data;
    bool operator==(const AdjustmentData&) const = default;
};

// One asset of the library. File names are plain names inside the library
// folder (rendered edits inside its "Edits" folder); they become paths only
// through PhotoLibrary, which checks them.
struct PhotoAsset {
    std::string localIdentifier; // upper-case UUID
    PhotoMediaType mediaType = PhotoMediaType::image;
    std::optional<std::chrono::system_clock::time_point> creationDate;
    std::optional<GeoLocation> location;
    std::string originalFile;
    std::optional<std::string> pairedVideoFile; // the motion of a Live Photo
    std::optional<std::string> renderedFile;    // the current edit, the original kept for revert
    std::optional<std::string> renderedVideoFile;
    std::optional<AdjustmentData> adjustmentData;
    bool canEditContent = true;
    // A video Photos delivers as a composition (no single file); only fakes
    // and hand-written indexes set it.
    bool isComposition = false;
    // Keeps what this version cannot read of the stored entry.
    json::RecordOrigin origin;

    bool isLivePhoto() const { return mediaType == PhotoMediaType::image && pairedVideoFile.has_value(); }
    bool operator==(const PhotoAsset&) const = default;
};

enum class AssetResourceType { photo, fullSizePhoto, video, pairedVideo, fullSizePairedVideo };

// One stored file of an asset or a loaded Live Photo.
struct AssetResource {
    AssetResourceType type = AssetResourceType::photo;
    std::string originalFilename;
    std::filesystem::path file;
    bool operator==(const AssetResource&) const = default;
};

// A Live Photo as an item provider loads it: its resources, still first.
struct LivePhoto {
    std::vector<AssetResource> resources;
    bool operator==(const LivePhoto&) const = default;
};

// The type identifier item providers register for a Live Photo.
inline constexpr const char* kLivePhotoTypeIdentifier = "com.apple.live-photo";

} // namespace velisto
