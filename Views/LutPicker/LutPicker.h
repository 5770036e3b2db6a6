#pragma once

// The state and rules of the editor's LUT picker (the panel of the LUT
// filter): the LUT stack of the open edit, the folder whose LUTs the strip
// shows, the LUTs being loaded, the entry whose intensity is being edited.
//
// The stack lives in the edit's LUT record; every change is one write
// through the binding the panel host hands over (a copy of it, so a rebuild
// that replaces the binding mid-write is harmless), followed by
// onEdit(false). The folder flags of that record (all user uploads, all
// dated) follow the shown folder.
//
// Taps: a LUT is loaded into the loaded-LUT store first (off the main
// thread), then added. With stacking on ("lutsStackEnabled") each finished
// load is appended, in the order the loads finish; with stacking off a
// finished load replaces the stack only while it is the newest tap, so the
// last LUT tapped wins. A tap on a LUT that is still loading is ignored.
//
// Main thread only. Answers that arrive after the picker is gone are dropped.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/LUTRender/LutRenderConfig.h"
#include "GradingTools/Values/FilterRecords.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/Binding.h"
#include "TuCommon/MenuContent.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

class VelistoStore;

class LutPicker {
public:
    using LoadDone = std::function<void(Expected<UniqueLUTValue>)>;
    // Loads a LUT in a colour space and answers once, on the main thread.
    using Loader = std::function<void(const LUTValue&, ColorSpaceId, LoadDone)>;

    struct Dependencies {
        VelistoStore& store;
        // Default: the store's loaded-LUT store, on the picker's own worker.
        Loader load;
        // Default: the "lutsStackEnabled" setting, read at each apply.
        std::function<bool()> stackEnabled;
        // The sort tip's "has multiple LUTs" parameter; may be empty.
        std::function<void(bool)> setHasMultipleLuts;
    };

    enum class Change { folder, stack, loading, menu, thumbnails };

    explicit LutPicker(Dependencies dependencies);
    ~LutPicker();
    LutPicker(const LutPicker&) = delete;
    LutPicker& operator=(const LutPicker&) = delete;

    // The host's binding of the LUT record, its edit reporter and the
    // editor's LUT rendering, renewed at every rebuild of the group.
    void setContext(Binding<payload::Luts> value, std::function<void(bool)> onEdit,
                    std::function<LutRenderConfig()> config);
    [[nodiscard]] Subscription onChange(std::function<void(Change)> observer);

    // ---- State ----------------------------------------------------------------
    payload::Luts value() const;
    const std::optional<VSModels::LUTFolder>& currentLuts() const { return m_currentLuts; }
    const std::set<std::string>& loadingLuts() const { return m_loadingLuts; }
    const std::optional<std::string>& editingLutId() const { return m_editingLutId; }
    const std::string& reloadMenuID() const { return m_reloadMenuID; }
    // Bumped by a new medium: thumbnails are made again from it.
    std::uint64_t thumbnailGeneration() const { return m_thumbnailGeneration; }
    LutRenderConfig config() const;

    // The shown folder's LUTs in the record's sort order.
    std::vector<LUTValue> folderLuts() const;
    // "Select a Folder"; a linked folder's path from its root ("Looks/Film");
    // else the folder's name.
    std::string folderTitle() const;
    std::vector<MenuContent> folderMenu() const;
    // The folder's LUTs and subfolders, a divider, "LUTs in: <title>".
    std::vector<MenuContent> lutMenu() const;
    // The stack entry being edited (first by id), if it is still there.
    std::optional<payload::Luts::Data> editingEntry() const;
    // The intensity of the entry being edited, found by its id at every read
    // and write; a write after the entry went does nothing.
    Binding<SliderConfig> intensityBinding();

    // ---- Intents ---------------------------------------------------------------
    // The first appearance: reload the library, show the user's own folder.
    void appeared();
    void handleLutSelection(const LUTValue& lut);
    // A menu choice: in the LUT menu a LUT of the folder or of a subfolder
    // at any depth (by its plain path); in the folder menu a folder by id.
    void handleMenuSelection(const MenuItem& item, bool isLutList);
    void removeLut(const std::string& id);
    void toggleEditing(const std::string& id);
    void finishEditing();
    // The store reloaded: find the shown folder again, else the user's own.
    void refreshCurrentFolder();
    // A new medium: clear the thumbnail cache and make the thumbnails again.
    void refreshThumbnails();

private:
    void finishLoad(const std::string& key, std::uint64_t tap, Expected<UniqueLUTValue> loaded);
    void setCurrentFolder(std::optional<VSModels::LUTFolder> folder, bool forceFlags = false);
    void updateFolderFlags();
    void write(const payload::Luts& value);
    void reportEdit(bool isEditing) const;
    void setEditing(std::optional<std::string> id);
    void send(Change change) const;

    Dependencies m_deps;
    Binding<payload::Luts> m_value = Binding<payload::Luts>::readOnly({});
    std::function<void(bool)> m_onEdit;
    std::function<LutRenderConfig()> m_config;
    std::optional<VSModels::LUTFolder> m_currentLuts;
    std::set<std::string> m_loadingLuts;
    std::optional<std::string> m_editingLutId;
    std::string m_reloadMenuID;
    std::uint64_t m_thumbnailGeneration = 0;
    std::uint64_t m_lastTap = 0;
    bool m_appeared = false;
    Signal<Change> m_changed;
    SubscriptionBag m_storeSubscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The default loader's worker; joined first, while the rest is whole.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
