// The undo history of RenderController (see FilterHistory.h).

#include "CoreFolder/RenderController/RenderController.h"

#include "TuCommon/Logger.h"

#include <algorithm>
#include <cstring>

namespace velisto {

// Snapshots each layer's store under the layer's id, so an entry holds values and not the live
// stores that later edits change. emplace() keeps the first of two layers with one id, and every
// layer must have a store, since the pointer is read unchecked.
std::map<std::string, MaskFilterHistory> RenderController::maskFilterHistories() const {
    std::map<std::string, MaskFilterHistory> histories;
    for (const ImageLayers::Container& layer : m_maskLayersRender->maskLayers())
        histories.emplace(layer.id, MaskFilterHistory{layer.filter->snapshot(), layer.filter->disabled()});
    return histories;
}

namespace {

// Compares single-plane buffers only. Buffers with more planes count as different, which costs a
// second copy in the history but never merges two drawings.
bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.format() != b.format() || a.width() != b.width() || a.height() != b.height() ||
        planeCount(a.format()) != 1)
        return false;
    // Only the bytes of the visible pixels are compared, row by row, so padding at the end of a
    // row can't make equal drawings differ. A row 100 pixels wide at 4 bytes a pixel compares 400
    // bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(a.width()) * bytesPerElement(a.format(), 0);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row<std::byte>(y), b.row<std::byte>(y), rowBytes) != 0)
            return false;
    return true;
}

// Two nulls are equal, and a null never equals a snapshot.
bool sameSnapshot(const std::shared_ptr<const FilterSnapshot>& a,
                  const std::shared_ptr<const FilterSnapshot>& b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    for (std::size_t i = 0; i < filterPropertyCount; ++i) {
        const auto property = static_cast<FilterProperty>(i);
        // Snapshots share the records that didn't change between them, so the cheap sharing test
        // comes first and values are compared only for records stored separately.
        if (!a->sharesRecord(*b, property) && !(a->record(property) == b->record(property)))
            return false;
    }
    return a->disabled() == b->disabled();
}

bool sameClassic(const std::shared_ptr<const Filters>& a, const std::shared_ptr<const Filters>& b) {
    if (a == b)
        return true;
    return a && b && *a == *b;
}

// A qualifier's full matte belongs to its open editor, which lowers it to
// lines on leaving (MaskLayersRender): no edit, so the two count as one.
bool sameMask(const ImageLayers::Value& a, const ImageLayers::Value& b) {
    const auto shown = [](const ImageLayers::Value& mask) {
        const MaskVisibility v = mask.settings.visibility;
        return mask.value.luminanceRange() && v == MaskVisibility::full ? MaskVisibility::linesOnly : v;
    };
    // With equal visibilities nothing needs lowering, so the whole values decide.
    if (a.settings.visibility == b.settings.visibility)
        return a == b;
    if (shown(a) != shown(b))
        return false;
    // The visibilities differ but show the same, so everything else must match. With a luminance
    // range, `full` in a and `linesOnly` in b both show as lines; b's copy then takes a's `full`,
    // and the comparison sees only the other fields.
    ImageLayers::Value lowered = b;
    lowered.settings.visibility = a.settings.visibility;
    return a == lowered;
}

// The layers' own fields; their stores are compared through maskFilters.
bool sameLayers(const std::vector<ImageLayers::Container>& a, const std::vector<ImageLayers::Container>& b) {
    if (a.size() != b.size())
        return false;
    // Layers are compared by position, so the same layers in another order are a different edit.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!std::ranges::equal(a[i].masks, b[i].masks, sameMask) || a[i].id != b[i].id ||
            a[i].layerName != b[i].layerName || a[i].isEnabled != b[i].isEnabled)
            return false;
    return true;
}

bool sameLayerValues(const std::map<std::string, MaskFilterHistory>& a,
                     const std::map<std::string, MaskFilterHistory>& b) {
    if (a.size() != b.size())
        return false;
    // Both maps iterate in key order, so equal maps meet the same id at each step. The size check
    // above keeps `right` from running past its end.
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
        if (left->first != right->first || !sameSnapshot(left->second.value, right->second.value) ||
            left->second.disabled != right->second.disabled)
            return false;
    return true;
}

} // namespace

