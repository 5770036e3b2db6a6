/*
 * Rebuilds a preset's mask layers on top of the current stack, one after another, and walks each
 * to its saved grade. presetMaskLayers turns the saved model into live layers that serve as
 * targets; replayedCopy makes the layer that actually joins the stack, starting neutral. Selecting
 * a mask of that copy directs the walk's writes to its store, so selection has to come before the
 * walk and last until the closing writes are done. Layers without masks skip all of this and join
 * finished.
 */
#include "Features/DebugViews/AutoEdit/Walk/MaskLayerReplay.h"

#include "CoreFolder/RenderController/MaskLayerConversion.h"
#include "Features/DebugViews/AutoEdit/Walk/ToolWalk.h"
#include "GradingTools/Store/FilterProperty.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <set>

namespace velisto {

namespace {

// Layer and mask ids go into one set, so a clash between a layer's id and a mask's id counts as
// well.
std::set<std::string> usedIDs(const std::vector<ImageLayers::Container>& stack) {
    std::set<std::string> ids;
    for (const ImageLayers::Container& layer : stack) {
        ids.insert(layer.id);
        for (const ImageLayers::Value& mask : layer.masks)
            ids.insert(mask.id);
    }
    return ids;
}

// The layer as it first shows: its masks in full over a neutral store.
ImageLayers::Container replayedCopy(const ImageLayers::Container& layer,
                                    const std::vector<ImageLayers::Container>& stack) {
    ImageLayers::Container copy{layer.masks, std::make_shared<EditorFilters>(), layer.id, layer.layerName,
                                layer.isEnabled};
    const std::set<std::string> taken = usedIDs(stack);
    // Renewal is all or nothing: one taken id gives new ids to the layer and all its masks. For a
    // layer with two masks where only the second mask's id is taken, three new ids are made.
    bool renew = taken.contains(copy.id);
    for (const ImageLayers::Value& mask : copy.masks)
        renew = renew || taken.contains(mask.id);
    if (renew)
        copy.id = makeUUIDString();
    for (ImageLayers::Value& mask : copy.masks) {
        if (renew)
            mask.id = makeUUIDString();
        // Applies whatever visibility was saved, so that the mask can be seen before
        // replayMaskLayers turns it to lines.
        mask.settings.visibility = MaskVisibility::full;
    }
    // A layer without masks cannot be selected, so its grade cannot be
    // walked (the walk would write the base grade): it joins as it is.
    if (copy.masks.empty())
        copy.filter = copyFilterStore(*layer.filter);
    return copy;
}

// The copy's store began neutral: what is switched off in the layer (the
// filters and the colour grade's styles, which no walk moves) is so in it.
void adoptSwitchedOff(EditorFilters& copy, const EditorFilters& layer) {
    copy.setDisabled(layer.disabled());
    const FilterSliderConfig source = layer.get(FilterProperty::colorGrade);
    const auto* styles = source.value.get<payload::ColorGrading>();
    FilterSliderConfig record = copy.get(FilterProperty::colorGrade);
    // Both records must hold a colour grade; otherwise only the disabled filters above are carried
    // over.
    if (auto* grade = record.value.get<payload::ColorGrading>(); grade && styles) {
        grade->disabledStyles = styles->disabledStyles;
        copy.set(FilterProperty::colorGrade, record);
    }
}

} // namespace

MainTask<std::vector<ImageLayers::Container>> presetMaskLayers(AutoEditHost& host,
                                                               SavedMaskLayersModel saved) {
    if (saved.layers.empty())
        co_return std::vector<ImageLayers::Container>{};
    // The lambda below holds its own reference to the writer and the image, so both outlive this
    // scope for as long as a saved filter set is still being applied.
    const std::shared_ptr<SavedEditWriter> writer = host.renderController().savedEditWriter();
    const ImagePtr image = host.inputPreviewImage();
    ApplySavedFilters apply = [writer, image](const SavableFiltersModel& filters,
                                              std::shared_ptr<EditorFilters> store,
                                              std::function<void()> done) {
        writer->apply(filters, std::move(store), image, std::move(done));
    };
    // A named awaiter: g++ 12 mishandles temporaries inside co_await.
    auto built = resumeWith<std::vector<ImageLayers::Container>>(
        [saved = std::move(saved), apply](std::function<void(std::vector<ImageLayers::Container>)> resume) {
            // makeMaskLayers reports through a callback; passing resume as that callback is what
            // wakes this coroutine with the finished layers.
            makeMaskLayers(saved, apply, std::move(resume));
        });
    std::vector<ImageLayers::Container> layers = co_await built;
    co_return layers;
}

MainTask<> LiveAutoEditRunner::replayMaskLayers(const AutoEditPreset& preset, AutoEditWalkOptions options,
                                                double holdDuration, double animationDuration) {
    if (!preset.saved.maskLayers || !host().currentMedium())
        co_return;
    const std::vector<ImageLayers::Container> layers =
        co_await presetMaskLayers(host(), *preset.saved.maskLayers);
    if (layers.empty())
        co_return;
    // Taken before the loop, since showing the masks layout changes the state. Starting in masks
    // maps to filters, so the walk does not run on the masks layout; starting in regular, for
    // instance, returns to regular. It is used only when there is no bottom bar.
    const EditorLayoutType returnLayout =
        host().layoutState() == EditorLayoutType::masks ? EditorLayoutType::filters : host().layoutState();
    for (const ImageLayers::Container& layer : layers) {
        MaskLayersRender& stack = host().renderController().maskLayersRender();
        // The stack is read anew in each round, so copies added by earlier rounds count as taken
        // ids too.
        const ImageLayers::Container copy = replayedCopy(layer, stack.maskLayers());
        std::vector<ImageLayers::Container> grown = stack.maskLayers();
        grown.push_back(copy);
        stack.setMaskLayers(std::move(grown));
        // Such a layer already carries its full grade and has no mask to select, so it gets no
        // caption, reveal or walk.
        if (copy.masks.empty())
            continue;
        // From here on the working store is this copy's, which is what keeps the walk off the base
        // grade.
        stack.select(copy.masks.back().id);
        stack.renewReloadID();

        const std::string name = copy.displayName();
        VELISTO_LOG_INFO("Auto Edit: Revealing mask layer ", name);
        host().setCurrentEvent(options.showTextOverlays ? std::optional<std::string>(name) : std::nullopt);
        if (auto bar = host().bottomBar())
            bar->showMasksTab();
        else
            showMasksLayout();
        refreshAutoEditPreview();
        co_await sleepSeconds(1.1);

        // Uses the copy's id, not the saved layer's, because replayedCopy may have renewed it.
        setMaskVisibility(MaskVisibility::linesOnly, copy.id);
        if (auto bar = host().bottomBar())
            bar->showFiltersTab();
        else
            setLayoutState(returnLayout);
        co_await sleepSeconds(animationDuration);

        // The saved layer's store is the target and is only read; the copy's store is the one that
        // moves.
        co_await walkTools(layer.filter, options, name, holdDuration, animationDuration);
        // Must run while the copy's mask is still selected: it writes to the working store, which
        // would be the base grade after the select(nullopt) below.
        setUnwalkedRecords(host(), *layer.filter);
        // Done after the walk, so the layer's disabled filters are not taken over while the
        // sliders are still moving.
        adoptSwitchedOff(*copy.filter, *layer.filter);
    }
    MaskLayersRender& stack = host().renderController().maskLayersRender();
    // Clearing the selection makes the base grade the working store again for whatever runs next.
    stack.select(std::nullopt);
    stack.renewReloadID();
    refreshAutoEditPreview();
}

} // namespace velisto
