/*
 * Applies the panel's edits to the player's render controller and keeps the small state that
 * belongs to the panel itself: open sections, sheet and sync message. Setters of that state update
 * the member first and signal last, so a listener that reads back sees the new value. Undo steps
 * take a detour: controls, and some setters here, send an "editing ended" event, and the
 * subscriptions made in the constructor turn it into a history record. Delayed work holds a shared
 * flag that outlives the panel and tells it whether the panel still exists.
 */
#include "Features/VideoDetails/FilterPanel/FiltersPanel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"
#include "Views/ClassicLuts/LUTTutorial.h"
#include "Views/CompactEditor/Controls/ColourWheel.h"

namespace velisto {

FiltersPanel::FiltersPanel(Dependencies dependencies) : m_deps(dependencies) {
    // Only this panel's own controls count: a slider of another editor
    // (the help sheet's, another screen's) must not add a step here.
    m_subscriptions.add(SingleSlider::editingEnded().subscribe([this](const EditingEnded& event) {
        // The second test matters when the panel has no scope: two null scopes compare equal, so
        // events without a scope would otherwise be recorded here.
        if (event.scope == m_deps.scope && m_deps.scope)
            recordUndoStep();
    }));
    m_subscriptions.add(colorWheelDraggingSubject().subscribe([this](const ColourWheelDrag& event) {
        // The wheel reports its drag with a flag, and just the report with dragging == false marks
        // the end, so one drag gives one step.
        if (!event.dragging && event.scope == m_deps.scope && m_deps.scope)
            recordUndoStep();
    }));
}

// Queued callbacks own a copy of the shared pointer, so they can still read the flag after the
// members are gone and return before touching `this`.
FiltersPanel::~FiltersPanel() {
    *m_alive = false;
}

void FiltersPanel::recordUndoStep() {
    m_deps.player.renderController().recordHistory(false, std::nullopt, std::nullopt);
}

// ---- Sections -------------------------------------------------------------------

void FiltersPanel::setActiveSections(FiltersSections sections) {
    // An unchanged set writes nothing to the defaults and sends no signal.
    if (sections == m_activeSections)
        return;
    m_activeSections = std::move(sections);
    activeSectionsSetting(m_deps.defaults).setValue(encodeActiveSections(m_activeSections));
    changed(Change::sections);
}

void FiltersPanel::toggle(FiltersSection section) {
    FiltersSections sections = m_activeSections;
    // erase() returns the number of elements removed, so 0 means the section was closed and has to
    // be opened. From {luts, grain}, toggling grain gives {luts}; toggling it again brings grain
    // back.
    if (!sections.erase(section))
        sections.insert(section);
    setActiveSections(std::move(sections));
}

void FiltersPanel::viewDidLoad() {
    if (m_didLoad)
        return;
    m_didLoad = true;
    // A folder already chosen in the editor wins over the one the store remembers.
    if (!m_deps.player.selectedLUTFolder())
        m_deps.player.setSelectedLUTFolder(m_deps.store.selectedLutFolderDuringEditing().value());
    const std::string stored = activeSectionsSetting(m_deps.defaults).value();
    // An empty stored text leaves the current sections as they are. Otherwise the decoded set
    // takes the normal route, so listeners hear of it if it differs from the defaults.
    if (!stored.empty())
        setActiveSections(decodeActiveSections(stored));
}

// ---- Edits ----------------------------------------------------------------------

void FiltersPanel::assign(Filters filters) {
    // The one way an edited set gets back to the controller; Change::filters follows once the
    // controller holds it.
    m_deps.player.renderController().setFiltersV1(std::move(filters));
    changed(Change::filters);
}

void FiltersPanel::refreshPreview(bool force) {
    m_deps.player.refreshPreview(force);
}

double FiltersPanel::value(const SectionSlider& slider) const {
    // A working copy, so that the accessor through which setValue() writes can serve for reading
    // too; nothing is assigned back.
    Filters filters = m_deps.player.renderController().filtersV1();
    return slider.record(filters).value;
}

// Adds no undo step itself, as it may run many times during one drag; the event at the drag's end
// does that.
void FiltersPanel::setValue(const SectionSlider& slider, double value) {
    Filters filters = m_deps.player.renderController().filtersV1();
    slider.record(filters).value = value;
    // Assigned before the forced render, which reads the controller's value.
    assign(std::move(filters));
    refreshPreview(true);
}

bool FiltersPanel::halationEnabled() const {
    return m_deps.player.renderController().filtersV1().halation.isEnabled;
}

void FiltersPanel::setHalationEnabled(bool enabled) {
    Filters filters = m_deps.player.renderController().filtersV1();
    // Setting the switch to its present state must not render or add an empty undo step.
    if (filters.halation.isEnabled == enabled)
        return;
    filters.halation.isEnabled = enabled;
    assign(std::move(filters));
    refreshPreview(true);
    // A switch has no drag to end, so it sends the event itself, after the new value is assigned.
    // The constructor's subscription picks it up by scope and records the step.
    SingleSlider::editingEnded().send({m_deps.scope});
}

void FiltersPanel::setHalationColor(const RGBA& colour) {
    Filters filters = m_deps.player.renderController().filtersV1();
    // With no colour stored, the comparison is unequal for any colour, so the first pick is stored
    // even if it equals the tint shown by default.
    if (filters.halation.colorHex == colour)
        return;
    filters.halation.colorHex = colour;
    assign(std::move(filters));
    refreshPreview(true);
}

void FiltersPanel::setGrain(const GrainOverlayFilter& grain) {
    Filters filters = m_deps.player.renderController().filtersV1();
    // Compared before the old grain is overwritten. Moving the intensity with the same card
    // selected gives false, hence a render without an undo step.
    const bool picked = filters.filmGrainFilter.selected != grain.selected;
    filters.filmGrainFilter = grain;
    assign(std::move(filters));
    refreshPreview(true);
    if (picked)
        SingleSlider::editingEnded().send({m_deps.scope});
}

void FiltersPanel::setHSL(const HSLFilter& hsl) {
    Filters filters = m_deps.player.renderController().filtersV1();
    filters.hsl = hsl;
    assign(std::move(filters));
    refreshPreview(false);
}

void FiltersPanel::setColorGrade(const VSModels::ColorGradeFilters& colorGrade) {
    Filters filters = m_deps.player.renderController().filtersV1();
    filters.colorGrade = colorGrade;
    assign(std::move(filters));
    refreshPreview(true);
}

// ---- App menu -------------------------------------------------------------------

std::vector<FilterPanelMenuEntry> FiltersPanel::menu() const {
    const VelistoStore& store = m_deps.store;
    return filterPanelMenu({
        .selectedFolder = m_deps.player.selectedLUTFolder(),
        .userLUTs = store.userLUTs().value(),
        .favorites = store.favoritesFolder(),
        .folderMenuContents = store.lutFolderMenuContents(),
        .linkedSourceFolders = store.linkedSourceFolders().value(),
    });
}

void FiltersPanel::selectFolder(const MenuItem& item, FilterPanelMenuEntry::Selection selection) {
    // The message's timer stays queued; when it fires it clears an already empty message, unless a
    // newer message has replaced the token by then.
    if (m_lutSyncMessage) {
        m_lutSyncMessage.reset();
        changed(Change::syncMessage);
    }
    m_deps.player.setSelectedLUTFolder(m_deps.store.folder(item.id));
    if (selection != FilterPanelMenuEntry::Selection::tutorialCheck)
        return;
    // The tutorial is looked up by the entry's text, not its id, so the caller has to pass the
    // text along with the id.
    const auto tutorial = LUTTutorialView::firstTimeTutorial(item.text, m_deps.defaults);
    if (tutorial == LUTTutorialView::TutorialType::cinenon)
        setSheetChoice(SheetChoice::cineonTut);
    else if (tutorial == LUTTutorialView::TutorialType::rec709)
        setSheetChoice(SheetChoice::rec709Transform);
}

void FiltersPanel::syncLinkedFolder(const std::string& sourceID) {
    m_deps.store.syncLinkedLutFolder(sourceID, std::nullopt,
                                     [this, alive = m_alive, sourceID](Expected<FolderSyncResult> result) {
                                         if (!*alive)
                                             return;
                                         if (!result) {
                                             // A failed sync shows the error and leaves the chosen
                                             // folder alone.
                                             showLutSyncMessage(result.error().description);
                                             VELISTO_LOG_INFO("Failed syncing linked LUT source ", sourceID,
                                                              ": ", result.error().description);
                                             return;
                                         }
                                         showLutSyncMessage(VelistoStore::syncSummary(*result));
                                         // The chosen folder is looked up again by its own id, so a chosen
                                         // subfolder stays chosen; the source's root only when it is gone.
                                         const auto& chosen = m_deps.player.selectedLUTFolder();
                                         std::optional<VSModels::LUTFolder> refreshed;
                                         if (chosen && chosen->sourceID == sourceID)
                                             refreshed = m_deps.store.folder(chosen->id);
                                         if (!refreshed)
                                             refreshed = m_deps.store.folder(sourceID);
                                         // The record held by the player was taken before the
                                         // sync, so it is replaced even when the same folder stays
                                         // chosen.
                                         m_deps.player.setSelectedLUTFolder(std::move(refreshed));
                                     });
}

void FiltersPanel::showLutSyncMessage(std::string text) {
    m_lutSyncMessage = std::move(text);
    m_lutSyncMessageToken = makeUUIDString();
    changed(Change::syncMessage);
    m_deps.dispatcher.postAfter(kSyncMessageDuration, [this, alive = m_alive, token = m_lutSyncMessageToken] {
        // The flag is tested first because reading the current token needs a living panel. If
        // message A appears at 0 s and B at 2 s, A's timer at 3 s finds B's token and does
        // nothing; B is cleared at 5 s.
        if (!*alive || token != m_lutSyncMessageToken)
            return;
        m_lutSyncMessage.reset();
        changed(Change::syncMessage);
    });
}

void FiltersPanel::setSheetChoice(std::optional<SheetChoice> choice) {
    if (choice == m_sheetChoice)
        return;
    m_sheetChoice = choice;
    changed(Change::sheet);
}

} // namespace velisto
