/*
 * Keeps rendered LUT previews as JPEG files and hands their paths to callers. render() turns the
 * LUT path into a cache file name, then joins a render in flight, answers with the file on disk,
 * or gives the job to the engine. The engine's callback writes the JPEG on the render thread and
 * posts the answer to the main dispatcher, where waiters and observers are called. The waiters
 * table has no lock and belongs to the main thread; the image cache pointer has a mutex because
 * both threads use it.
 */
#include "CoreFolder/LUTRender/LUTRender.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace velisto {

namespace fs = std::filesystem;

// Main-thread state, shared with the render jobs so that an answer always
// reaches its waiters, also when the cache object is gone by then.
struct LUTRender::State {
    // An entry lives from the moment a render is queued until its answer is delivered. The vector
    // holds the completion of the request that started the render and of those that joined it.
    std::map<std::string, std::vector<Completion>> waiters; // by cache file
    Signal<CompleteResponse> completed;

    // Read on the render thread, written on the main thread.
    std::shared_ptr<ImageCache> imageCache() const {
        // Hands out a copy of the pointer, so the lock is free again before the cache is used, and
        // the cache stays alive even if setImageCache() replaces it meanwhile.
        std::lock_guard lock(cacheMutex);
        return cache;
    }
    // Looks the cache up at each call and does nothing when none is set.
    void evict(const fs::path& file) const {
        if (auto current = imageCache())
            current->remove(file);
    }
    mutable std::mutex cacheMutex;
    std::shared_ptr<ImageCache> cache;
};

namespace {

Error cacheError(std::string description, std::string detail) {
    return Error{"Velisto.LUTRender", 1, std::move(description), {}, std::move(detail)};
}

// Encodes the preview; a write that leaves no file (or an empty one) is a failure.
Expected<void> writePreview(const PixelBuffer& image, const fs::path& target, double quality) {
    // The old file goes first, so the size check below cannot take a leftover for new output.
    // Usually there is nothing to remove, which is why this error code is not looked at.
    std::error_code ignored;
    fs::remove(target, ignored);
    ImageWriteOptions options;
    options.format = ImageFileFormat::JPEG;
    options.quality = quality;
    if (auto written = writeImage(image, target, options); !written)
        return std::unexpected(written.error());
    std::error_code error;
    // This overload reports a missing file through the error code instead of throwing, so a write
    // that claims success but leaves nothing still ends as a failure.
    const auto size = fs::file_size(target, error);
    if (error || size == 0)
        return std::unexpected(cacheError("The preview could not be saved.",
                                          "JPEG encoding produced no data for " + target.string()));
    return {};
}

} // namespace

LUTRender::Options LUTRender::lutPreviews() {
    return {"sm", "RenderCached"};
}

LUTRender::Options LUTRender::detailPreviews() {
    return {"det-", "EditRendered"};
}

LUTRender::LUTRender(Options options, std::shared_ptr<LutOnlyRenderEngine> engine,
                     std::shared_ptr<LoadedLutsStore> lutsStore)
    : m_options(std::move(options)), m_engine(std::move(engine)), m_lutsStore(std::move(lutsStore)),
      m_state(std::make_shared<State>()) {}

LUTRender::~LUTRender() = default;

Expected<fs::path> LUTRender::cacheFolder() const {
    return ensureContainerDirectory(m_options.folderName);
}

Expected<fs::path> LUTRender::cacheURL(const fs::path& lutPath) const {
    auto folder = cacheFolder();
    if (!folder)
        return std::unexpected(folder.error());
    const std::string base = m_options.prefix + lutPath.stem().string();
    const std::string slug = slugified(base).value_or(base);
    // The digest covers the whole path with its extension: /a/x.cube and /b/x.cube have the same
    // stem but get different files, while /a/b/../x.cube and /a/x.cube share one. The normalising
    // works on the text alone, so symbolic links are not followed.
    const std::string digest = textDigest(fs::absolute(lutPath).lexically_normal().string());
    // The slug may be empty or unsafe only when the base name is; the
    // sanitiser keeps the name a single component in every case.
    const auto name = sanitizedPathComponent(slug + "-" + digest + ".jpg");
    if (!name)
        return std::unexpected(
            cacheError("The preview could not be saved.", "no file name for " + lutPath.string()));
    return *folder / *name;
}

