#pragma once

// The rules of the classic filter panel, apart from its views: the open
// sections (remembered under "activeSections"), the first appearance, the
// edits of the classic filter set, the undo steps, the app menu's entries
// and actions, the folder sync with its transient message, and the sheet
// shown. Plain C++ over the editor's media view model and the app store.
//
// Edits read the classic set, change one value, assign the copy back and
// only then force the preview, so the render shows the new value.
//
// Undo: one step, with no preset and no event id, for every end of a slider
// drag or colour-wheel drag that carries this panel's scope, and for the
// halation switch and a grain pick (which send that end themselves). Events
// of other editors' controls are ignored.
//
// Main thread only (the dispatcher's); answers that arrive after the panel
// is gone are dropped.

#include "Features/VideoDetails/FilterPanel/FilterPanelMenu.h"
#include "Features/VideoDetails/FilterPanel/FiltersSection.h"
#include "Features/VideoDetails/FilterPanel/SectionSliders.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Signal.h"
#include "Views/CompactEditor/Controls/SingleSlider.h"

#include <memory>
#include <optional>
#include <string>

namespace velisto {

class VelistoStore;
class VideoControllerViewModel;

class FiltersPanel {
public:
    enum class SheetChoice { gallery, cineonTut, rec709Transform };
    // What changed, for the face's notifications.
    enum class Change { sections, sheet, syncMessage, filters };

    struct Dependencies {
        VideoControllerViewModel& player;
        VelistoStore& store;
        DefaultsStore& defaults;
        MainDispatcher& dispatcher;
        // The identity the panel's controls send with their events.
        EditScope scope = nullptr;
    };

    static constexpr std::chrono::milliseconds kSyncMessageDuration{3000};

    explicit FiltersPanel(Dependencies dependencies);
    ~FiltersPanel();
    FiltersPanel(const FiltersPanel&) = delete;
    FiltersPanel& operator=(const FiltersPanel&) = delete;

    [[nodiscard]] Subscription onChange(std::function<void(Change)> callback) const {
        return m_changed.connect(std::move(callback));
    }
    EditScope scope() const { return m_deps.scope; }

    // ---- Sections -------------------------------------------------------------
    const FiltersSections& activeSections() const { return m_activeSections; }
    bool isOpen(FiltersSection section) const { return m_activeSections.contains(section); }
    void toggle(FiltersSection section);
    void setActiveSections(FiltersSections sections);
    // Once, on the panel's first appearance: takes the store's folder when
    // the editor has none chosen, then restores the stored sections.
    void viewDidLoad();

    // ---- Edits -------------------------------------------------------------------
    double value(const SectionSlider& slider) const;
    void setValue(const SectionSlider& slider, double value);
    bool halationEnabled() const;
    // Renders, then records an undo step.
    void setHalationEnabled(bool enabled);
    void setHalationColor(const RGBA& colour);
    // A grain change: renders; a pick (a card chosen or cleared) also
    // records an undo step, while intensity moves leave that to the end of
    // the intensity row's drag.
    void setGrain(const GrainOverlayFilter& grain);
    // An HSL band change: the debounced render.
    void setHSL(const HSLFilter& hsl);
    void setColorGrade(const VSModels::ColorGradeFilters& colorGrade);
    void refreshPreview(bool force);

    // ---- App menu ---------------------------------------------------------------
    std::vector<FilterPanelMenuEntry> menu() const;
    // A folder entry was picked: clears the sync message, selects the
    // folder by id (none when the store no longer knows it) and, with
    // `tutorialCheck`, opens the folder's tutorial the first time.
    void selectFolder(const MenuItem& item, FilterPanelMenuEntry::Selection selection);
    // Re-syncs the linked source; the outcome shows as the sync message.
    void syncLinkedFolder(const std::string& sourceID);
    const std::optional<std::string>& lutSyncMessage() const { return m_lutSyncMessage; }
    // Shows the text for kSyncMessageDuration; only the newest message's
    // timer clears it.
    void showLutSyncMessage(std::string text);

    const std::optional<SheetChoice>& sheetChoice() const { return m_sheetChoice; }
    void setSheetChoice(std::optional<SheetChoice> choice);

private:
    void changed(Change change) { m_changed.send(change); }
    void recordUndoStep();
    void assign(Filters filters);

    Dependencies m_deps;
    FiltersSections m_activeSections = defaultActiveSections();
    bool m_didLoad = false;
    std::optional<SheetChoice> m_sheetChoice;
    std::optional<std::string> m_lutSyncMessage;
    std::string m_lutSyncMessageToken;
    SubscriptionBag m_subscriptions;
    mutable Signal<Change> m_changed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
