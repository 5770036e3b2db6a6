#pragma once

// Sharing a stored file under a name of the user's choosing: the file is
// copied into a fresh folder of its own under the app's temporary folder
// ("Share-<UUID>"), named after the display name (or the file's own base
// name) with the file's extension, and described for the share stand-in
// with a title and an icon.
//
// The name passes through sanitizedPathComponent and the target is checked
// to lie inside the per-share folder, so a name such as "../x" or "a/b"
// never reaches outside it; nothing is ever deleted. Main thread.

#include "TuCommon/MainDispatcher.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velisto {

struct ShareLinkMetadata {
    std::optional<std::filesystem::path> url;
    std::optional<std::filesystem::path> icon;
    std::string title;
    bool operator==(const ShareLinkMetadata&) const = default;
};

class NamedShareFile {
public:
    NamedShareFile(std::filesystem::path url, std::optional<std::string> displayName);

    const std::filesystem::path& url() const { return m_url; }
    const std::optional<std::string>& displayName() const { return m_displayName; }
    const std::optional<std::filesystem::path>& exportedURL() const { return m_exportedURL; }

    // The shared copy's file name: the display name when given (also when
    // empty), else the file's base name, then "." and the file's extension
    // unless the name already ends in it, made safe as one path component.
    std::string sharedFileName() const;
    // Makes the copy once; later calls keep it. Failures are logged and
    // leave exportedURL absent.
    void makeTransfer();
    // Title "<display name>. LUT Export from Velisto." (no prefix without a
    // display name), the copy's URL when made, and `icon`.
    ShareLinkMetadata linkMetadata(std::optional<std::filesystem::path> icon) const;

private:
    std::filesystem::path m_url;
    std::optional<std::string> m_displayName;
    std::optional<std::filesystem::path> m_exportedURL;
};

// The tries of a presentation whose host view may not have reached a
// window yet: `present` runs at the first try that finds `hasWindow` true;
// tries repeat every kShareRetryInterval while `host` lives, at most
// kShareMaxTries times, then stop with one log line.
inline constexpr std::chrono::milliseconds kShareRetryInterval{300};
inline constexpr int kShareMaxTries = 20;
void presentWhenInWindow(MainDispatcher& dispatcher, std::weak_ptr<const void> host,
                         std::function<bool()> hasWindow, std::function<void()> present,
                         int triesLeft = kShareMaxTries);

} // namespace velisto
