/*
 * Builds the stages of a phased run from a grade and its mask layers, changing neither. An
 * ordinary stage starts from a new store and copies in only the records its slider groups cover,
 * so everything else stays at its default; the layers' stores are reduced in the same way. The raw
 * stage does this with no groups at all, while a complete stage copies whole stores. The resulting
 * states share no filter store with the editor, so they can be applied to it or frozen later.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"

#include "GradingTools/Store/FilterProperty.h"

#include <algorithm>

namespace velisto {

// Records of types that are not listed keep what the target already holds.
void copyRecords(std::span<const EditorFilterTypes> types, const EditorFilters& from, EditorFilters& into) {
    for (EditorFilterTypes type : types)
        into.set(keyPathByFilterType(type), from.config(type));
}

// A type that several groups share is listed once, at the place where it first appears.
std::vector<EditorFilterTypes> filterTypes(std::span<const SliderGroup> groups) {
    std::vector<EditorFilterTypes> types;
    for (SliderGroup group : groups)
        for (EditorFilterTypes type : filterTypes(group))
            if (std::ranges::find(types, type) == types.end())
                types.push_back(type);
    return types;
}

// The crop is copied whatever the types are, even for an empty list, so the framing stays the same
// from stage to stage.
std::shared_ptr<EditorFilters> reducedFilterStore(const EditorFilters& from,
                                                  std::span<const EditorFilterTypes> types) {
    auto store = std::make_shared<EditorFilters>();
    const EditorFilterTypes crop[] = {EditorFilterTypes::crop};
    copyRecords(crop, from, *store);
    copyRecords(types, from, *store);
    DisabledFilters disabled;
    // Carries over the switched-off state of the copied types only. Without this, a filter the
    // user has switched off would take effect in the phase that brings in its record.
    for (EditorFilterTypes type : from.disabled())
        if (type == EditorFilterTypes::crop || std::ranges::find(types, type) != types.end())
            disabled.insert(type);
    store->setDisabled(disabled);
    return store;
}

// Every layer is kept at every stage, even if its store ends up with no adjustments from the
// groups, so the number and order of layers never change.
std::vector<ImageLayers::Container> maskLayers(const std::vector<ImageLayers::Container>& layers,
                                               std::span<const SliderGroup> keeping) {
    const std::vector<EditorFilterTypes> types = filterTypes(keeping);
    std::vector<ImageLayers::Container> copies;
    copies.reserve(layers.size());
    for (const ImageLayers::Container& layer : layers) {
        ImageLayers::Container copy = layer;
        // The copied container still points to the original store, so the pointer is replaced and
        // the original left alone.
        copy.filter = reducedFilterStore(*layer.filter, types);
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Converts Rec.709 to a wide gamut with a logarithmic curve, which makes an ordinary clip look
// flat, like log footage. Tone mapping is left unset.
payload::ColorSpaceTransform fakeLogTransform() {
    using CST = payload::ColorSpaceTransform;
    CST value;
    value.inputColorSpace = CST::ColorSpace::rec709;
    value.inputGamma = CST::Gamma::rec709;
    value.outputColorSpace = CST::ColorSpace::arriWideGamut3;
    value.outputGamma = CST::Gamma::arriLogC3;
    value.timelineColorSpace = CST::ColorSpace::daVinciWideGamut;
    value.timelineGamma = CST::Gamma::daVinciIntermediate;
    value.toneMapping = std::nullopt;
    return value;
}

// Reducing to no types leaves just the crop, so the grade's own colour space transform is gone
// before the fake one is written.
std::shared_ptr<EditorFilters> rawPhaseFilters(const EditorFilters& grade, bool fakeLogStart) {
    auto store = reducedFilterStore(grade, {});
    if (fakeLogStart)
        store->modify(FilterProperty::colorSpaceTransform,
                      [](FilterSliderConfig& record) { record.value = fakeLogTransform(); });
    return store;
}

// Chooses between three cases: a null phase is the raw stage, a complete phase copies everything
// and ignores its group list, and any other phase is reduced to its groups. The complete case
// therefore also keeps records that no group covers.
PhasedVideoRenderState makePhasedVideoRenderState(const PhasedStage* phase, const EditorFilters& grade,
                                                  const std::vector<ImageLayers::Container>& layers,
                                                  bool showTextOverlays, bool fakeLogStart) {
    const auto label = [&](std::string_view text) {
        return showTextOverlays ? std::optional<std::string>(text) : std::nullopt;
    };
    if (!phase)
        return {rawPhaseFilters(grade, fakeLogStart), maskLayers(layers, {}), label(kRawVideoLabel)};
    if (phase->complete) {
        // Copies, not the editor's own layers: their stores are live.
        std::vector<ImageLayers::Container> copies = layers;
        for (ImageLayers::Container& layer : copies)
            layer.filter = copyFilterStore(*layer.filter);
        return {copyFilterStore(grade), std::move(copies), label(phase->title)};
    }
    return {reducedFilterStore(grade, filterTypes(phase->groups)), maskLayers(layers, phase->groups),
            label(phase->title)};
}

std::vector<PhasedVideoRenderState>
makePhasedVideoRenderStates(const EditorFilters& grade, const std::vector<ImageLayers::Container>& layers,
                            std::span<const PhasedStage> phases, bool showTextOverlays, bool fakeLogStart) {
    std::vector<PhasedVideoRenderState> states;
    // One more than the phases, for the raw stage: five phases give six states, with the raw one
    // at 0 and the phases at 1 to 5. phasedStateIndex() relies on this order.
    states.reserve(phases.size() + 1);
    states.push_back(makePhasedVideoRenderState(nullptr, grade, layers, showTextOverlays, fakeLogStart));
    for (const PhasedStage& phase : phases)
        states.push_back(makePhasedVideoRenderState(&phase, grade, layers, showTextOverlays, fakeLogStart));
    return states;
}

} // namespace velisto
