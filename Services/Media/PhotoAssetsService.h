#pragma once

// The app's one gateway to the photo library and to the capture metadata of
// media files: saves exports as new assets, looks up capture dates and
// locations, hands out playable videos, extracts Live Photo stills, stamps
// exported files with their original dates, and edits originals in place.
//
// Keeps no state of its own beyond the library it works on, so instances
// behave alike and may serve several threads at once. Every operation
// blocks on file I/O (and on the user's answer to an authorisation
// prompt): call them on a worker, never on the main thread.

#include "Platform/ImageCore/Image.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Photos/ContentEditing.h"
#include "Platform/Photos/ItemProvider.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Media/PhotoAssetsServiceError.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

using OptionalDate = std::optional<std::chrono::system_clock::time_point>;

class PhotoAssetsService {
public:
    // A playable video: the asset's own file, or a composition without one.
    struct PlayableVideoAssetResult {
        enum class Kind { directAsset, composition };
        Kind kind = Kind::directAsset;
        std::filesystem::path url; // directAsset only
        bool operator==(const PlayableVideoAssetResult&) const = default;
    };

    explicit PhotoAssetsService(PhotoLibrary& library = PhotoLibrary::shared());
    static PhotoAssetsService& shared();
    PhotoLibrary& library() const { return *m_library; }

    // Saves the files as new assets in one change (all or none). Dates and
    // locations are matched to the files by index; dates only while the
    // setting "preserveOriginalTimestamp" is on. Needs add-only access.
    Expected<void> saveExports(const std::vector<std::filesystem::path>& urls, bool isVideo,
                               const std::vector<OptionalDate>& originalCreationDates,
                               const std::vector<std::optional<GeoLocation>>& locations) const;

    // Sets the modification and access times of each file to its original
    // capture date (Linux keeps no settable creation time). Failures are
    // logged and skipped.
    static void applyOriginalTimestampsIfNeeded(const std::vector<std::filesystem::path>& urls,
                                                const std::vector<OptionalDate>& originalCreationDates,
                                                bool preserveTimestamp);

    // The first date of: the asset's creation date; for each file, first
    // before second, a video's creation-date metadata, then the file's
    // capture date. Never fails.
    OptionalDate captureDate(const std::optional<std::string>& assetIdentifier,
                             const std::optional<std::filesystem::path>& firstURL,
                             const std::optional<std::filesystem::path>& secondURL, bool isVideo) const;
    // The first location of: the asset's; for each file, a video's metadata
    // location or an image's GPS location. Never fails.
    std::optional<GeoLocation> location(const std::optional<std::string>& assetIdentifier,
                                        const std::optional<std::filesystem::path>& firstURL,
                                        const std::optional<std::filesystem::path>& secondURL,
                                        bool isVideo) const;
    // The location among a video's metadata items: the common "location"
    // item or one whose key contains "location.ISO6709", in key order.
    static std::optional<GeoLocation> videoLocation(const AssetInfo& asset);
    static std::optional<GeoLocation> videoLocation(const std::filesystem::path& video);
    // The GPS location of an image file, when it is a valid coordinate.
    static std::optional<GeoLocation> imageLocation(const std::filesystem::path& image);
    // ISO 6709 in signed decimal degrees ("+48.85837+002.29448+35.00/"),
    // blanks around it ignored.
    static std::optional<GeoLocation> readIso6709(std::string_view text);

    // Fails with assetNotFound for an identifier the app cannot see; none for
    // an asset that is no video.
    Expected<std::optional<PlayableVideoAssetResult>>
    requestPlayableVideoAsset(const std::string& identifier) const;

    // The still of a picked Live Photo, copied to "live_export_<UUID>.<ext>"
    // in the app's temporary folder; the caller owns the file. Afterwards,
    // entries of "tmp/live-photo-bundle" older than 5 seconds are removed.
    Expected<std::filesystem::path> livePhotoStillResourceURL(const ItemProvider& provider) const;

    // Writes the exported files into their original assets (the i-th file
    // into the i-th asset) with the app's adjustment data, all in one change:
    // every asset is edited or none. Needs read-write access.
    Expected<void> editOriginals(const std::vector<std::string>& assetIdentifiers,
                                 const std::vector<std::filesystem::path>& exportedURLs) const;

    // ---- Steps of the in-place edit, public for their tests ----------------
    // One stable app identifier followed by ".edit-original".
    static const std::string& adjustmentFormatIdentifier();
    // Version "1.0", data {"app": "Velisto", "editedAt": <ISO 8601 now>}.
    static AdjustmentData makeAdjustmentData();
    // The exported file copied byte for byte when the output takes its type,
    // otherwise transcoded into the output's default type with its metadata.
    static Expected<void> writeRenderedPhoto(const std::filesystem::path& file,
                                             const ContentEditingOutput& output);
    // The image stretched onto `target`, each axis scaled on its own (the
    // aspect may change), so nothing of it is cut away.
    static ImagePtr fitImage(const ImagePtr& image, const Rect& target);
    // The exported still as read or with `orientation` applied, whichever
    // aspect is closer to `extent`'s (as read on a tie), fitted to it.
    static Expected<ImagePtr> loadStillImage(const std::filesystem::path& file, int orientation,
                                             const Rect& extent);
    // `image` shown upright for an EXIF orientation 1..8; extent from the origin.
    static ImagePtr orientedImage(const ImagePtr& image, int orientation);

private:
    PhotoLibrary* m_library;
};

} // namespace velisto
