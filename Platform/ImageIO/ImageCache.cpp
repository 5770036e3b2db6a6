#include "Platform/ImageIO/ImageCache.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace velisto {

namespace fs = std::filesystem;

namespace {

// A cache file that cannot be removed is only stale data: it is logged and
// replaced by the next write of its entry.
void removeCacheFile(const fs::path& file, const fs::path& folder) {
    if (auto removed = removeItemInside(file, folder); !removed)
        VELISTO_LOG_WARNING("Image cache file not removed: ", removed.error().detail);
}

constexpr const char* kFolderName = "ImageCache";

// Every box of one path shares the prefix, so remove() finds them all.
std::string diskName(const std::string& path, ImageBox box) {
    return textDigest(path) + "-" + std::to_string(box.width) + "x" + std::to_string(box.height) + ".png";
}

template <class Entry>
std::size_t bytesOf(const Entry& entry) {
    return entry.image ? entry.image->rowBytes() * static_cast<std::size_t>(entry.image->height()) : 0;
}

fs::file_time_type modifiedTime(const fs::path& file) {
    std::error_code error;
    const auto time = fs::last_write_time(file, error);
    return error ? fs::file_time_type::min() : time;
}

Expected<ImageCache::Image> decodeFitted(const fs::path& path, ImageBox box) {
    auto source = ImageSource::open(path);
    if (!source)
        return std::unexpected(source.error());
    DecodeOptions options;
    if (box.width > 0 || box.height > 0) {
        const ImageBox fitted = fittedSize(source->info().width, source->info().height, box);
        options.maxPixelSize = std::max(fitted.width, fitted.height);
    }
    auto decoded = source->decode(options);
    if (!decoded)
        return std::unexpected(decoded.error());
    return std::make_shared<const PixelBuffer>(std::move(*decoded));
}

} // namespace

ImageBox fittedSize(int width, int height, ImageBox box) {
    if (width <= 0 || height <= 0 || (box.width <= 0 && box.height <= 0))
        return {std::max(width, 0), std::max(height, 0)};
    double scale = 1.0;
    if (box.width > 0)
        scale = std::min(scale, static_cast<double>(box.width) / width);
    if (box.height > 0)
        scale = std::min(scale, static_cast<double>(box.height) / height);
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

std::size_t ImageCache::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>()(key.path) ^ (std::hash<int>()(key.box.width) * 31u) ^
           (std::hash<int>()(key.box.height) * 1009u);
}

ImageCache::ImageCache(Options options)
    : m_options(std::move(options)), m_memory(m_options.memoryCount, m_options.memoryBytes, bytesOf<Entry>) {}

// Queued work still runs before the worker lets go (it is destroyed first of
// the members), so every clearDisk() finishes; its answer is dropped once the
// cache is gone.
ImageCache::~ImageCache() {
    *m_alive = false;
}

void ImageCache::submit(std::function<void()> job) {
    m_worker.submit(std::move(job));
}

std::optional<fs::path> ImageCache::diskFolder() const {
    if (m_options.diskFolder) {
        std::error_code error;
        fs::create_directories(*m_options.diskFolder, error);
        return m_options.diskFolder;
    }
    if (auto folder = ensureContainerDirectory(kFolderName, AppDirectory::Caches))
        return *folder;
    return std::nullopt;
}

std::optional<fs::path> ImageCache::diskFile(const fs::path& path, ImageBox box) const {
    auto folder = diskFolder();
    if (!folder)
        return std::nullopt;
    const fs::path file = *folder / diskName(path.string(), box);
    std::error_code error;
    return fs::exists(file, error) ? std::optional(file) : std::nullopt;
}

Expected<ImageCache::Image> ImageCache::loadNow(const fs::path& path, ImageBox box, bool forceRefresh) {
    if (forceRefresh)
        return decodeFitted(path, box);
    const Key key{path.string(), box};
    const auto modified = modifiedTime(path);
    {
        std::lock_guard lock(m_memoryMutex);
        if (auto hit = m_memory.get(key); hit && hit->modified == modified)
            return hit->image;
    }
    std::lock_guard diskLock(m_diskMutex);
    const auto folder = diskFolder();
    const std::optional<fs::path> file =
        folder ? std::optional(*folder / diskName(key.path, box)) : std::nullopt;
    std::error_code error;
    Expected<Image> image = std::unexpected(Error{});
    // A disk entry older than the file is stale.
    if (file && fs::exists(*file, error) && modifiedTime(*file) >= modified)
        image = decodeFitted(*file, {});
    if (!image) {
        image = decodeFitted(path, box);
        if (!image)
            return image;
        // A failed disk write only costs a decode next time.
        if (file)
            if (auto written = writeImage(**image, *file, ImageWriteOptions{.format = ImageFileFormat::PNG});
                !written)
                VELISTO_LOG_WARNING("Image cache entry not saved: ", written.error().detail);
    }
    std::lock_guard lock(m_memoryMutex);
    m_memory.put(key, Entry{*image, modified});
    return image;
}

void ImageCache::load(const fs::path& path, ImageBox box, bool forceRefresh, Completion completion) {
    submit([this, path, box, forceRefresh, alive = m_alive, completion = std::move(completion)]() mutable {
        Expected<Image> image = loadNow(path, box, forceRefresh);
        mainDispatcher().post([alive, image = std::move(image), completion = std::move(completion)] {
            if (*alive && completion)
                completion(image);
        });
    });
}

void ImageCache::remove(const fs::path& path) {
    const std::string key = path.string();
    {
        std::lock_guard lock(m_memoryMutex);
        m_memory.removeIf([&](const Key& entry) { return entry.path == key; });
    }
    std::lock_guard diskLock(m_diskMutex);
    const auto folder = diskFolder();
    if (!folder)
        return;
    const std::string prefix = textDigest(key) + "-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(*folder, error))
        if (entry.path().filename().string().starts_with(prefix))
            removeCacheFile(entry.path(), *folder);
}

void ImageCache::clearMemory() {
    std::lock_guard lock(m_memoryMutex);
    m_memory.clear();
}

void ImageCache::clearDisk(std::function<void()> done) {
    submit([this, alive = m_alive, done = std::move(done)]() mutable {
        {
            std::lock_guard diskLock(m_diskMutex);
            if (const auto folder = diskFolder()) {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(*folder, error))
                    removeCacheFile(entry.path(), *folder);
            }
        }
        mainDispatcher().post([alive, done = std::move(done)] {
            if (*alive && done)
                done();
        });
    });
}

std::size_t ImageCache::memoryCount() const {
    std::lock_guard lock(m_memoryMutex);
    return m_memory.count();
}

bool ImageCache::isInMemory(const fs::path& path, ImageBox box) const {
    std::lock_guard lock(m_memoryMutex);
    return m_memory.contains(Key{path.string(), box});
}

} // namespace velisto
