#pragma once

// In-place edits of library assets: the input an edit starts from, the
// output it fills (rendered files and adjustment data) and, for Live
// Photos, the editing context that renders the still and every motion frame
// through a frame processor and re-encodes the motion.

#include "Platform/ImageCore/Image.h"
#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class PhotoLibrary;

struct ContentEditingInputRequestOptions {
    bool isNetworkAccessAllowed = false; // kept for callers; the library is local
    // Whether the app can re-open an edit with this adjustment data; when it
    // can, the input is the original and carries the data, otherwise the
    // input is the asset as currently shown.
    std::function<bool(const AdjustmentData&)> canHandleAdjustmentData;
};

struct ContentEditingInput {
    std::string assetIdentifier;
    PhotoMediaType mediaType = PhotoMediaType::image;
    std::filesystem::path fullSizeImageURL;
    int fullSizeImageOrientation = 1; // EXIF orientation of that file
    std::optional<AdjustmentData> adjustmentData;
    // The motion of a Live Photo, matching the still.
    std::optional<std::filesystem::path> livePhotoVideoURL;
};

Expected<ContentEditingInput>
requestContentEditingInput(PhotoLibrary& library, const PhotoAsset& asset,
                           const ContentEditingInputRequestOptions& options = {});

// Where an edit puts its rendered files before a change commits them: a
// private folder in the app's temporary folder, one path per rendered type.
class ContentEditingOutput {
public:
    explicit ContentEditingOutput(const ContentEditingInput& input);

    const std::string& assetIdentifier() const { return m_assetIdentifier; }
    bool isLivePhoto() const { return m_isLivePhoto; }

    std::optional<AdjustmentData> adjustmentData;

    // JPEG and HEIC; JPEG is the default.
    const std::vector<std::string>& supportedRenderedContentTypes() const;
    std::string defaultRenderedContentType() const;
    // The path for a supported type; an error for any other type.
    Expected<std::filesystem::path> renderedContentURL(std::string_view typeIdentifier) const;
    // The path of the default type.
    std::filesystem::path renderedContentURL() const;
    // The re-encoded motion of a Live Photo.
    std::filesystem::path renderedVideoURL() const;

    // The rendered still an edit wrote (the newest of the type paths), if any.
    std::optional<std::filesystem::path> writtenRenderedContent() const;

private:
    std::string m_assetIdentifier;
    bool m_isLivePhoto = false;
    std::filesystem::path m_folder;
    std::optional<Error> m_folderFailure;
};

// One frame handed to a Live Photo's frame processor.
struct LivePhotoFrame {
    enum class Type { photo, video };
    Type type = Type::photo;
    ImagePtr image;
    double time = 0; // seconds into the motion; 0 for the still
};

class LivePhotoEditingContext {
public:
    using FrameProcessor = std::function<ImagePtr(const LivePhotoFrame&)>;

    // A context for inputs with a motion file; none otherwise or when the
    // still cannot be read.
    static std::optional<LivePhotoEditingContext> make(const ContentEditingInput& input);

    // The still, upright, and the orientation its file records.
    const ImagePtr& fullSizeImage() const { return m_fullSizeImage; }
    int orientation() const { return m_orientation; }

    // Called for the still and for every motion frame; may run on any
    // thread, so it must only read shared state. Frames it returns null for
    // stay as they were.
    void setFrameProcessor(FrameProcessor processor) { m_frameProcessor = std::move(processor); }

    // Renders the still as JPEG to the output's default path and re-encodes
    // the motion (H.264 in a QuickTime file, size and rate kept) to its
    // video path. Blocking.
    Expected<void> saveLivePhoto(const ContentEditingOutput& output) const;

private:
    ContentEditingInput m_input;
    ImagePtr m_fullSizeImage;
    int m_orientation = 1;
    FrameProcessor m_frameProcessor;
};

} // namespace velisto
