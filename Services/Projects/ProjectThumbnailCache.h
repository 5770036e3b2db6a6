#pragma once

#include "GradingTools/Values/Geometry.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velisto {

// The decoded project images of the projects grid, shared by the process.
// Images are decoded at a bounded size (the width times the screen scale on
// the longer side) and kept under a byte budget, least recently used first
// out. Thread-safe; decodes run on the caller's thread (a worker).
class ProjectThumbnailCache {
public:
    static constexpr std::size_t kDefaultByteBudget = 64u << 20;
    // Widths are clamped to this range; a width that is not finite reads as
    // kDefaultWidth.
    static constexpr double kDefaultWidth = 512;
    static constexpr double kMaxWidth = 4096;

    explicit ProjectThumbnailCache(std::size_t byteBudget = kDefaultByteBudget);
    static ProjectThumbnailCache& shared();

    // "<path>#<width as an integer>#<height as the shortest decimal text>";
    // the height (the project's update time) only makes the key new after
    // an update.
    static std::string key(const std::filesystem::path& file, SizeF size);

    // The cached image, or the file decoded and cached; none (and nothing
    // cached) when it cannot be decoded.
    std::shared_ptr<const PixelBuffer> thumbnail(const std::filesystem::path& file, SizeF size,
                                                 double screenScale = 1);
    // The cached image only.
    std::shared_ptr<const PixelBuffer> cached(const std::string& key);

    static std::shared_ptr<const PixelBuffer> loadThumbnail(const std::filesystem::path& file,
                                                            int maxPixelSize);

    std::size_t byteCount() const;

private:
    void insert(const std::string& key, std::shared_ptr<const PixelBuffer> image);

    struct Item {
        std::string key;
        std::shared_ptr<const PixelBuffer> image;
        std::size_t bytes = 0;
    };
    mutable std::mutex m_lock;
    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::list<Item> m_items; // most recently used first
    std::unordered_map<std::string, std::list<Item>::iterator> m_index;
};

} // namespace velisto
