/*
 * Prepares what a staggered export needs from the photo file and from the live grade. The file
 * side decodes pixels and reads metadata in two separate passes, and only the pixel pass reports
 * errors. The grade side turns a set of panels into an ordered list, maps that to tools and builds
 * new filter stores, for the base grade and for mask layers alike. The live stores are read but
 * not changed, so the results can be frozen and rendered later.
 */
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredExportInputs.h"

#include "CoreFolder/Editor/StillImageLoader.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"
#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Values/RawValueTable.h"
#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/AppErrors.h"

#include <algorithm>

namespace velisto {

Expected<ImagePtr> loadSourcePhoto(const std::optional<std::filesystem::path>& url, ColorSpaceType colorSpace,
                                   bool keepsAlpha) {
    if (!url)
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    std::error_code error;
    // With the error code overload a path that cannot be examined counts as no regular file and
    // gives CannotLoadImage instead of an exception.
    if (!std::filesystem::is_regular_file(*url, error))
        return VelistoError(VelistoError::Kind::CannotLoadImage).unexpected();
    // The decoder turns every file upright (a RAW file by its own rule), so
    // nothing here applies an orientation a second time.
    auto source = ImageSource::open(*url);
    if (!source)
        return std::unexpected(
            withUnderlying(VelistoError(VelistoError::Kind::CannotLoadImage).toError(), source.error()));
    auto pixels = source->decode();
    if (!pixels)
        return std::unexpected(
            withUnderlying(VelistoError(VelistoError::Kind::CannotLoadImage).toError(), pixels.error()));
    // Must come before the buffer is moved into the shared const one below, which can no longer be
    // changed.
    pixels->setColorSpace(engineColorSpace(colorSpace));
    BufferImageOptions options;
    options.alphaPremultiplied = false;
    options.opaque = !keepsAlpha;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)), options);
}

std::optional<ImageMetadata> imageMetadata(const std::optional<std::filesystem::path>& url) {
    if (!url)
        return std::nullopt;
    auto source = ImageSource::open(*url);
    // A failure here gives no metadata rather than an error, so it does not stop the export by
    // itself.
    if (!source)
        return std::nullopt;
    ImageMetadata metadata = source->info().metadata;
    // A file marked 6 is decoded upright; keeping the 6 would make viewers turn the written still
    // again.
    metadata.orientation = 1;
    return metadata;
}

std::vector<SliderGroup> orderedSelection(const std::set<SliderGroup>& selections) {
    std::vector<SliderGroup> ordered;
    // Walks the display order instead of the set, whose own order is that of its keys. A panel
    // missing from defaultOrder() is dropped.
    for (SliderGroup group : defaultOrder())
        if (selections.contains(group))
            ordered.push_back(group);
    return ordered;
}

std::shared_ptr<EditorFilters> cloneFilters(const EditorFilters& grade) {
    return copyFilterStore(grade);
}

std::shared_ptr<EditorFilters>
stagedFilters(const EditorFilters& grade, const std::set<SliderGroup>& selections, bool includeOnlySelected) {
    const std::vector<EditorFilterTypes> types = filterTypes(orderedSelection(selections));
    if (includeOnlySelected)
        return reducedFilterStore(grade, types);
    // Excluding works on a full copy: the chosen tools are reset and the others keep their
    // records. With no panel chosen this is the whole grade.
    auto store = cloneFilters(grade);
    for (EditorFilterTypes type : types)
        store->set(keyPathByFilterType(type), defaultValue(type));
    // A tool reset to its default also loses its switched-off mark. The set is edited as a copy
    // and takes effect only through setDisabled.
    DisabledFilters disabled = store->disabled();
    for (EditorFilterTypes type : types)
        disabled.erase(type);
    store->setDisabled(disabled);
    return store;
}

std::vector<ImageLayers::Container> stagedMaskLayers(const std::vector<ImageLayers::Container>& layers,
                                                     const std::set<SliderGroup>& selections,
                                                     bool includeOnlySelected) {
    std::vector<ImageLayers::Container> staged;
    staged.reserve(layers.size());
    for (const ImageLayers::Container& layer : layers) {
        ImageLayers::Container copy = layer;
        // Copying the container leaves its filter pointing at the live layer's store, so it is
        // replaced with a staged one. Each layer must have a store, since it is dereferenced here.
        copy.filter = stagedFilters(*layer.filter, selections, includeOnlySelected);
        staged.push_back(std::move(copy));
    }
    return staged;
}

std::string selectionFileTag(const std::set<SliderGroup>& selections) {
    std::string tag;
    for (SliderGroup group : orderedSelection(selections)) {
        if (!tag.empty())
            tag += '_';
        tag += rawValue(group);
    }
    std::ranges::replace(tag, ' ', '_');
    return tag;
}

} // namespace velisto
