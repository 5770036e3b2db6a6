// What the run's steps change of the editor's display: the refresh after a
// direct write, the reveal of a new look, mask visibility, the layout and
// the panels the tool walk visits.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <algorithm>
#include <array>

namespace velisto {

namespace {

using G = SliderGroup;

// Panels the walk leaves out: the base panels every grade touches, the
// wheels (walked by their own steps when asked) and the heavy film looks.
constexpr std::array<G, 19> kWalkExcluded{G::colorSpaceTransform,
                                          G::luts,
                                          G::balance,
                                          G::primaries,
                                          G::primariesWheels,
                                          G::details,
                                          G::colorGrade,
                                          G::resolveCurves,
                                          G::toneCurves,
                                          G::sixColorValue,
                                          G::filmDensity,
                                          G::foliage,
                                          G::technicolor3Strip,
                                          G::bleachBypass,
                                          G::chromaticAberration,
                                          G::hsv,
                                          G::grain,
                                          G::halation,
                                          G::textures};

} // namespace

// In before/after mode with a still, renders the original with the split ignored and stores the
// result as the edited image directly. Otherwise, which includes every video, it forces a preview
// refresh.
void LiveAutoEditRunner::refreshAutoEditPreview() {
    const ImagePtr original = m_host->inputOriginalImage();
    if (m_host->renderController().inBeforeAfterVideoMode() && original) {
        m_host->setInputEdited(m_host->render(original, true));
        return;
    }
    m_host->refreshPreview(true);
}

// A photo wipes from the original to the new image; anything else sweeps the split across and then
// adopts the image. A null image returns at once with nothing changed.
MainTask<> LiveAutoEditRunner::revealRenderedImage(ImagePtr image) {
    if (!image)
        co_return;
    // The run ends cleanly when the medium went away meanwhile.
    const AutoEditHost::Medium* medium = m_host->currentMedium();
    if (!medium)
        co_return;
    const ImagePtr original = m_host->inputOriginalImage();
    // The medium pointer is last used here, ahead of the first wait, so it is not held across a
    // suspension.
    if (medium->mediaType == AutoEditHost::Medium::MediaType::photo && original) {
        co_await wipeImages(original, image, 1.0);
        co_return;
    }
    // Handed over before the sweep, while the edited image stays as it was until the sweep has
    // ended.
    m_host->setFutureEditImageForSlider(image);
    // Puts the position back to 0, where the sweep starts, and leaves the split disabled with its
    // divider shown.
    prepareSplitReveal(false);
    co_await animateSplitPosition(0, 1, 1.0);
    m_host->setInputEdited(image);
    co_await sleepSeconds(0.2);
    // Read afresh after the sweep, so only enabled changes and the other fields keep what the
    // sweep left in them.
    SplitMaskConfiguration split = m_host->renderController().splitMaskConfig();
    split.enabled = false;
    m_host->setSplitMaskConfig(split);
}

// Sets the visibility of each mask in the first layer with this id; an unknown id changes nothing.
void LiveAutoEditRunner::setMaskVisibility(MaskVisibility visibility, const std::string& layerID) {
    MaskLayersRender& stack = m_host->renderController().maskLayersRender();
    const auto& layers = stack.maskLayers();
    const auto layer = std::find_if(layers.begin(), layers.end(),
                                    [&](const ImageLayers::Container& l) { return l.id == layerID; });
    if (layer == layers.end())
        return;
    // An index can still be used after setMaskLayers has written the list, when an iterator into
    // it might not be.
    const std::size_t layerIndex = static_cast<std::size_t>(layer - layers.begin());
    // One observable change per mask.
    for (std::size_t mask = 0; mask < layers[layerIndex].masks.size(); ++mask) {
        // Copying the current list on each pass keeps the earlier writes: a layer with three masks
        // gives three setMaskLayers calls, the last one holding all three changes.
        std::vector<ImageLayers::Container> edited = stack.maskLayers();
        if (layerIndex >= edited.size() || mask >= edited[layerIndex].masks.size())
            return;
        // Changes the copy only; the stack sees it through the call below.
        edited[layerIndex].masks[mask].settings.visibility = visibility;
        stack.setMaskLayers(std::move(edited));
    }
}

void LiveAutoEditRunner::showMasksLayout() {
    m_host->setLayoutState(EditorLayoutType::masks);
}

void LiveAutoEditRunner::setLayoutState(EditorLayoutType layout) {
    m_host->setLayoutState(layout);
}

// Keeps the given order and any repeats, dropping only the excluded panels. An order of just luts
// and grain gives an empty list.
std::vector<SliderGroup> LiveAutoEditRunner::autoEditToolGroups(std::span<const SliderGroup> order) {
    std::vector<SliderGroup> groups;
    for (const SliderGroup group : order)
        if (std::find(kWalkExcluded.begin(), kWalkExcluded.end(), group) == kWalkExcluded.end())
            groups.push_back(group);
    return groups;
}

// Picks the redraw by what is open. EditorAutoEditHost answers both the still and the playing case
// with an unforced refreshPreview, unlike the forced one in refreshAutoEditPreview.
void LiveAutoEditRunner::refreshAfterWrite() {
    if (m_host->inputOriginalImage()) {
        m_host->requestStillRender();
        return;
    }
    // With neither a still nor a player there is nothing to redraw, and the rate below is not
    // asked for.
    if (!m_host->hasVideoPlayer())
        return;
    // Only a rate of exactly 0 counts as paused; 0.5 is treated as playing.
    if (m_host->playerRate() == 0)
        m_host->redrawPausedVideoFrame();
    else
        m_host->followEditWhilePlaying();
}

} // namespace velisto
