/*
 * Resolves bookmarks by key and keeps the table up to date with the outcome. resolveURL() works on
 * a copy of the data, then takes the lock again to erase or refresh the entry.
 */
#include "Services/Media/BookmarkStore.h"

#include "TuCommon/Logger.h"

namespace velisto {

BookmarkStore& BookmarkStore::shared() {
    static BookmarkStore store;
    return store;
}

void BookmarkStore::store(BookmarkData data, const std::string& key) {
    std::lock_guard lock(m_lock);
    m_bookmarks[key] = std::move(data);
}

std::optional<BookmarkData> BookmarkStore::bookmarkData(const std::string& key) const {
    std::lock_guard lock(m_lock);
    auto it = m_bookmarks.find(key);
    if (it == m_bookmarks.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::filesystem::path> BookmarkStore::resolveURL(const std::string& key) {
    const auto data = bookmarkData(key);
    if (!data)
        return std::nullopt;
    auto resolved = resolveBookmark(*data); // outside the lock: it touches the file system
    if (!resolved) {
        std::lock_guard lock(m_lock);
        // The comparison with the copy shows whether the entry was replaced while the lock was
        // free; newer data must not be erased.
        if (auto it = m_bookmarks.find(key); it != m_bookmarks.end() && it->second == *data)
            m_bookmarks.erase(it);
        return std::nullopt;
    }
    if (resolved->isStale) {
        // Made before locking, since it touches the file system too. If it fails, the old entry
        // stays and the path found is still returned.
        auto refreshed = makeBookmark(resolved->path);
        std::lock_guard lock(m_lock);
        if (auto it = m_bookmarks.find(key); it != m_bookmarks.end() && it->second == *data) {
            if (refreshed)
                it->second = std::move(*refreshed);
            else
                VELISTO_LOG_WARNING("A stale bookmark could not be made anew: ", refreshed.error().detail);
        }
    }
    return resolved->path;
}

} // namespace velisto