// The drawings compare by bitmap pointer, not by pixels. This works for a new entry because
// makeEntry() has already swapped unchanged bitmaps for those of the newest entry. The preset id
// counts too: equal values under another preset id are a different edit.
bool sameEdit(const FilterHistory& a, const FilterHistory& b) {
    return sameSnapshot(a.value, b.value) && a.disabled == b.disabled &&
           sameClassic(a.classicValue, b.classicValue) && sameLayers(a.maskLayers, b.maskLayers) &&
           sameLayerValues(a.maskFilters, b.maskFilters) && a.selectedMaskID == b.selectedMaskID &&
           a.drawMaskImages == b.drawMaskImages && a.lastSelectedPresetID == b.lastSelectedPresetID;
}

DrawMaskBitmaps RenderController::sharedWithPrevious(DrawMaskBitmaps images) const {
    if (m_filtersHistory.empty())
        return images;
    // Looking at the newest entry alone is enough: it took its own unchanged bitmaps from the
    // entry before it, so a drawing left alone over ten steps is one bitmap held ten times.
    const DrawMaskBitmaps& previous = m_filtersHistory.back().drawMaskImages;
    for (auto& [id, bitmap] : images) {
        const auto found = previous.find(id);
        // Skips drawings that are missing on either side and those already shared, which saves the
        // pixel comparison.
        if (!bitmap || found == previous.end() || !found->second || found->second == bitmap)
            continue;
        if (samePixels(*found->second, *bitmap))
            bitmap = found->second;
    }
    return images;
}

// Builds the entry without recording it, so it also serves currentEntry().
FilterHistory RenderController::makeEntry(std::optional<std::string> presetID) const {
    FilterHistory entry;
    entry.value = m_filters->snapshot();
    // A copy, because m_filtersV1 goes on changing while the entry must not.
    entry.classicValue = std::make_shared<const Filters>(m_filtersV1);
    entry.lastSelectedPresetID = std::move(presetID);
    entry.maskLayers = m_maskLayersRender->maskLayers();
    entry.maskFilters = maskFilterHistories();
    entry.selectedMaskID = m_maskLayersRender->selectedMaskID();
    // Reads entry.maskLayers, so the layers must be filled in first.
    entry.drawMaskImages = sharedWithPrevious(m_maskRendererRegistry->drawMaskImages(entry.maskLayers));
    entry.disabled = m_filters->disabled();
    return entry;
}

void RenderController::appendEntry(FilterHistory entry) {
    m_filtersHistory.push_back(std::move(entry));
    // Trims from the front, where the oldest entries are: at 51 entries, 51 - 50 = 1 is erased.
    // The change is announced only afterwards, so observers never see a list over the bound.
    if (m_filtersHistory.size() > kMaxFilterHistoryEntries)
        m_filtersHistory.erase(
            m_filtersHistory.begin(),
            m_filtersHistory.begin() +
                static_cast<std::ptrdiff_t>(m_filtersHistory.size() - kMaxFilterHistoryEntries));
    changed(RenderControllerProperty::filtersHistory);
}

void RenderController::recordHistory(bool skip, std::optional<std::string> presetID,
                                     std::optional<std::string> eventID) {
    if (skip)
        return;
    // Only the id of the last recorded entry is remembered, and a call without an id never
    // matches. After "e1" a second "e1" is dropped, but once an entry without an id comes between
    // them, "e1" may record again.
    if (eventID && m_lastStoredMaskEventID && *eventID == *m_lastStoredMaskEventID)
        return;
    FilterHistory entry = makeEntry(std::move(presetID));
    // A step that changes nothing (a re-tapped chip, a reset at the default)
    // adds no undo step and keeps what redo could bring back.
    if (!m_filtersHistory.empty() && sameEdit(entry, m_filtersHistory.back()))
        return;
    appendEntry(std::move(entry));
    m_lastStoredMaskEventID = std::move(eventID);
    // A new edit after an undo starts another branch, so the undone entries can no longer be
    // redone.
    if (!m_undoStack.empty()) {
        m_undoStack.clear();
        changed(RenderControllerProperty::undoStack);
    }
    VELISTO_LOG_DEBUG("I've had ", m_filtersHistory.size(), " edits");
}

