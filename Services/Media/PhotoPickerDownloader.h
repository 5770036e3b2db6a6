#pragma once

// The media import engine: turns picked files and picked library items into
// imported media, one VSModels::PhotoPickerModel each, ready for the editor.
//
//   A  a Files item, copied into "Documents/EditingVideo"
//   B  a Files video, used where it lies through a bookmark in BookmarkStore
//   C  a picked item placed as a file in the editing folder (a Live Photo as
//      its still)
//   D  a library video, used where it lies (the asset's own file)
//
// Every medium gets a preview image, the capture date from the photo
// library service, and its import is reported to telemetry
// ("media_import_started", "media_import_direct_files",
// "media_import_direct_photos").
//
// Threads: every operation but loadMedia() blocks and runs on the caller's
// thread (call them on a worker); loadMedia() works on the engine's own
// worker and posts its completion to the main thread. The engine keeps no
// per-import state, so imports may overlap. Its destructor waits for the
// work loadMedia() started.

#include "Platform/Photos/PhotoPickerTypes.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Media/PhotoAssetsService.h"
#include "TuCommon/Error.h"
#include "TuCommon/SerialExecutor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class BookmarkStore;
class MainDispatcher;
class TelemetryService;

class PhotoPickerDownloader {
public:
    using Medium = VSModels::PhotoPickerModel;
    using Completion = std::function<void(Expected<Medium>)>;

    inline static constexpr const char* kEditingFolderName = "EditingVideo";

    // The editing folder (imported files, image exports), made when missing.
    // Its first open in a process removes the temporaries of writes that an
    // earlier process left cut short.
    static Expected<std::filesystem::path> editingFolder();

    // `dispatcher` null: the process-wide main dispatcher.
    PhotoPickerDownloader(TelemetryService& telemetry, BookmarkStore& bookmarks,
                          PhotoAssetsService photoAssetsService, MainDispatcher* dispatcher = nullptr);
    ~PhotoPickerDownloader();

    // A file chosen in the document picker (A or B).
    Expected<Medium> importFile(const std::filesystem::path& url, const std::optional<std::string>& outPath);
    // B, or none when the file is to be copied instead.
    Expected<std::optional<Medium>> tryFilesDirectVideo(const std::filesystem::path& sourceURL);
    // One picked item (C or D). `completion` runs exactly once: before this
    // returns when the item has no usable type, otherwise later on the main thread.
    void loadMedia(std::shared_ptr<const ItemProvider> itemProvider,
                   std::optional<std::string> assetIdentifier, std::optional<std::string> outPath,
                   Completion completion);
    // D, or none when the item is to be placed as a file instead.
    Expected<std::optional<Medium>> tryPhotosLibraryDirectVideo(const std::string& assetIdentifier);
    // Picked items one after another, named "<outPath>_<i>" (or "batch_<i>");
    // the first failure ends the batch.
    Expected<std::vector<Medium>> download(const std::vector<PhotoPickerSelection>& selections,
                                           const std::optional<std::string>& outPath);
    // Copies or moves the file into the editing folder as "<outPath>.<ext>"
    // (or its own name), replacing a file of that name and keeping its
    // modification time. A file that already is the destination stays as it is.
    Expected<std::filesystem::path> storeInEditingFolder(const std::filesystem::path& sourceURL,
                                                         const std::optional<std::string>& outPath,
                                                         bool copy);
    // The preview: a video's frame at 0 s, a photo's 800-pixel thumbnail. A
    // photo that does not open is named by `shownPath` (default `path`).
    Expected<ImagePtr> loadThumbnailOrImage(const std::filesystem::path& path, bool isVideo,
                                            const std::filesystem::path& shownPath = {});

    // The "size_bucket" of a file size in bytes.
    static std::string sizeBucket(std::int64_t bytes);

private:
    Expected<Medium> importSelection(const ItemProvider& provider,
                                     const std::optional<std::string>& assetIdentifier,
                                     const std::optional<std::string>& outPath);
    Expected<std::filesystem::path> loadMediaUsingProvider(const ItemProvider& provider,
                                                           const std::string& typeIdentifier,
                                                           const std::optional<std::string>& outPath);
    void reportImport(const char* event, const char* source, bool isVideo,
                      std::optional<bool> externalReference,
                      const std::optional<std::filesystem::path>& sizedFile);

    TelemetryService& m_telemetry;
    BookmarkStore& m_bookmarks;
    PhotoAssetsService m_photoAssetsService;
    MainDispatcher* m_dispatcher;
    SerialExecutor m_worker{"media-import"};
};

} // namespace velisto
