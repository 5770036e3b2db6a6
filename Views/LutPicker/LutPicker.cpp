#include "Views/LutPicker/LutPicker.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Services/Store/LutFolderMenus.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Uuid.h"
#include "Views/LutPicker/LutPickerRules.h"

#include <algorithm>

namespace velisto {

LutPicker::LutPicker(Dependencies dependencies)
    : m_deps(std::move(dependencies)), m_reloadMenuID(makeUUIDString()) {
    if (!m_deps.load) {
        m_worker = std::make_unique<SerialExecutor>("lut-picker", SerialExecutor::WhenDestroyed::dropQueued);
        // The task holds the loaded-LUT store, never the picker.
        m_deps.load = [worker = m_worker.get(), luts = m_deps.store.lutsStore()](
                          const LUTValue& lut, ColorSpaceId colorSpace, LoadDone done) {
            worker->submit([luts, lut, colorSpace, done = std::move(done)]() mutable {
                auto loaded = luts->load(lut, nullptr, colorSpace);
                mainDispatcher().post([done = std::move(done), loaded = std::move(loaded)]() mutable {
                    done(std::move(loaded));
                });
            });
        };
    }
    if (!m_deps.stackEnabled)
        m_deps.stackEnabled = [] { return AppSettings::lutsStackEnabled().value(); };
    m_storeSubscriptions.add(m_deps.store.onReload.connect([this] { refreshCurrentFolder(); }));
    m_storeSubscriptions.add(m_deps.store.onMediaChanged.connect([this] { refreshThumbnails(); }));
}

LutPicker::~LutPicker() {
    *m_alive = false;
}

void LutPicker::setContext(Binding<payload::Luts> value, std::function<void(bool)> onEdit,
                           std::function<LutRenderConfig()> config) {
    m_value = std::move(value);
    m_onEdit = std::move(onEdit);
    m_config = std::move(config);
}

Subscription LutPicker::onChange(std::function<void(Change)> observer) {
    return m_changed.connect(std::move(observer));
}

void LutPicker::send(Change change) const {
    m_changed.send(change);
}

payload::Luts LutPicker::value() const {
    return m_value.get ? m_value.get() : payload::Luts{};
}

LutRenderConfig LutPicker::config() const {
    return m_config ? m_config() : LutRenderConfig{};
}

void LutPicker::write(const payload::Luts& value) {
    // A copy: the write makes the host hand a new binding at once.
    const Binding<payload::Luts> binding = m_value;
    if (binding.set)
        binding.set(value);
}

void LutPicker::reportEdit(bool isEditing) const {
    if (const auto onEdit = m_onEdit)
        onEdit(isEditing);
}

void LutPicker::setEditing(std::optional<std::string> id) {
    if (id == m_editingLutId)
        return;
    m_editingLutId = std::move(id);
    send(Change::stack);
}

// ---- Folder ------------------------------------------------------------------

std::vector<LUTValue> LutPicker::folderLuts() const {
    return sortedLuts(m_deps.store.luts(m_currentLuts), value().sortOption);
}

std::string LutPicker::folderTitle() const {
    if (!m_currentLuts)
        return localized("Select a Folder");
    if (m_currentLuts->isLinkedSource)
        return m_deps.store.folderPath(m_currentLuts->id, "/").value_or(m_currentLuts->name);
    return m_currentLuts->name;
}

std::vector<MenuContent> LutPicker::folderMenu() const {
    return m_deps.store.lutFolderMenu();
}

std::vector<MenuContent> LutPicker::lutMenu() const {
    if (!m_currentLuts)
        return {};
    std::vector<MenuContent> entries = flattenedLUTs(*m_currentLuts);
    entries.push_back(MenuContent::divider("lutMenuDivider"));
    entries.push_back(MenuContent::item(
        {"lutMenuTitle", fillPlaceholders(localized("LUTs in: %@"), {folderTitle()}), std::nullopt}));
    return entries;
}

void LutPicker::setCurrentFolder(std::optional<VSModels::LUTFolder> folder, bool forceFlags) {
    const auto id = [](const std::optional<VSModels::LUTFolder>& f) {
        return f ? std::optional(f->id) : std::nullopt;
    };
    const bool idChanged = id(folder) != id(m_currentLuts);
    m_currentLuts = std::move(folder);
    send(Change::folder);
    if (idChanged || forceFlags)
        updateFolderFlags();
}

void LutPicker::updateFolderFlags() {
    const std::vector<LUTValue> luts = m_deps.store.luts(m_currentLuts);
    const LutFolderFlags flags = folderFlags(luts);
    payload::Luts now = value();
    if (now.currentFolderIsUserUploaded != flags.isUserUploaded ||
        now.currentFolderHasDates != flags.hasDates) {
        now.currentFolderIsUserUploaded = flags.isUserUploaded;
        now.currentFolderHasDates = flags.hasDates;
        write(now);
    }
    if (m_deps.setHasMultipleLuts)
        m_deps.setHasMultipleLuts(luts.size() > 1);
}

void LutPicker::appeared() {
    if (m_appeared)
        return;
    m_appeared = true;
    m_deps.store.reloadLUTs([this, alive = m_alive](Expected<void>) {
        if (*alive)
            setCurrentFolder(m_deps.store.userLUTs().value(), true);
    });
}

void LutPicker::refreshCurrentFolder() {
    const auto shownID = m_currentLuts ? std::optional(m_currentLuts->id) : std::nullopt;
    m_deps.store.reloadLUTs([this, alive = m_alive, shownID](Expected<void>) {
        if (!*alive)
            return;
        std::optional<VSModels::LUTFolder> found = shownID ? m_deps.store.folder(*shownID) : std::nullopt;
        setCurrentFolder(found ? std::move(found) : m_deps.store.userLUTs().value());
    });
}

void LutPicker::refreshThumbnails() {
    // After the step that changed the medium, so the new photo is in place.
    mainDispatcher().post([this, alive = m_alive] {
        if (!*alive)
            return;
        if (LUTRender* renderer = config().renderer)
            if (auto cleared = renderer->clearCache(); !cleared)
                VELISTO_LOG_INFO("Failed to clear the LUT thumbnails: ", cleared.error().description);
        m_reloadMenuID = makeUUIDString();
        ++m_thumbnailGeneration;
        send(Change::thumbnails);
    });
}

// ---- Applying, editing, removing ------------------------------------------------

void LutPicker::handleLutSelection(const LUTValue& lut) {
    const std::string key = lut.path.string();
    // The cell is disabled while it loads; a tap on it must not apply it twice.
    if (m_loadingLuts.contains(key))
        return;
    m_loadingLuts.insert(key);
    send(Change::loading);
    const std::uint64_t tap = ++m_lastTap;
    m_deps.load(lut, lutColorSpace(config().colorSpace),
                [this, alive = m_alive, key, tap](Expected<UniqueLUTValue> loaded) {
                    if (*alive)
                        finishLoad(key, tap, std::move(loaded));
                });
}

void LutPicker::finishLoad(const std::string& key, std::uint64_t tap, Expected<UniqueLUTValue> loaded) {
    if (!loaded) {
        reportEdit(false);
        VELISTO_LOG_INFO("handleLutSelection(_:): Failed to load LUT: ", loaded.error().description);
        m_loadingLuts.erase(key);
        send(Change::loading);
        return;
    }
    m_loadingLuts.erase(key);
    send(Change::loading);
    if (!loaded->lut.lut)
        return;
    const bool stacking = m_deps.stackEnabled();
    // Without stacking the newest tap decides, whichever load ends last.
    if (!stacking && tap != m_lastTap)
        return;
    payload::Luts::Data entry;
    entry.lut = *loaded->lut.lut;
    entry.intensity = SliderConfig(AdjustmentType::intensity1To0);
    payload::Luts now = value();
    if (stacking) {
        now.luts.push_back(std::move(entry));
    } else {
        now.luts = {std::move(entry)};
        setEditing(std::nullopt);
    }
    write(now);
    send(Change::stack);
    reportEdit(false);
}

void LutPicker::handleMenuSelection(const MenuItem& item, bool isLutList) {
    if (!isLutList) {
        setCurrentFolder(m_deps.store.folder(item.id));
        return;
    }
    if (!m_currentLuts)
        return;
    for (const LUTValue& lut : m_currentLuts->allLuts())
        if (lut.path.string() == item.id) {
            m_reloadMenuID = makeUUIDString();
            send(Change::menu);
            handleLutSelection(lut);
            return;
        }
}

void LutPicker::removeLut(const std::string& id) {
    payload::Luts now = value();
    std::erase_if(now.luts, [&](const payload::Luts::Data& entry) { return entry.id == id; });
    write(now);
    if (m_editingLutId == id)
        m_editingLutId.reset();
    send(Change::stack);
    reportEdit(false);
}

void LutPicker::toggleEditing(const std::string& id) {
    setEditing(m_editingLutId == id ? std::nullopt : std::optional(id));
}

void LutPicker::finishEditing() {
    setEditing(std::nullopt);
}

std::optional<payload::Luts::Data> LutPicker::editingEntry() const {
    if (!m_editingLutId)
        return std::nullopt;
    const payload::Luts now = value();
    const auto found = std::ranges::find(now.luts, *m_editingLutId, &payload::Luts::Data::id);
    return found == now.luts.end() ? std::nullopt : std::optional(*found);
}

Binding<SliderConfig> LutPicker::intensityBinding() {
    return Binding<SliderConfig>{
        [this] {
            const auto entry = editingEntry();
            return entry ? entry->intensity : SliderConfig(AdjustmentType::intensity1To0);
        },
        [this](const SliderConfig& written) {
            if (!m_editingLutId)
                return;
            payload::Luts now = value();
            const auto found = std::ranges::find(now.luts, *m_editingLutId, &payload::Luts::Data::id);
            if (found == now.luts.end())
                return;
            found->intensity = written;
            write(now);
        },
    };
}

} // namespace velisto
