#pragma once

#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/LinkedLutRecords.h"
#include "TuCommon/Error.h"
#include "TuCommon/MenuContent.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace velisto {

class MainDispatcher;

// The gallery card's height: thumbnails at most 220 high, shrunk (never
// below 140) when `lutCount` (> 1) of them at the photo's aspect ratio do
// not fit the measured row width (known once it is over 10), plus the
// title's 24 and a 16 gap.
double galleryHeight(double measuredWidth, std::size_t lutCount, double photoWidth, double photoHeight);

// A linked folder in the title menu: an item of its own, or, with
// subfolders, a submenu titled by its name holding an item for the folder
// itself, a divider (a new id) and its subfolders' entries.
MenuContent linkedMenuEntry(const VSModels::LUTFolder& folder);

// The transient state of the linked-folder operations of the gallery card.
struct SyncUIState {
    std::optional<std::string> resultMessage;
    std::optional<std::string> syncingSourceID;
    std::string messageToken;
    std::optional<FolderSyncPreview> preview;
    std::optional<std::string> previewSourceID;
    std::set<std::string> selectedAddedPaths;
    std::set<std::string> selectedDeletedPaths;
    std::optional<std::string> pendingRemoveLinkedSourceID;
    std::string pendingRemoveLinkedSourceName;
};

// The card's linked-folder flows: preview a sync, review it (every added
// file chosen, no deleted one), apply it, and remove a whole linked source.
// Outcomes reach the message line for three seconds (a newer message keeps
// its own three seconds). The work goes through `Operations`; each answers
// once, on the main thread. Main thread.
class LinkedFolderSyncFlow {
public:
    template <class T>
    using Answer = std::function<void(Expected<T>)>;
    struct Operations {
        std::function<void(const std::string& sourceID, Answer<FolderSyncPreview>)> preview;
        std::function<void(const std::string& sourceID, const std::optional<FolderSyncSelection>&,
                           Answer<FolderSyncResult>)>
            sync;
        std::function<void(const std::string& sourceID, Answer<void>)> remove;
        // The store's folder of an id, if it still exists.
        std::function<std::optional<VSModels::LUTFolder>(const std::string& id)> folder;
        // The linked folder on show (none for the user's LUTs and the favourites).
        std::function<std::optional<std::string>()> shownLinkedFolderID;
        // Shows the linked folder of the id (none: the user's LUTs) and reloads.
        std::function<void(const std::optional<std::string>& folderID)> show;
    };
    static constexpr std::chrono::milliseconds kMessageDuration{3000};

    LinkedFolderSyncFlow(Operations operations, MainDispatcher* dispatcher = nullptr);
    ~LinkedFolderSyncFlow();

    const SyncUIState& state() const { return m_state; }
    // Called after every change of state().
    std::function<void()> onChange;

    void requestSync(const std::string& sourceID);
    void toggleAdded(const std::string& relativePath);
    void toggleDeleted(const std::string& relativePath);
    void setSelectedAdded(std::set<std::string> paths);
    void setSelectedDeleted(std::set<std::string> paths);
    void confirmReview();
    void cancelReview();
    void askToRemove(const std::string& sourceID, const std::string& displayName);
    void confirmRemoval();
    void cancelRemoval();
    void showMessage(std::string message);
    void clearMessage();

private:
    void applySync(const std::string& sourceID, std::optional<FolderSyncSelection> selection);
    void failed(const char* operation, const std::string& sourceID, const Error& error);
    void changed();
    MainDispatcher& dispatcher() const;

    Operations m_ops;
    MainDispatcher* m_dispatcher;
    SyncUIState m_state;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
