#include "Features/DebugViews/AutoEdit/Output/VideoLibrarySaver.h"

#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/Logger.h"

namespace velisto {

namespace {

bool isGranted(PhotoAuthorizationStatus status) {
    return status == PhotoAuthorizationStatus::authorized || status == PhotoAuthorizationStatus::limited;
}

} // namespace

Error photoLibraryAccessDeniedError() {
    return makeError(kPhotoLibraryErrorDomain, 1, "Photo library access denied").error();
}

VideoLibrarySaver::VideoLibrarySaver(Dependencies dependencies)
    : m_photoAssets(dependencies.photoAssets ? *dependencies.photoAssets : PhotoAssetsService::shared()),
      m_dispatcher(dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher()) {}

VideoLibrarySaver::~VideoLibrarySaver() = default;

void VideoLibrarySaver::saveVideoToPhotoLibrary(std::filesystem::path url,
                                                std::function<void(Expected<void>)> done) {
    std::weak_ptr<int> alive = m_lifetime;
    MainDispatcher* dispatcher = &m_dispatcher;
    // The answer may come on any thread; the rest goes on from the main one.
    PhotoAuthorization::request(PhotoAccessLevel::addOnly,
                                [this, alive, dispatcher, url = std::move(url),
                                 done = std::move(done)](PhotoAuthorizationStatus status) {
                                    dispatcher->post([this, alive, dispatcher, url, done, status] {
                                        if (!alive.lock())
                                            return;
                                        if (!isGranted(status)) {
                                            done(std::unexpected(photoLibraryAccessDeniedError()));
                                            return;
                                        }
                                        if (!m_worker)
                                            m_worker = std::make_unique<SerialExecutor>("LibrarySave");
                                        const PhotoAssetsService* service = &m_photoAssets;
                                        m_worker->submit([alive, dispatcher, service, url, done] {
                                            auto saved = service->saveExports({url}, true, {}, {});
                                            dispatcher->post([alive, saved = std::move(saved), done] {
                                                if (!alive.lock())
                                                    return;
                                                if (saved)
                                                    VELISTO_LOG_INFO("Video saved to photo library");
                                                done(saved);
                                            });
                                        });
                                    });
                                });
}

} // namespace velisto
