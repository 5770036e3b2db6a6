/*
 * Holds the live state of the open edit and turns it into pictures. Setters store a value and then
 * announce the property; replacing the filters also renews the filters id. To draw, render freezes
 * the state into a snapshot through makeRenderSnapshot, and renderStill keeps the graded before
 * and after pictures so that a later call with the same grade merely composes the split again.
 * Mask actions and preview resets clear the engine's layer cache where its composites may no
 * longer fit.
 */
#include "CoreFolder/RenderController/RenderController.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

SplitMaskConfiguration initialSplit() {
    SplitMaskConfiguration split;
    split.dividerWidth = 1.0f;
    split.orientation = AppSettings::splitMaskOrientationIsVertical().value()
                            ? SplitScreenFilter::Orientation::vertical
                            : SplitScreenFilter::Orientation::horizontal;
    return split;
}

HistogramState initialHistogram() {
    HistogramState histogram;
    // A stored text that names no mode, for instance from a changed setting, falls back to rgb.
    histogram.mode = histogramViewModeFromRawValue(AppSettings::compactEditorHistogramMode().value())
                         .value_or(HistogramViewMode::rgb);
    return histogram;
}

// Switches one store's colour-tool previews off; true when it changed the store.
bool resetDisplayModes(EditorFilters& store) {
    // Each record is written back only if its preview is on, so a store without previews is not
    // touched and the caller can skip its own refresh.
    bool changedStore = false;
    auto separation = store.get(FilterProperty::colorSeparation);
    auto separationValue = separation.value.colorSeparationValue();
    if (separationValue.displayMode != ColorSeparationDisplayMode::maskOff) {
        separationValue.displayMode = ColorSeparationDisplayMode::maskOff;
        separation.value = separationValue;
        store.set(FilterProperty::colorSeparation, separation);
        changedStore = true;
    }
    auto slice = store.get(FilterProperty::colorSlice);
    auto sliceValue = slice.value.colorSliceValue();
    if (sliceValue.previewedSlice) {
        sliceValue.previewedSlice.reset();
        slice.value = sliceValue;
        store.set(FilterProperty::colorSlice, slice);
        changedStore = true;
    }
    return changedStore;
}

} // namespace

// Gives nullopt both for a grain record without a seed and for a record with another payload.
std::optional<double> grainSeedOf(const EditorFilters& store) {
    const FilterSliderConfig record = store.get(FilterProperty::grain);
    const payload::Grain* grain = record.value.get<payload::Grain>();
    return grain ? grain->seed : std::nullopt;
}

// A seed already in the store wins, then the previous one, then a fresh one. With a previous seed
// of 7, a store without a seed gets 7, while a store that has 3 keeps 3.
void keepGrainSeed(EditorFilters& store, std::optional<double> previous) {
    FilterSliderConfig record = store.get(FilterProperty::grain);
    payload::Grain* grain = record.value.get<payload::Grain>();
    if (!grain || grain->seed)
        return;
    grain->seed = previous ? *previous : payload::freshGrainSeed();
    // The grain pointer leads into the local copy of the record, so the seed reaches the store
    // through this call alone.
    store.set(FilterProperty::grain, record);
}

// Builds an independent store: later changes to it do not reach the snapshot. The switched-off set
// is not part of the records and is copied separately. No grain seed is added here; setFilters
// does that when the store is installed.
std::shared_ptr<EditorFilters> makeStore(const FilterSnapshot& snapshot) {
    auto store = std::make_shared<EditorFilters>();
    for (FilterProperty property : allFilterProperties())
        store->set(property, snapshot.record(property));
    store->setDisabled(snapshot.disabled());
    return store;
}

RenderController::RenderController() : RenderController(Dependencies{}) {}

// Missing dependencies get defaults. Members are initialised in their order of declaration, so the
// registry must be declared before the mask layers that use it, and the engine factory before the
// renderer. A registry passed in is held by pointer and has to outlive the controller.
RenderController::RenderController(Dependencies dependencies)
    : m_renderPipelineContext(std::move(dependencies.renderPipelineContext)),
      m_engineFactory(dependencies.engineFactory
                          ? std::move(dependencies.engineFactory)
                          : EditRenderEngineFactory([] { return std::make_unique<UngradedRenderEngine>(); })),
      m_filters(std::make_shared<EditorFilters>()), m_splitMaskConfig(initialSplit()),
      m_hueHistogram(initialHistogram()),
      m_maskRendererRegistry(dependencies.maskRendererRegistry ? dependencies.maskRendererRegistry
                                                               : &MaskRendererRegistry::shared()),
      m_maskLayersRender(dependencies.maskLayersRender
                             ? std::move(dependencies.maskLayersRender)
                             : std::make_shared<MaskLayersRender>(*m_maskRendererRegistry)),
      m_savedEditWriter(
          dependencies.savedEditWriter
              ? std::move(dependencies.savedEditWriter)
              : makeSavedEditWriter(std::move(dependencies.savedLutLibrary),
                                    dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher())),
      m_renderer(m_engineFactory()) {
    // The editor's own frames (the preview a drag updates) fold the colour
    // steps; exports and other renders take engines of their own from the
    // factory and grade step by step.
    m_renderer.engine().setFoldsColorSteps(true);
    m_brushSettings.setEraseMode(false);
    // Gives the first store a seed, so that setFilters has one to hand on from the start.
    keepGrainSeed(*m_filters, std::nullopt);
}