// An entry holds the state after its step, so undoing sets the newest aside and restores the one
// before. With A, B, C in the history, C moves to undoStack and B is restored. Undoing the last
// entry left restores nothing.
void RenderController::undo() {
    if (m_filtersHistory.empty())
        return;
    m_undoStack.push_back(std::move(m_filtersHistory.back()));
    m_filtersHistory.pop_back();
    changed(RenderControllerProperty::filtersHistory);
    changed(RenderControllerProperty::undoStack);
    if (!m_filtersHistory.empty())
        restore(m_filtersHistory.back());
}

// Takes back the entry undone last, from undoStack. No trimming is needed: undo and redo only move
// entries between the two lists, and recording empties undoStack, so together they stay within the
// bound.
void RenderController::redo() {
    if (m_undoStack.empty())
        return;
    m_filtersHistory.push_back(std::move(m_undoStack.back()));
    m_undoStack.pop_back();
    changed(RenderControllerProperty::filtersHistory);
    changed(RenderControllerProperty::undoStack);
    restore(m_filtersHistory.back());
}

void RenderController::restore(const FilterHistory& entry) {
    // The classic form has no layers or store to bring back, so those stay as they are.
    if (pipelineType() == RenderPipelineType::version1) {
        setFiltersV1(entry.classicValue ? *entry.classicValue : Filters{});
        return;
    }
    // Copies first: `entry` may be an element of a list that the setters'
    // observers change.
    const FilterHistory restored = entry;
    auto store = restored.value ? makeStore(*restored.value) : std::make_shared<EditorFilters>();
    // Overrides the disabled set that came with the snapshot, because applyDisabledState() updates
    // only the entry's own field.
    store->setDisabled(restored.disabled);
    setFilters(std::move(store));

    std::vector<ImageLayers::Container> layers = restored.maskLayers;
    for (ImageLayers::Container& layer : layers) {
        const auto history = restored.maskFilters.find(layer.id);
        if (history == restored.maskFilters.end() || !history->second.value)
            continue;
        auto layerStore = makeStore(*history->second.value);
        layerStore->setDisabled(history->second.disabled);
        // The containers in the entry may point to stores edited since, so each layer gets a new
        // store made from its saved values. A layer without saved values keeps the store it has.
        layer.filter = std::move(layerStore);
    }
    m_maskLayersRender->setMaskLayers(layers);
    m_maskLayersRender->setSelectedMaskID(restored.selectedMaskID);
    m_maskRendererRegistry->restoreRenderers(restored.drawMaskImages);
    m_maskRendererRegistry->pruneRenderers(layers);
    // Comes last, so that a reload sees the layers, the selection and the drawings all restored.
    m_maskLayersRender->renewReloadID();
}

void RenderController::reset() {
    m_undoStack.clear();
    m_redoStack.clear();
    changed(RenderControllerProperty::undoStack);
    changed(RenderControllerProperty::redoStack);
    m_maskRendererRegistry->removeAll();
    // Filled by hand after the live values are neutral; its layers, selection and drawings stay
    // empty.
    FilterHistory entry;
    if (pipelineType() == RenderPipelineType::version2) {
        setFilters(std::make_shared<EditorFilters>());
        m_maskLayersRender->setMaskLayers({});
        m_maskLayersRender->setSelectedMaskID(std::nullopt);
        entry.value = m_filters->snapshot();
        entry.classicValue = std::make_shared<const Filters>(m_filtersV1);
    } else {
        setFiltersV1(Filters{});
        entry.value = m_filters->snapshot();
        entry.classicValue = std::make_shared<const Filters>(m_filtersV1);
    }
    m_filtersHistory.clear();
    m_filtersHistory.push_back(std::move(entry));
    changed(RenderControllerProperty::filtersHistory);
    if (pipelineType() == RenderPipelineType::version2)
        m_maskLayersRender->renewReloadID();
}

