#pragma once

// The process-wide, in-memory table of bookmarks of media used where they
// lie, keyed by the imported medium's id. Nothing is written to disk: the
// table is empty after every launch.
//
// Thread-safe: every read and change of the table holds one lock, which is
// never held while a bookmark resolves.

#include "Services/Media/Bookmark.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace velisto {

class BookmarkStore {
public:
    static BookmarkStore& shared();

    // Replaces an entry already under the key.
    void store(BookmarkData data, const std::string& key);
    // A copy of the data under the key.
    std::optional<BookmarkData> bookmarkData(const std::string& key) const;

    // The file the key's bookmark leads to. A stale bookmark whose file was
    // found is made anew from that file and stored under the key, so a moved
    // or renamed file stays reachable. A failed resolution removes the entry,
    // unless another caller stored new data under the key meanwhile.
    std::optional<std::filesystem::path> resolveURL(const std::string& key);

private:
    mutable std::mutex m_lock;
    std::unordered_map<std::string, BookmarkData> m_bookmarks;
};

} // namespace velisto
