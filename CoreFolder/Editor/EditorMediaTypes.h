#pragma once

// Small value records of the editor's media view model.

#include "GradingTools/Values/CropValue.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/Media/MediaTypes.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

enum class EditorLayoutType { regular, filters, fullscreen, masks };

// Details of the loaded still.
struct ImageDetails {
    int width = 0; // the still as loaded for the preview
    int height = 0;
    std::optional<int> originalWidth; // the full-resolution file, when known
    std::optional<int> originalHeight;
    std::optional<std::filesystem::path> originalPath;
    bool operator==(const ImageDetails&) const = default;
};

// What the crop editor gets for one opening.
struct CropPayload {
    std::string id;
    ImagePtr image;
    std::optional<RectF> normalizedRect;
    std::optional<payload::Crop::TransformPayload> transformation;
    bool operator==(const CropPayload&) const = default;
};

// The remembered state of the filter list: the raw values of the open
// SliderGroup panels (loaded and saved by FilterGroupStateService) and the
// expanded colour-grade wheels (never stored).
struct FilterGroupState {
    std::set<std::string> openGroups;
    std::vector<std::string> selectedColorGradeIds;
    bool operator==(const FilterGroupState&) const = default;
};

inline constexpr const char* kResolveCurvesGroup = "Resolve Curves";
inline constexpr const char* kColorShiftGroup = "Color Shift";

// The video the player shows: its file and what the probe found in it.
struct EditorVideoAsset {
    std::filesystem::path url;
    AssetInfo info;
};

// The scoring options handed to the smart-crop engine.
struct SmartCropOptions {
    double detailWeight = 0.2;
    std::array<double, 3> skinColor{0.78, 0.57, 0.44};
    double skinBias = 0.01;
    double skinBrightnessMin = 0.2;
    double skinBrightnessMax = 1.0;
    double skinThreshold = 0.8;
    double skinWeight = 1.8;
    double saturationBrightnessMin = 0.05;
    double saturationBrightnessMax = 0.9;
    double saturationThreshold = 0.4;
    double saturationBias = 0.2;
    double saturationWeight = 0.1;
    int scoreDownSample = 8;
    int step = 8;
    double scaleStep = 0.1;
    double minScale = 0.8;
    double maxScale = 1.0;
    double edgeRadius = 0.4;
    double edgeWeight = -20;
    double outsideImportance = -0.5;
    double boostWeight = 100;
    bool ruleOfThirds = true;
    bool prescale = true;
    bool operator==(const SmartCropOptions&) const = default;
};

// A content-aware crop suggestion: a rectangle in fractions of the image
// (origin top left) for a target aspect of pixel width over pixel height,
// or none. Called on a worker thread.
using SmartCropEngine = std::function<std::optional<RectF>(const ImagePtr& image, double targetAspect,
                                                           const SmartCropOptions& options)>;

// Holds access to a medium outside the app's storage open for as long as
// the editor keeps it; dropping the last reference ends the access.
class ExternalAssetSource {
public:
    virtual ~ExternalAssetSource() = default;
    virtual const std::filesystem::path& url() const = 0;
};

// Where media outside the app's storage are reached (bookmarks and the
// Photos library). Any function may be empty: nothing is resolved then.
struct ExternalMediaAccess {
    // The held source of the file a bookmark stored under the medium's id
    // resolves to; null when there is none. Preferred over resolveBookmark.
    std::function<std::shared_ptr<ExternalAssetSource>(const std::string& mediumID)> openSource;
    // The file a bookmark stored under the medium's id resolves to.
    std::function<std::optional<std::filesystem::path>(const std::string& mediumID)> resolveBookmark;
    // The playable file of a Photos asset; none when it is not a video.
    // Blocking: called on a worker thread.
    std::function<Expected<std::optional<std::filesystem::path>>(const std::string& assetIdentifier)>
        requestPlayableVideo;
};

} // namespace velisto
