/*
 * Prepares a file for sharing under a readable name. makeTransfer() copies it into a fresh
 * temporary folder, naming the copy with sharedFileName(), and linkMetadata() then describes that
 * copy, so the transfer comes first. presentWhenInWindow() separately delays showing a sheet until
 * its view is in a window.
 */
#include "Platform/UI/NamedShareFile.h"

#include "Platform/UI/ShareService.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <cctype>

namespace velisto {

NamedShareFile::NamedShareFile(std::filesystem::path url, std::optional<std::string> displayName)
    : m_url(std::move(url)), m_displayName(std::move(displayName)) {}

std::string NamedShareFile::sharedFileName() const {
    const std::string base = m_displayName ? *m_displayName : m_url.stem().string();
    const std::string extension = m_url.extension().string(); // with its dot
    // A display name that already ends in the extension (built-in LUTs are
    // named "Night Blue.cube") keeps it once.
    const bool named =
        !extension.empty() && base.size() > extension.size() &&
        std::ranges::equal(base.substr(base.size() - extension.size()), extension, [](char a, char b) {
            // Case is ignored: with a .cube file, "Night Blue.CUBE" stays as it is and "Night
            // Blue" becomes "Night Blue.cube".
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    // Cleaned after the extension is added, so the whole name is checked. If nothing usable is
    // left, the file is called "Shared.cube", for example.
    const auto safe = sanitizedPathComponent(named ? base : base + extension);
    return safe ? *safe : "Shared" + extension;
}

void NamedShareFile::makeTransfer() {
    // One copy serves repeated calls. The member is set last, so after a failure the next call
    // starts again with a new folder.
    if (m_exportedURL)
        return;
    auto fail = [](const std::string& why) {
        VELISTO_LOG(LogLevel::Error, "Failed to create temporary file for sharing: ", why);
    };
    auto temporary = appDirectory(AppDirectory::Temporary);
    if (!temporary)
        return fail(temporary.error().description);
    // The unique part is in the folder's name, so equal file names cannot collide and the receiver
    // sees a plain one.
    const auto folder = *temporary / ("Share-" + makeUUIDString());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail(ec.message());
    const auto target = folder / sharedFileName();
    if (!isInsideFolder(target, folder))
        return fail("the name leaves the share folder");
    if (auto copied = ShareService::copyFile(m_url, target); !copied)
        return fail(copied.error().description);
    m_exportedURL = target;
}

ShareLinkMetadata NamedShareFile::linkMetadata(std::optional<std::filesystem::path> icon) const {
    const std::string prefix = m_displayName && !m_displayName->empty() ? *m_displayName + ". " : "";
    return {m_exportedURL, std::move(icon), prefix + "LUT Export from Velisto."};
}

void presentWhenInWindow(MainDispatcher& dispatcher, std::weak_ptr<const void> host,
                         std::function<bool()> hasWindow, std::function<void()> present, int triesLeft) {
    // The weak pointer lets the view go away during the wait; this is checked first so that
    // neither callback runs for a dead view.
    if (host.expired())
        return;
    if (hasWindow()) {
        present();
        return;
    }
    // With triesLeft 3 the window is checked three times with two waits between; 0 or less still
    // gives one check.
    if (triesLeft <= 1) {
        VELISTO_LOG(LogLevel::Warning, "The share sheet was not presented: its view never reached a window.");
        return;
    }
    // Captured by address, so the dispatcher has to outlive the posted retry.
    MainDispatcher* main = &dispatcher;
    dispatcher.postAfter(kShareRetryInterval, [main, host, hasWindow = std::move(hasWindow),
                                               present = std::move(present), triesLeft]() mutable {
        presentWhenInWindow(*main, host, std::move(hasWindow), std::move(present), triesLeft - 1);
    });
}

} // namespace velisto