void RenderController::applySaved(const SavableFiltersModel& saved, std::optional<std::string> presetID,
                                  ImagePtr image, bool recordHistory, std::function<void()> done) {
    // The writer may call back after the controller is gone, so each completion tests this before
    // it touches `this`.
    const std::weak_ptr<char> alive = m_alive;
    const auto finish = [this, alive, presetID = std::move(presetID), recordHistory,
                         done = std::move(done)]() mutable {
        if (alive.expired())
            return;
        // Runs after the written values are live, since the entry is made from the live state.
        // `this->` is needed because the parameter hides the method of the same name.
        if (recordHistory)
            this->recordHistory(false, std::move(presetID), std::nullopt);
        if (done)
            done();
    };
    if (pipelineType() == RenderPipelineType::version1) {
        m_savedEditWriter->applyClassic(saved, m_filtersV1, std::move(image),
                                        [this, alive, finish = std::move(finish)](Filters written) mutable {
                                            if (alive.expired())
                                                return;
                                            setFiltersV1(std::move(written));
                                            finish();
                                        });
        return;
    }
    // The target is chosen now and goes back where it came from, even when
    // the selection changed while the edit's LUTs were loading: a layer's
    // values never land in the global store, nor the reverse.
    std::shared_ptr<EditorFilters> target = currentFilters();
    // Read before the write, which may replace the grain record and its seed.
    const std::optional<double> previousSeed = grainSeedOf(*target);
    std::optional<std::string> targetLayerID;
    // Keeps the id and not the pointer, as the layer stack may change before the write finishes.
    if (const ImageLayers::Container* layer = m_maskLayersRender->selectedContainer())
        targetLayerID = layer->id;
    m_savedEditWriter->apply(saved, target, std::move(image),
                             [this, alive, target, previousSeed, targetLayerID = std::move(targetLayerID),
                              finish = std::move(finish)]() mutable {
                                 if (alive.expired())
                                     return;
                                 // An edit saved without a grain seed (a preset, an older
                                 // project) keeps the seed the editor's edit already had.
                                 keepGrainSeed(*target, previousSeed);
                                 if (targetLayerID)
                                     m_maskLayersRender->setFilters(target, *targetLayerID);
                                 else
                                     setFilters(target);
                                 finish();
                             });
}

void RenderController::applyDisabledState(const std::optional<DisabledFilterState>& state) {
    if (!state)
        return;
    const std::shared_ptr<EditorFilters> store = currentFilters();
    store->setDisabled(state->filters);
    // The disabled styles are part of the grading value, so the record is copied, changed and set
    // again; its other fields keep their values.
    auto record = store->get(FilterProperty::colorGrade);
    auto grading = record.value.get<EditorFilterValue::ColorGrading>()
                       ? *record.value.get<EditorFilterValue::ColorGrading>()
                       : EditorFilterValue::ColorGrading{};
    grading.disabledStyles = state->colorGradeStyles;
    record.value = grading;
    store->set(FilterProperty::colorGrade, record);

    if (m_filtersHistory.empty())
        return;
    // The entry describes the store the state went into: a selected layer's
    // state belongs to that layer's saved filters, not to the global set.
    FilterHistory& last = m_filtersHistory.back();
    if (const ImageLayers::Container* layer = m_maskLayersRender->selectedContainer()) {
        const auto history = last.maskFilters.find(layer->id);
        if (history != last.maskFilters.end())
            history->second.disabled = state->filters;
    } else {
        last.disabled = state->filters;
    }
    changed(RenderControllerProperty::filtersHistory);
}

std::optional<std::string> RenderController::lastSelectedPresetID() const {
    return m_filtersHistory.empty() ? std::nullopt : m_filtersHistory.back().lastSelectedPresetID;
}

// The first entry is the starting state, not an edit. After one edit and one undo the history is
// back to one entry, but undoStack holds the other, so this is still false.
bool RenderController::hasNoEdits() const {
    return m_filtersHistory.size() <= 1 && m_undoStack.empty();
}

} // namespace velisto