// Asked again for each snapshot, so the type can change between two renders; without a context it
// is version2.
RenderPipelineType RenderController::pipelineType() const {
    return m_renderPipelineContext ? m_renderPipelineContext() : RenderPipelineType::version2;
}

void RenderController::renewFiltersID() {
    m_filtersID = makeUUIDString();
    changed(RenderControllerProperty::filtersID);
}

void RenderController::setFiltersV1(Filters filters) {
    m_filtersV1 = std::move(filters);
    changed(RenderControllerProperty::filtersV1);
    renewFiltersID();
}

// A null store is ignored. The seed is taken over while the old store is still in place, and it is
// written into the caller's own object. Listeners hear of the new store first and of the new id
// second, when both getters already agree.
void RenderController::setFilters(std::shared_ptr<EditorFilters> filters) {
    if (!filters)
        return;
    keepGrainSeed(*filters, grainSeedOf(*m_filters));
    m_filters = std::move(filters);
    changed(RenderControllerProperty::filters);
    renewFiltersID();
}

std::shared_ptr<EditorFilters> RenderController::currentFilters() const {
    if (const ImageLayers::Container* layer = m_maskLayersRender->selectedContainer())
        return layer->filter;
    return m_filters;
}

void RenderController::setCurrentFilters(std::shared_ptr<EditorFilters> filters) {
    if (const ImageLayers::Container* layer = m_maskLayersRender->selectedContainer()) {
        // The id is copied because the container behind the pointer may change during the call.
        // This path does not pass through setFilters of the controller, so no grain seed is
        // carried over and no filters id is renewed here.
        const std::string layerID = layer->id;
        m_maskLayersRender->setFilters(std::move(filters), layerID);
    } else {
        setFilters(std::move(filters));
    }
}

void RenderController::setSplitMaskConfig(const SplitMaskConfiguration& config) {
    if (config == m_splitMaskConfig)
        return;
    // Worked out before the new value is stored, as afterwards both sides would be equal. Changing
    // the divider of a split that is already on therefore closes nothing.
    const bool splits = config.enabled && !m_splitMaskConfig.enabled;
    m_splitMaskConfig = config;
    changed(RenderControllerProperty::splitMaskConfig);
    // Before and after are compared on the picture itself: a qualifier's
    // editor, and its matte, go.
    if (splits)
        m_maskLayersRender->setPresentedLuminanceRangeMaskID(std::nullopt);
}

void RenderController::setHueHistogram(HistogramState histogram) {
    if (histogram == m_hueHistogram)
        return;
    m_hueHistogram = std::move(histogram);
    changed(RenderControllerProperty::hueHistogram);
}

void RenderController::setInBeforeAfterVideoMode(bool on) {
    if (on == m_inBeforeAfterVideoMode)
        return;
    m_inBeforeAfterVideoMode = on;
    changed(RenderControllerProperty::inBeforeAfterVideoMode);
}

Subscription RenderController::onChange(std::function<void(RenderControllerProperty)> callback) const {
    return m_changed.connect(std::move(callback));
}

// Covers the stores that exist at the time of the call: after a layer is added or a store
// replaced, the caller has to subscribe again. The loop includes the disabled slot itself, so
// switching filters on or off is reported too. Ending the one returned subscription ends them all.
Subscription RenderController::onEditStoresChange(std::function<void()> callback) const {
    std::vector<const EditorFilters*> stores{m_filters.get()};
    for (const ImageLayers::Container& layer : m_maskLayersRender->maskLayers())
        if (layer.filter)
            stores.push_back(layer.filter.get());
    auto subscriptions = std::make_shared<SubscriptionBag>();
    for (const EditorFilters* store : stores)
        for (std::size_t slot = 0; slot <= EditorFilters::disabledSlot; ++slot)
            subscriptions->add(store->onSlotChange(slot, callback));
    return Subscription([subscriptions] { subscriptions->clear(); });
}

