/*
 * Serves graded LUT thumbnails from a memory cache, from a render already under way, or from a new
 * one. A new request is entered in the in-flight map, waits for a semaphore permit, is rendered to
 * a file, decoded on the worker, and comes back to the main thread to be cached and answered. The
 * cache, map and semaphore live in one shared State, touched only on the main thread, while tasks
 * carry the waiters and the cancel flag. Each permit taken is given back in finish(), which a task
 * has to reach for its waiters to be answered.
 */
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"

#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/LruCache.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Uuid.h"
#include "Views/LUTGalleryView/AsyncSemaphore.h"

#include <map>
#include <vector>

namespace velisto {

namespace fs = std::filesystem;

namespace {

// Four bytes a pixel, widened before multiplying so the product is not computed in int. A 768 x
// 512 image costs 1,572,864 bytes, so 120 of them fill the 180 MiB limit before the 150-entry
// limit is reached.
std::size_t thumbnailCost(const LUTThumbnailRenderer::Image& image) {
    return image ? static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()) * 4
                 : 0;
}

// One render in flight and everyone waiting for it.
struct RenderTask {
    std::string key;
    std::vector<LUTThumbnailRenderer::Completion> waiters;
    // Set by clear(). It stops a task that has not begun rendering, but for one already rendering
    // it only keeps the result out of the cache.
    bool cancelled = false;
};

} // namespace

// Main-thread state. Callbacks of the file render, the semaphore and the
// decode worker hold it weakly and lock it only on the main thread, so the
// last owner is always the renderer and the worker is joined from the main
// thread.
struct LUTThumbnailRenderer::State {
    State(FileRender render, int limit, int maxPixel)
        : fileRender(std::move(render)), semaphore(limit), maxPixel(maxPixel),
          cache(kCacheCountLimit, kCacheCostLimit, thumbnailCost) {}

    void start(const std::shared_ptr<RenderTask>& task, const LUTValue& lut, Image input);
    void finish(const std::shared_ptr<RenderTask>& task, Image image);

    FileRender fileRender;
    AsyncSemaphore semaphore;
    const int maxPixel;
    LruCache<std::string, Image> cache;
    std::map<std::string, std::shared_ptr<RenderTask>> inFlight;
    // Weak, because a strong pointer to itself would keep the State alive for ever. The renderer's
    // constructor sets it right after make_shared; start() copies it into its callbacks, which
    // would do nothing if it were empty.
    std::weak_ptr<State> self;
    // Declared last: joined first, while the rest is still whole.
    SerialExecutor decoder{"lut-thumbs"};
};

void LUTThumbnailRenderer::State::start(const std::shared_ptr<RenderTask>& task, const LUTValue& lut,
                                        Image input) {
    // The permit covers both the render and the decode, so the limit also bounds how many written
    // files wait for the worker.
    semaphore.wait([weak = self, task, lut, input = std::move(input)]() mutable {
        const auto state = weak.lock();
        if (!state)
            return;
        // clear() may have run while the task was waiting. The permit is already held here, so
        // returning without finish() would lose it for good and leave the waiters unanswered.
        if (task->cancelled) {
            state->finish(task, nullptr);
            return;
        }
        LutRenderRequest request;
        request.prefix = state->fileRender.prefix;
        request.lutPath = lut.path;
        request.id = makeUUIDString();
        request.resourceType = lut.resourceType;
        request.compression = 0.3;
        state->fileRender.render(request, std::move(input), [weak, task](Expected<fs::path> file) {
            const auto state = weak.lock();
            if (!state)
                return;
            if (!file) {
                state->finish(task, nullptr);
                return;
            }
            // The decode task holds the state only weakly and never locks it
            // off the main thread.
            state->decoder.submit([weak, task, path = *file, maxPixel = state->maxPixel] {
                Image image = loadDownsampledThumbnail(path, maxPixel);
                // finish() touches the semaphore, the map and the cache, so the decoded image is
                // carried back to the main thread first.
                mainDispatcher().post([weak, task, image = std::move(image)] {
                    if (const auto state = weak.lock())
                        state->finish(task, image);
                });
            });
        });
    });
}