bool LUTRender::isRendering(const fs::path& cacheFile) const {
    // Main thread only, like every use of the table. The lookup compares strings, so pass the path
    // as cacheURL() returns it.
    return m_state->waiters.contains(cacheFile.string());
}

void LUTRender::loadPreview(const LUTValue& lut, std::string id, std::shared_ptr<const PixelBuffer> input,
                            Completion completion) {
    LutRenderRequest request;
    request.prefix = m_options.prefix;
    request.lutPath = lut.path;
    request.id = std::move(id);
    request.resourceType = lut.resourceType;
    request.compression = 0.3;
    render(request, std::move(input), std::move(completion));
}

void LUTRender::render(const LutRenderRequest& request, std::shared_ptr<const PixelBuffer> input,
                       Completion completion) {
    // For answers known without a render. They take the dispatcher too, and go to this completion
    // alone, not to the onLoadCompleted() observers. The completion is moved out, so this may be
    // called once per request, and the caller must return afterwards.
    const auto answerNow = [&](Expected<fs::path> result) {
        mainDispatcher().post([completion = std::move(completion), result = std::move(result)]() mutable {
            if (completion)
                completion(std::move(result));
        });
    };
    auto target = cacheURL(request.lutPath);
    if (!target) {
        VELISTO_LOG_INFO("Failed to render ", target.error().description, ", ", request.lutPath.string());
        answerNow(std::unexpected(target.error()));
        return;
    }
    const std::string key = target->string();
    // Checked and joined in one step on the main thread.
    if (const auto inFlight = m_state->waiters.find(key); inFlight != m_state->waiters.end()) {
        // Only the completion joins; the input, quality and id of this request are not used. If
        // request A started the render and B joins, one response with A's id is published and both
        // completions are called.
        inFlight->second.push_back(std::move(completion));
        return;
    }
    std::error_code error;
    // Must come after the in-flight check: a file being written may already exist half-finished,
    // and would be handed out here. A failed existence check counts as no file and leads to a
    // render.
    if (!m_skipCaching && fs::exists(*target, error)) {
        answerNow(*target);
        return;
    }
    // Entered before the engine gets the job, so that later requests find it and the answer finds
    // its waiters.
    m_state->waiters[key].push_back(std::move(completion));

    const fs::path file = *target;
    const double quality = request.compression;
    // The callback holds the shared state and copies of the values, not this object, because it
    // may run after the LUTRender is gone.
    m_engine->render(request, std::move(input), ColorSpaceId::Rec709,
                     [state = m_state, key, file, quality, request](Expected<PixelBuffer> image) {
                         Expected<fs::path> result = file;
                         if (!image) {
                             result = std::unexpected(image.error());
                         } else {
                             // Before and after the write: no reader keeps the old picture.
                             state->evict(file);
                             if (auto written = writePreview(*image, file, quality); !written)
                                 result = std::unexpected(written.error());
                             state->evict(file);
                         }
                         // A cancelled render is a normal part of shutdown: its waiters are
                         // answered, but nothing is logged.
                         if (!result && !isCancelledRender(result.error()))
                             VELISTO_LOG_INFO("Failed to render ", result.error().description, ", ",
                                              request.lutPath.string());
                         mainDispatcher().post([state, key, id = request.id, result = std::move(result)] {
                             // The list is moved out and the entry erased before anyone is called.
                             // A completion may therefore request the same file again: it starts
                             // from a clean table and cannot change the list being walked.
                             std::vector<Completion> waiting;
                             if (const auto found = state->waiters.find(key); found != state->waiters.end()) {
                                 waiting = std::move(found->second);
                                 state->waiters.erase(found);
                             }
                             CompleteResponse response;
                             response.id = id;
                             if (result)
                                 response.value = *result;
                             else
                                 response.error = result.error();
                             // Observers hear once per render and before the waiters, who are then
                             // called in the order of their requests.
                             state->completed.send(response);
                             for (Completion& completion : waiting)
                                 if (completion)
                                     completion(result);
                         });
                     });
}

