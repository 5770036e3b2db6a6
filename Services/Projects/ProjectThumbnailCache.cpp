/*
 * Decodes image files at a bounded size and keeps the results in a list ordered by last use, with
 * a map from key to list node. A lookup moves its hit to the front; a miss decodes outside the
 * lock, so other lookups are not held up, and then inserts. Inserting evicts from the back until
 * the byte total fits the budget. List, map and byte total must change together under the one
 * lock.
 */
#include "Services/Projects/ProjectThumbnailCache.h"

#include "Platform/ImageIO/ImageSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velisto {
namespace {

// Feeds both the key and the decode size, so the two agree: 0 gives 1, 9000 gives 4096. NaN is
// caught first because it would pass through the comparisons of std::clamp.
double clampedWidth(double width) {
    if (!std::isfinite(width))
        return ProjectThumbnailCache::kDefaultWidth;
    return std::clamp(width, 1.0, ProjectThumbnailCache::kMaxWidth);
}

// The shortest text that reads back to the same double; whole numbers keep
// a ".0" so 512 reads "512.0".
std::string doubleText(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // Text with an exponent, such as "1e+20", already reads as a floating-point number and stays
    // as it is; so do "inf" and "nan".
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

ProjectThumbnailCache::ProjectThumbnailCache(std::size_t byteBudget) : m_byteBudget(byteBudget) {}

ProjectThumbnailCache& ProjectThumbnailCache::shared() {
    static ProjectThumbnailCache cache;
    return cache;
}

std::string ProjectThumbnailCache::key(const std::filesystem::path& file, SizeF size) {
    // The cast drops the fraction, so 300.2 and 300.9 share a key. Clamping first keeps the value
    // finite and in range for the cast.
    const auto width = static_cast<long long>(clampedWidth(size.width));
    return file.string() + "#" + std::to_string(width) + "#" + doubleText(size.height);
}

std::shared_ptr<const PixelBuffer> ProjectThumbnailCache::cached(const std::string& key) {
    std::lock_guard lock(m_lock);
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator held in the map stays valid.
    m_items.splice(m_items.begin(), m_items, found->second);
    return found->second->image;
}

std::shared_ptr<const PixelBuffer> ProjectThumbnailCache::thumbnail(const std::filesystem::path& file,
                                                                    SizeF size, double screenScale) {
    const std::string cacheKey = key(file, size);
    if (auto image = cached(cacheKey))
        return image;
    const double scale = std::isfinite(screenScale) && screenScale > 0 ? std::min(screenScale, 4.0) : 1.0;
    // Width 300.5 at scale 2 asks for 601 pixels; the upper limits give 4096 * 4 = 16384, which
    // fits an int.
    const int maxPixelSize = static_cast<int>(std::ceil(clampedWidth(size.width) * scale));
    auto image = loadThumbnail(file, maxPixelSize);
    if (image)
        insert(cacheKey, image);
    return image;
}

std::shared_ptr<const PixelBuffer> ProjectThumbnailCache::loadThumbnail(const std::filesystem::path& file,
                                                                        int maxPixelSize) {
    auto source = ImageSource::open(file);
    if (!source)
        return nullptr;
    auto pixels = source->thumbnail(std::max(1, maxPixelSize));
    if (!pixels)
        return nullptr;
    return std::make_shared<const PixelBuffer>(std::move(*pixels));
}

void ProjectThumbnailCache::insert(const std::string& key, std::shared_ptr<const PixelBuffer> image) {
    const std::size_t bytes = image->rowBytes() * static_cast<std::size_t>(image->height());
    std::lock_guard lock(m_lock);
    // Two threads that miss the same key both decode and insert. The earlier item is taken out
    // with its bytes, so the total never counts a key twice.
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_bytes -= found->second->bytes;
        m_items.erase(found->second);
        m_index.erase(found);
    }
    // An image larger than the whole budget would push out everything else, so it is not kept; the
    // caller still gets it.
    if (bytes > m_byteBudget)
        return;
    m_items.push_front(Item{key, std::move(image), bytes});
    m_index[key] = m_items.begin();
    m_bytes += bytes;
    while (m_bytes > m_byteBudget) {
        m_bytes -= m_items.back().bytes;
        // The map entry goes first, because the key used to find it lives in the list item.
        m_index.erase(m_items.back().key);
        m_items.pop_back();
    }
}

std::size_t ProjectThumbnailCache::byteCount() const {
    std::lock_guard lock(m_lock);
    return m_bytes;
}

} // namespace velisto
