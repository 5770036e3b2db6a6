/*
 * Freezes live mask layers into snapshots for rendering, converts combination modes to and from
 * text, and clones filter stores. Parsing and hashing both go through combinationModeName, so a
 * changed name changes all three together.
 */
#include "CoreFolder/Masks/ImageLayers.h"

#include "GradingTools/Store/FilterProperty.h"
#include "TuCommon/Localization.h"

#include <functional>

namespace velisto::ImageLayers {

std::string_view combinationModeName(MaskCombinationMode mode) {
    switch (mode) {
    case MaskCombinationMode::add:
        return "add";
    case MaskCombinationMode::subtract:
        return "subtract";
    case MaskCombinationMode::intersect:
        return "intersect";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast; it then
    // reads as add.
    return "add";
}

std::optional<MaskCombinationMode> combinationModeFromRawValue(std::string_view raw) {
    for (MaskCombinationMode mode :
         {MaskCombinationMode::add, MaskCombinationMode::subtract, MaskCombinationMode::intersect})
        if (combinationModeName(mode) == raw)
            return mode;
    return std::nullopt;
}

std::size_t hashValue(MaskCombinationMode mode) {
    return std::hash<std::string_view>{}(combinationModeName(mode));
}

std::string Container::displayName() const {
    if (layerName)
        return *layerName;
    if (!masks.empty())
        return masks.back().layerName;
    return localized("Mask");
}

bool Container::isImageEditLayer() const {
    return masks.size() == 1 && masks.front().value.kind() == MaskType::Kind::image;
}

bool ContainerSnapshot::isImageEditLayer() const {
    return masks.size() == 1 && masks.front().value.kind() == MaskType::Kind::image;
}

ContainerSnapshot snapshot(const Container& layer) {
    // A layer without a store gets null filters, which LayeredRenderPipeline::render tests before
    // it grades.
    return {layer.id, layer.masks, layer.filter ? layer.filter->snapshot() : nullptr, layer.isEnabled};
}

std::vector<ContainerSnapshot> snapshot(const std::vector<Container>& layers) {
    std::vector<ContainerSnapshot> out;
    out.reserve(layers.size());
    for (const Container& layer : layers)
        out.push_back(snapshot(layer));
    return out;
}

} // namespace velisto::ImageLayers

namespace velisto {

std::shared_ptr<EditorFilters> copyFilterStore(const EditorFilters& source) {
    auto copy = std::make_shared<EditorFilters>();
    // All records and the disabled set are read from this one snapshot, so the copy is consistent
    // with a single moment of the source.
    const std::shared_ptr<const FilterSnapshot> values = source.snapshot();
    for (FilterProperty property : allFilterProperties())
        copy->set(property, values->record(property));
    copy->setDisabled(values->disabled());
    return copy;
}

} // namespace velisto
