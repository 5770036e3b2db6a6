#pragma once

// The app's cache of decoded pictures (LUT previews, project thumbnails,
// the preview photo), keyed by the file's path and the box the picture is
// fitted to.
//
// Two parts: memory, an LRU bounded by entry count and bytes; disk, one PNG
// per key in a folder under the app's caches. load() looks in memory, then on
// disk, then decodes the file fitted into the box (never enlarged) and keeps
// the result in both. A forced refresh reads neither part and writes neither:
// it always decodes the file.
//
// Entries remember the file's modification time: a file rewritten since is
// decoded again. Writers that know they rewrote or deleted a file also evict
// it with remove(path) (both parts, every box).
//
// Threads: load() and clearDisk() are called on the main thread and answer
// there (through the main dispatcher); the work runs in order on the
// cache's serial executor, which the destructor waits for (the owner, the
// service container, is never destroyed inside one of its tasks). loadNow(), remove() and
// clearMemory() are safe on any thread.

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"
#include "TuCommon/LruCache.h"
#include "TuCommon/SerialExecutor.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace velisto {

// The box a picture is fitted into; a side of 0 is unbounded (0 x 0 is the
// full size).
struct ImageBox {
    int width = 0;
    int height = 0;
    bool operator==(const ImageBox&) const = default;
};

// The size of a width x height picture fitted into the box, keeping its
// aspect ratio and never enlarged (each side at least 1).
ImageBox fittedSize(int width, int height, ImageBox box);

class ImageCache {
public:
    using Image = std::shared_ptr<const PixelBuffer>;
    using Completion = std::function<void(Expected<Image>)>;

    struct Options {
        std::size_t memoryCount = 200;
        std::size_t memoryBytes = 256u << 20;
        // None: the folder "ImageCache" in the app's caches.
        std::optional<std::filesystem::path> diskFolder;
    };

    explicit ImageCache(Options options);
    ImageCache() : ImageCache(Options{}) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    void load(const std::filesystem::path& path, ImageBox box, bool forceRefresh, Completion completion);
    // The same, blocking the calling thread (an image provider's thread).
    Expected<Image> loadNow(const std::filesystem::path& path, ImageBox box, bool forceRefresh);

    void remove(const std::filesystem::path& path);
    void clearMemory();
    // Empties the disk part on the worker; `done` runs on the main thread
    // after it has finished.
    void clearDisk(std::function<void()> done);

    // For tests and diagnostics.
    std::size_t memoryCount() const;
    bool isInMemory(const std::filesystem::path& path, ImageBox box) const;
    std::optional<std::filesystem::path> diskFile(const std::filesystem::path& path, ImageBox box) const;

private:
    struct Key {
        std::string path;
        ImageBox box;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    void submit(std::function<void()> job);
    std::optional<std::filesystem::path> diskFolder() const;

    Options m_options;
    mutable std::mutex m_memoryMutex;
    struct Entry {
        Image image;
        std::filesystem::file_time_type modified;
    };
    LruCache<Key, Entry, KeyHash> m_memory;
    // Disk reads and writes of one key never interleave with its eviction.
    mutable std::mutex m_diskMutex;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    SerialExecutor m_worker{"image-cache"};
};

} // namespace velisto
