#pragma once

#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <memory>

namespace velisto {

class ImageCache;

// Serves "image://imagecache/<file path>" through the app's picture cache,
// fitted to the Image's sourceSize (a missing side is unbounded), decoded on
// the provider's own threads. A "?refresh=1" suffix reads the file itself,
// neither reading nor writing the cache.
inline constexpr const char* kImageCacheProviderId = "imagecache";

// The image URL of a file for that provider.
QUrl imageCacheUrl(const std::filesystem::path& file, bool forceRefresh = false);

// Installs the provider on an engine (which owns it), once per engine.
void installImageCacheProvider(QQmlEngine& engine, std::shared_ptr<ImageCache> cache);

} // namespace velisto
