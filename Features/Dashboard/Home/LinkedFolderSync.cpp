/*
 * Runs the gallery card's linked-folder operations as a small state machine over SyncUIState. A
 * sync first asks for a preview; if files were added or deleted it waits for a review, otherwise
 * it applies at once. Removal waits for its own confirmation. Each step changes m_state and then
 * calls changed(), so a listener reads a finished state, and syncingSourceID marks the time an
 * operation is running. Answers arrive later through callbacks, which check m_alive before they
 * touch the flow.
 */
#include "Features/Dashboard/Home/LinkedFolderSync.h"

#include "Views/LUTGalleryView/LinkedLutSyncReview.h"

#include "Services/Store/VelistoStore.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

constexpr double kMaxImageHeight = 220;
constexpr double kMinImageHeight = 140;
constexpr double kItemSpacing = 16;
constexpr double kTitleHeight = 24;
constexpr double kVerticalSpacing = 16;

// Replaces the first "%@" of the translated text, and returns a text without one unchanged. The
// value is not searched again, so a folder name that contains "%@" stays as it is.
std::string formatted(std::string_view key, const std::string& value) {
    std::string text = localized(key);
    if (const auto at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

double galleryHeight(double measuredWidth, std::size_t lutCount, double photoWidth, double photoHeight) {
    double imageHeight = kMaxImageHeight;
    // Until the row has been measured, or with a single LUT, the full height applies: 220 + 16 +
    // 24 = 260.
    if (measuredWidth > 10 && lutCount > 1) {
        const double n = static_cast<double>(lutCount);
        const double aspect = photoWidth / std::max(photoHeight, 1.0);
        // Three square thumbnails in a width of 600: natural is 660, available is 600 - 16 - 32 =
        // 552, so the images become 220 * 552 / 660 = 184 high and the card 224. Five in a width
        // of 400 would come to 64, so the minimum of 140 applies and the card is 180.
        const double natural = imageHeight * aspect * n;
        const double available = std::max(measuredWidth - 16 - kItemSpacing * (n - 1), 1.0);
        if (available < natural)
            imageHeight = std::max(kMaxImageHeight * available / natural, kMinImageHeight);
    }
    return imageHeight + kVerticalSpacing + kTitleHeight;
}

// Recurses through the subfolders. A submenu opens on hover or tap rather than choosing its
// folder, so the folder is repeated inside it as an item with the same id.
MenuContent linkedMenuEntry(const VSModels::LUTFolder& folder) {
    MenuItem self{folder.id, folder.name, "folder"};
    if (folder.folders.empty())
        return MenuContent::item(std::move(self));
    std::vector<MenuContent> content{MenuContent::item(std::move(self)),
                                     MenuContent::divider(makeUUIDString())};
    for (const auto& sub : folder.folders)
        content.push_back(linkedMenuEntry(sub));
    return MenuContent::submenu(folder.id, folder.name, std::move(content));
}

LinkedFolderSyncFlow::LinkedFolderSyncFlow(Operations operations, MainDispatcher* dispatcher)
    : m_ops(std::move(operations)), m_dispatcher(dispatcher) {
    m_state.messageToken = makeUUIDString();
}

// Pending callbacks hold their own reference to the flag, so they can still read it after the flow
// is gone and return before using `this`.
LinkedFolderSyncFlow::~LinkedFolderSyncFlow() {
    *m_alive = false;
}

MainDispatcher& LinkedFolderSyncFlow::dispatcher() const {
    return m_dispatcher ? *m_dispatcher : mainDispatcher();
}

void LinkedFolderSyncFlow::changed() {
    if (onChange)
        onChange();
}

// Each message gets a new token, and its timer clears the line only while that token is current.
// With A at 0 s and B at 2 s, A's timer at 3 s finds B's token and does nothing; B goes at 5 s.
void LinkedFolderSyncFlow::showMessage(std::string message) {
    const std::string token = makeUUIDString();
    m_state.resultMessage = std::move(message);
    m_state.messageToken = token;
    changed();
    dispatcher().postAfter(kMessageDuration, [this, alive = m_alive, token] {
        if (!*alive || m_state.messageToken != token)
            return;
        m_state.resultMessage.reset();
        changed();
    });
}

void LinkedFolderSyncFlow::clearMessage() {
    if (!m_state.resultMessage)
        return;
    m_state.resultMessage.reset();
    changed();
}

// The busy mark is dropped before showMessage, whose changed() then announces both at once.
void LinkedFolderSyncFlow::failed(const char* operation, const std::string& sourceID, const Error& error) {
    VELISTO_LOG_ERROR(operation, sourceID, ": ", error.description);
    m_state.syncingSourceID.reset();
    showMessage(error.description);
}

void LinkedFolderSyncFlow::requestSync(const std::string& sourceID) {
    if (m_state.syncingSourceID)
        return; // one operation at a time: the menu is disabled meanwhile
    m_state.syncingSourceID = sourceID;
    changed();
    m_ops.preview(sourceID, [this, alive = m_alive, sourceID](Expected<FolderSyncPreview> preview) {
        if (!*alive)
            return;
        if (!preview) {
            failed("Failed previewing linked LUT sync ", sourceID, preview.error());
            return;
        }
        // With no file to choose there is nothing to review, but the sync still runs, without a
        // selection. No changed() comes between the reset and applySync setting the mark again, so
        // listeners see no idle gap.
        if (preview->added.empty() && preview->deleted.empty()) {
            m_state.syncingSourceID.reset();
            applySync(sourceID, std::nullopt);
            return;
        }
        m_state.selectedAddedPaths.clear();
        for (const auto& candidate : preview->added)
            m_state.selectedAddedPaths.insert(candidate.relativePath);
        m_state.selectedDeletedPaths.clear();
        m_state.previewSourceID = sourceID;
        m_state.preview = std::move(*preview);
        // The operation ends with the preview; while the user reviews it, nothing is marked as
        // syncing.
        m_state.syncingSourceID.reset();
        changed();
    });
}

void LinkedFolderSyncFlow::toggleAdded(const std::string& relativePath) {
    // erase returns how many entries it removed, so 0 means the path was not selected and has to
    // be added.
    if (!m_state.selectedAddedPaths.erase(relativePath))
        m_state.selectedAddedPaths.insert(relativePath);
    changed();
}

void LinkedFolderSyncFlow::toggleDeleted(const std::string& relativePath) {
    if (!m_state.selectedDeletedPaths.erase(relativePath))
        m_state.selectedDeletedPaths.insert(relativePath);
    changed();
}

void LinkedFolderSyncFlow::setSelectedAdded(std::set<std::string> paths) {
    m_state.selectedAddedPaths = std::move(paths);
    changed();
}

void LinkedFolderSyncFlow::setSelectedDeleted(std::set<std::string> paths) {
    m_state.selectedDeletedPaths = std::move(paths);
    changed();
}

void LinkedFolderSyncFlow::cancelReview() {
    m_state.preview.reset();
    m_state.previewSourceID.reset();
    changed();
}

void LinkedFolderSyncFlow::confirmReview() {
    if (!m_state.previewSourceID)
        return;
    // The id and the selection are copied out before the review state is reset, because both are
    // read from it.
    const std::string sourceID = *m_state.previewSourceID;
    // Only the review's own candidates go on: a stray selected path never
    // reaches an import or a delete.
    FolderSyncSelection selection = m_state.preview
                                        ? reviewedSyncSelection(*m_state.preview, m_state.selectedAddedPaths,
                                                                m_state.selectedDeletedPaths)
                                        : FolderSyncSelection{};
    m_state.preview.reset();
    m_state.previewSourceID.reset();
    changed();
    applySync(sourceID, std::move(selection));
}

void LinkedFolderSyncFlow::applySync(const std::string& sourceID,
                                     std::optional<FolderSyncSelection> selection) {
    m_state.syncingSourceID = sourceID;
    changed();
    // Read before the sync starts, so that the answer can return to the folder that was on show
    // when the user asked.
    const std::optional<std::string> shown = m_ops.shownLinkedFolderID();
    m_ops.sync(sourceID, selection,
               [this, alive = m_alive, sourceID, shown](Expected<FolderSyncResult> result) {
                   if (!*alive)
                       return;
                   if (!result) {
                       failed("Failed syncing linked LUT source ", sourceID, result.error());
                       return;
                   }
                   showMessage(VelistoStore::syncSummary(*result));
                   // The subfolder on show stays when it survived the sync; otherwise
                   // the source's root.
                   std::string target = sourceID;
                   // A folder of another source, or one that is gone, does not count: the card
                   // then moves to the root of the source just synced, even if no linked folder
                   // was on show before.
                   if (shown)
                       if (auto folder = m_ops.folder(*shown); folder && folder->sourceID == sourceID)
                           target = *shown;
                   m_ops.show(target);
                   // Cleared after show(), so the card stays busy until the new folder has been
                   // asked for.
                   m_state.syncingSourceID.reset();
                   changed();
               });
}

void LinkedFolderSyncFlow::askToRemove(const std::string& sourceID, const std::string& displayName) {
    m_state.pendingRemoveLinkedSourceID = sourceID;
    m_state.pendingRemoveLinkedSourceName = displayName;
    changed();
}

void LinkedFolderSyncFlow::cancelRemoval() {
    m_state.pendingRemoveLinkedSourceID.reset();
    m_state.pendingRemoveLinkedSourceName.clear();
    changed();
}

void LinkedFolderSyncFlow::confirmRemoval() {
    if (!m_state.pendingRemoveLinkedSourceID)
        return;
    // The id and name are copied before the pending state is cleared; the name is needed again for
    // the message once the source is gone.
    const std::string sourceID = *m_state.pendingRemoveLinkedSourceID;
    const std::string name = m_state.pendingRemoveLinkedSourceName;
    m_state.pendingRemoveLinkedSourceID.reset();
    m_state.pendingRemoveLinkedSourceName.clear();
    m_state.syncingSourceID = sourceID;
    changed();
    m_ops.remove(sourceID, [this, alive = m_alive, sourceID, name](Expected<void> result) {
        if (!*alive)
            return;
        if (!result) {
            failed("Failed removing linked LUT source ", sourceID, result.error());
            return;
        }
        // Asked only after the removal. The card falls back to the user's LUTs if the folder on
        // show has vanished or still belongs to this source; a folder of another source stays on
        // show.
        if (const auto shown = m_ops.shownLinkedFolderID())
            if (auto folder = m_ops.folder(*shown); !folder || folder->sourceID == sourceID)
                m_ops.show(std::nullopt);
        showMessage(formatted("Removed linked folder: %@", name));
        m_state.syncingSourceID.reset();
        changed();
    });
}

} // namespace velisto