void LUTThumbnailRenderer::State::finish(const std::shared_ptr<RenderTask>& task, Image image) {
    // Right for every outcome, because start() calls finish() only from inside the semaphore's
    // callback, with a permit held.
    semaphore.signal();
    // After clear() another task may own the key; only the task's own entry goes.
    if (const auto found = inFlight.find(task->key); found != inFlight.end() && found->second == task)
        inFlight.erase(found);
    // Cached before the waiters are called, so a completion that asks for the same key again can
    // find the image.
    if (image && !task->cancelled)
        cache.put(task->key, image);
    // Taken out of the task first, so the loop runs over a list that nothing else can change while
    // completions call back into the renderer.
    const auto waiters = std::move(task->waiters);
    task->waiters.clear();
    for (const Completion& completion : waiters)
        if (completion)
            completion(image);
}

LUTThumbnailRenderer::LUTThumbnailRenderer(LUTRender& lutRender, int limit, int maxPixel)
    : LUTThumbnailRenderer(FileRender{lutRender.prefix(),
                                      [&lutRender](const LutRenderRequest& request, Image input,
                                                   LUTRender::Completion completion) {
                                          lutRender.render(request, std::move(input), std::move(completion));
                                      }},
                           limit, maxPixel) {}

LUTThumbnailRenderer::LUTThumbnailRenderer(FileRender fileRender, int limit, int maxPixel)
    : m_maxPixel(maxPixel), m_state(std::make_shared<State>(std::move(fileRender), limit, maxPixel)) {
    // Possible only now: a weak pointer to the State needs the shared owner that make_shared has
    // just created.
    m_state->self = m_state;
}

LUTThumbnailRenderer::~LUTThumbnailRenderer() = default;

// One LUT under input keys "4" and "5" gives two separate entries, so a thumbnail of the earlier
// photo is not served for the later one.
std::string LUTThumbnailRenderer::thumbnailKey(const std::string& inputKey, const LUTValue& lut) {
    return inputKey + "#" + lut.path.string();
}

void LUTThumbnailRenderer::thumbnail(const LUTValue& lut, Image input, const std::string& inputKey,
                                     Completion completion) {
    const std::string key = thumbnailKey(inputKey, lut);
    if (auto cached = m_state->cache.get(key)) {
        mainDispatcher().post([completion = std::move(completion), image = std::move(*cached)] {
            if (completion)
                completion(image);
        });
        return;
    }
    if (const auto found = m_state->inFlight.find(key); found != m_state->inFlight.end()) {
        // The joining request's own input is dropped and it gets the picture rendered from the
        // first one. This holds only while equal input keys mean equal photos.
        found->second->waiters.push_back(std::move(completion));
        return;
    }
    auto task = std::make_shared<RenderTask>();
    task->key = key;
    task->waiters.push_back(std::move(completion));
    // Registered before the start is posted, so a second request made in the same turn joins this
    // task instead of rendering again.
    m_state->inFlight.emplace(key, task);
    // Posted, so even a render that answers at once answers after this call.
    mainDispatcher().post(
        [weak = std::weak_ptr<State>(m_state), task, lut, input = std::move(input)]() mutable {
            if (const auto state = weak.lock())
                state->start(task, lut, std::move(input));
        });
}

LUTThumbnailRenderer::Image LUTThumbnailRenderer::cached(const std::string& key) {
    auto found = m_state->cache.get(key);
    return found ? std::move(*found) : nullptr;
}

// Emptying the map does not destroy the tasks, as their callbacks still own them. A new request
// for the same key therefore starts a fresh render beside the cancelled one.
void LUTThumbnailRenderer::clear() {
    m_state->cache.clear();
    for (auto& [key, task] : m_state->inFlight)
        task->cancelled = true;
    m_state->inFlight.clear();
}

int LUTThumbnailRenderer::availablePermits() const {
    return m_state->semaphore.available();
}

// Counts tasks still waiting for a permit, but not cancelled ones, even while those hold a permit.
std::size_t LUTThumbnailRenderer::inFlightCount() const {
    return m_state->inFlight.size();
}

bool LUTThumbnailRenderer::isCached(const std::string& key) const {
    return m_state->cache.contains(key);
}

// A null result passes through finish() uncached, so a later request for the key renders again.
LUTThumbnailRenderer::Image loadDownsampledThumbnail(const fs::path& file, int maxPixel) {
    auto source = ImageSource::open(file);
    if (!source)
        return nullptr;
    auto pixels = source->thumbnail(maxPixel);
    if (!pixels)
        pixels = source->decode();
    if (!pixels)
        return nullptr;
    return std::make_shared<const PixelBuffer>(std::move(*pixels));
}

} // namespace velisto