std::shared_ptr<const EditRenderSnapshot> RenderController::makeRenderSnapshot(bool ignoringSplit) const {
    auto edit = std::make_shared<EditRenderSnapshot>();
    edit->pipelineType = pipelineType();
    edit->split = m_splitMaskConfig;
    edit->split.enabled = ignoringSplit ? false : m_splitMaskConfig.enabled;
    // The classic pipeline gets its own copy of the filters and returns before any layers,
    // selection or drawings are gathered.
    if (edit->pipelineType == RenderPipelineType::version1) {
        edit->classicFilters = std::make_shared<const Filters>(m_filtersV1);
        return edit;
    }
    edit->filters = m_filters->snapshot();
    edit->useLegacyHighlightsShadows = AppSettings::useLegacyHighlightsShadows().value();
    const auto& layers = m_maskLayersRender->maskLayers();
    edit->maskLayers = m_maskLayersRender->layerSnapshots();
    if (const ImageLayers::Container* selected = m_maskLayersRender->selectedContainer())
        edit->selectedLayerID = selected->id;
    if (!layers.empty())
        edit->drawMaskImages = m_maskRendererRegistry->drawMaskImages(layers);
    return edit;
}

ImagePtr RenderController::render(const ImagePtr& source, std::optional<double> timeSeconds,
                                  bool ignoringSplit) {
    std::shared_ptr<const EditRenderSnapshot> edit = makeRenderSnapshot(ignoringSplit);
    // Only a version2 still with a source may use the kept pictures. Video frames, classic edits
    // and calls without a source drop them and render directly.
    if (!source || timeSeconds || edit->pipelineType != RenderPipelineType::version2) {
        m_kept.reset();
        return m_renderer.render(*edit, source, timeSeconds);
    }
    return renderStill(source, std::move(edit));
}

ImagePtr RenderController::renderStill(const ImagePtr& source,
                                       std::shared_ptr<const EditRenderSnapshot> edit) {
    // The source is compared by pointer, so an equal picture in a new object is graded again. The
    // split is always taken from the new edit, never from the kept one.
    if (!m_kept || m_kept->source != source || !sameGrade(*m_kept->edit, *edit)) {
        m_kept.reset();
        ImagePtr after = m_renderer.renderGraded(*edit, source, std::nullopt);
        // Nothing was kept at this point, so the next call tries to grade again.
        if (!after)
            return source;
        // With a LUT still missing, the result depends on more than the edit. Kept, it would go on
        // being shown after the LUT arrived, because the edit would still compare equal.
        if (!m_renderer.engine().lastGradeReadOnlyTheEdit())
            return EditRenderer::composeSplit(edit->split, m_renderer.renderBefore(*edit, source), after);
        // The source is pixels already: only a cropped picture keeps its own.
        ImagePtr before = m_renderer.renderBefore(*edit, source);
        m_kept = KeptPictures{source, edit, after->keepingPixels(),
                              before == source ? source : before->keepingPixels()};
    }
    return EditRenderer::composeSplit(edit->split, m_kept->before, m_kept->after);
}

void RenderController::performMaskAction(const MaskMenuActionType& action) {
    performMaskActions({action});
}

void RenderController::performMaskActions(const std::vector<MaskMenuActionType>& actions) {
    using Kind = MaskMenuActionType::Kind;
    const auto& layers = m_maskLayersRender->maskLayers();
    // A move counts only if its id belongs to a layer; moving a mask inside a layer leaves the
    // cache alone.
    const auto reordersLayers = [&](const MaskMenuActionType& action) {
        const bool movesLayer = action.kind == Kind::move && action.id &&
                                std::ranges::any_of(layers, [&](const ImageLayers::Container& layer) {
                                    return layer.id == *action.id;
                                });
        return action.kind == Kind::toggleLayerEdits || movesLayer;
    };
    // Checked before the actions run, while the list still holds the layers they name, and cleared
    // at most once for the whole batch.
    if (std::ranges::any_of(actions, reordersLayers))
        m_renderer.engine().clearLayerCache();
    m_maskLayersRender->handleActions(actions);
}

void RenderController::resetColorToolDisplayModes() {
    bool anything = resetDisplayModes(*m_filters);
    // The reset stands on the left of the "or" so that it runs for every layer; the other way
    // round, the first change found would skip the remaining layers.
    for (const ImageLayers::Container& layer : m_maskLayersRender->maskLayers())
        anything = resetDisplayModes(*layer.filter) || anything;
    if (!anything)
        return;
    m_renderer.engine().clearLayerCache();
    renewFiltersID();
}

} // namespace velisto