Expected<void> LUTRender::clearCache() {
    auto folder = cacheFolder();
    if (!folder)
        return std::unexpected(folder.error());
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(*folder, error)) {
        m_state->evict(entry.path());
        // A file that cannot be removed is logged and the loop goes on, so one failure does not
        // keep the others in place.
        VELISTO_LOG_IF_FAILED(removeItemInside(entry.path(), *folder), "A leftover could not be removed");
    }
    return {};
}

// Takes the lock that imageCache() takes, as the render thread may be reading the pointer. Passing
// null turns eviction off.
void LUTRender::setImageCache(std::shared_ptr<ImageCache> cache) {
    std::lock_guard lock(m_state->cacheMutex);
    m_state->cache = std::move(cache);
}

// The file name is worked out again from the path alone, so the LUT itself need not exist any
// more.
Expected<void> LUTRender::removeCachedRender(const fs::path& lutPath) {
    auto target = cacheURL(lutPath);
    if (!target)
        return std::unexpected(target.error());
    auto folder = cacheFolder();
    if (!folder)
        return std::unexpected(folder.error());
    return removeItemInside(*target, *folder);
}

void LUTRender::dumpAll() {
    removeSessionFolders();
    RenderContextManager::shared().releaseContext();
}

void LUTRender::removeSessionFolders() const {
    auto documents = appDirectory(AppDirectory::Documents);
    // cacheFolder() is avoided here because it would create a missing folder just to have it
    // deleted.
    auto folder = containerDirectoryURL(m_options.folderName);
    if (!documents || !folder) {
        VELISTO_LOG_INFO("Failed to purge cache");
    } else {
        std::error_code error;
        // Eviction needs the file names, so it has to run while the folder can still be listed.
        for (const auto& entry : fs::directory_iterator(*folder, error))
            m_state->evict(entry.path());
        for (const char* name : {"EditingVideo", "EditRendered"})
            VELISTO_LOG_IF_FAILED(removeItemInside(*documents / name, *documents),
                                  "A leftover could not be removed");
        VELISTO_LOG_IF_FAILED(removeItemInside(*folder, *documents), "A leftover could not be removed");
    }
}

// The store and the registry are both optional; the files and the render context are released
// either way.
void LUTRender::clearEditingSession(MaskRendererRegistry* drawMasks) {
    if (m_lutsStore)
        m_lutsStore->removeAll();
    if (drawMasks)
        drawMasks->removeAll();
    dumpAll();
}

Subscription LUTRender::onLoadCompleted(std::function<void(const CompleteResponse&)> observer) const {
    return m_state->completed.connect(std::move(observer));
}

LutRenderCaches makeLutRenderCaches(std::shared_ptr<LoadedLutsStore> lutsStore,
                                    std::shared_ptr<ImageCache> imageCache) {
    LutRenderCaches caches;
    // The engine and both caches get the same store, so clearEditingSession() on either cache
    // empties the table the engine loads into.
    caches.engine = std::make_shared<LutOnlyRenderEngine>(lutsStore);
    caches.previews = std::make_unique<LUTRender>(LUTRender::lutPreviews(), caches.engine, lutsStore);
    caches.details = std::make_unique<LUTRender>(LUTRender::detailPreviews(), caches.engine, lutsStore);
    caches.previews->setImageCache(imageCache);
    caches.details->setImageCache(std::move(imageCache));
    return caches;
}

} // namespace velisto
