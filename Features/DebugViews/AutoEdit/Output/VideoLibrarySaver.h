#pragma once

#include "Services/Media/PhotoAssetsService.h"
#include "TuCommon/Error.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace velisto {

inline constexpr const char* kPhotoLibraryErrorDomain = "PhotoLibrary";

// Domain "PhotoLibrary", code 1, "Photo library access denied".
Error photoLibraryAccessDeniedError();

// Puts a finished video of an auto edit run (a screen recording) into the
// photo library as one new video asset, through the app's photo library
// service. It needs add-only access: while that is undetermined the
// authorisation prompt asks the user first; any answer but a grant fails
// with photoLibraryAccessDeniedError() and leaves the library alone. A
// failed change passes the library's own error on. The file is never
// deleted here: the caller decides what becomes of it.
//
// Main thread. The authorisation is asked without blocking (its prompt
// answers on the main thread); the copy into the library runs on the
// saver's worker, which the destructor joins after the saves already
// begun. `done` runs on the main thread, and not once the saver is gone.
struct VideoLibrarySaverDependencies {
    // Default: PhotoAssetsService::shared().
    const PhotoAssetsService* photoAssets = nullptr;
    // Default: the process-wide main dispatcher.
    MainDispatcher* dispatcher = nullptr;
};

class VideoLibrarySaver {
public:
    using Dependencies = VideoLibrarySaverDependencies;

    explicit VideoLibrarySaver(Dependencies dependencies = {});
    ~VideoLibrarySaver();
    VideoLibrarySaver(const VideoLibrarySaver&) = delete;
    VideoLibrarySaver& operator=(const VideoLibrarySaver&) = delete;

    void saveVideoToPhotoLibrary(std::filesystem::path url, std::function<void(Expected<void>)> done);

private:
    const PhotoAssetsService& m_photoAssets;
    MainDispatcher& m_dispatcher;
    // Weakly held by every answer, so none runs once the saver is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    // Last: joined first, while everything its tasks use still exists.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
